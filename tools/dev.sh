#!/usr/bin/env bash
# One entry point for a fresh Debian machine: installs the build's packages, configures, builds,
# then runs the game or the tests. Each stage prints a heading, so a newcomer sees where it is.
#   tools/dev.sh run [game options]   build the game (release) and what it links, and run its main job
#   tools/dev.sh test [preset]        build the tests of a preset (debug by default, or asan) and run
#                                     every test, then each test binary once more as one shuffled process
#   tools/dev.sh bench [options]      build the benchmarks (release) and run them; options go to the
#                                     benchmark program (e.g. --benchmark_filter=Stat)
#   tools/dev.sh fuzz [seconds]       build the fuzz targets with clang and run each for a while (20 s)
# TEST_SEED=n repeats the shuffled order of an earlier run (its seed is printed).
# RPG_UNITY_BUILD=ON compiles the files of a folder in batches: a cold build (a fresh clone, CI)
# takes a fraction of the time, but a one-line change then recompiles its whole batch. The release
# build (run, bench) batches by default, the debug and sanitizer builds compile file by file;
# RPG_UNITY_BUILD=ON or OFF chooses for every preset.
# JOBS=n overrides the number of build and test jobs (by default one per core and per 2 GB of
# available memory, whichever is fewer: a C++ compile can take a gigabyte or two).
# Outside a terminal (CI, a redirected log) a build prints a progress line every tenth of its steps
# and the compiler's messages in full; every step's line is kept in build/<preset>/<command>-build.log
# (run-build.log, test-build.log, ...), so a later command leaves an earlier one's log.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(build-essential cmake ninja-build ccache lld pkg-config
          nlohmann-json3-dev libspdlog-dev libfmt-dev libcli11-dev
          libgtest-dev libgmock-dev libbenchmark-dev
          libcurl4-openssl-dev libcpp-httplib-dev libssl-dev libbox2d-dev libsodium-dev libexpat1-dev)

fuzz_packages=(clang libclang-rt-14-dev)

stage() { printf '\n==> %s\n' "$*"; }

# A debug object's key would hold the build folder's path (its debug information names it), so two
# checkouts could never share the compiler cache: leave the folder out of the key.
export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}

build_jobs() {
    if [ -n "${JOBS:-}" ]; then echo "$JOBS"; return; fi
    local cores mem_kb by_memory
    cores=$(nproc 2>/dev/null || echo 1)
    mem_kb=$(awk '/^MemAvailable:/ {print $2}' /proc/meminfo 2>/dev/null || true)
    by_memory=$(( ${mem_kb:-0} / (2 * 1024 * 1024) ))
    [ "$by_memory" -lt 1 ] && by_memory=1
    echo $(( cores < by_memory ? cores : by_memory ))
}

install_packages() {
    stage "install: Debian packages"
    local missing=()
    for p in "${packages[@]}" "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    if [ ${#missing[@]} -eq 0 ]; then
        echo "all ${#packages[@]} packages present"
        return 0
    fi
    echo "missing: ${missing[*]}"
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        # sudo works when it needs no password, or when there is a terminal to type one in.
        if command -v sudo >/dev/null 2>&1 && { sudo -n true 2>/dev/null || [ -t 0 ]; }; then
            sudo=(sudo)
        else
            echo "cannot install them: not root and sudo is not available." >&2
            echo "Install them as root, then run this again:" >&2
            echo "  apt-get install --no-install-recommends ${missing[*]}" >&2
            exit 1
        fi
    fi
    if ! { "${sudo[@]}" apt-get update -qq &&
           DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null; }; then
        echo "apt-get could not install them. Install them by hand, then run this again:" >&2
        echo "  apt-get install --no-install-recommends ${missing[*]}" >&2
        exit 1
    fi
    echo "installed: ${missing[*]}"
}

build() {
    local preset=$1 jobs
    shift
    jobs=$(build_jobs)
    local unity=${RPG_UNITY_BUILD:-}
    if [ -z "$unity" ]; then
        # A release build is built once and run: batches. A debug build is where files are edited.
        if [ "$preset" = release ]; then unity=ON; else unity=OFF; fi
    fi
    stage "configure: preset $preset, batches $unity"
    cmake --preset "$preset" -DRPG_UNITY_BUILD="$unity" >/dev/null
    stage "build: preset $preset, $jobs jobs${*:+, targets $*}"
    local targets=()
    [ $# -gt 0 ] && targets=(--target "$@")
    if [ -t 1 ]; then
        # Ninja keeps its progress on one line of a terminal.
        cmake --build --preset "$preset" -j "$jobs" "${targets[@]}"
        return
    fi
    local log="build/$preset/$cmd-build.log" status
    set +o pipefail
    cmake --build --preset "$preset" -j "$jobs" "${targets[@]}" 2>&1 | quiet_build_log "$log"
    status=${PIPESTATUS[0]}
    set -o pipefail
    [ "$status" -eq 0 ] || { echo "the build failed; every step is in $log" >&2; exit "$status"; }
    echo "built; every step is in $log"
}

# Keeps every line in the log, shows ninja's step lines ("[12/585] Building ...") only at each tenth
# of the steps, and every other line (errors, the compiler's text, ninja's own notes) in full.
quiet_build_log() {
    local log=$1 line shown=0 tenth start=$SECONDS
    while IFS= read -r line; do
        printf '%s\n' "$line" >&3
        if [[ $line =~ ^\[([0-9]+)/([0-9]+)\]\  ]]; then
            tenth=$(( BASH_REMATCH[1] * 10 / BASH_REMATCH[2] ))
            if [ "$tenth" -gt "$shown" ]; then
                shown=$tenth
                printf 'build: %d of %d steps, %d %%, %d:%02d\n' "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}" \
                    $(( tenth * 10 )) $(( (SECONDS - start) / 60 )) $(( (SECONDS - start) % 60 ))
            fi
        else
            printf '%s\n' "$line"
        fi
    done 3>"$log"
}

# ctest gives every test a process of its own, which hides state one test leaves for the next: run
# each binary once as a single process in a shuffled order too. The seed is printed first, so a
# failing order can be repeated.
shuffled_tests() {
    local preset=$1 seed binary
    # The commit picks the order, so a run of the same tree repeats exactly; outside a checkout it is
    # drawn at random.
    local commit
    commit=$(git rev-parse --short=5 HEAD 2>/dev/null || true)
    if [ -n "$commit" ]; then seed=$(( 16#$commit % 99999 + 1 )); else seed=$(( (RANDOM * 32768 + RANDOM) % 99999 + 1 )); fi
    seed=${TEST_SEED:-$seed}
    stage "test: each test binary as one shuffled process, preset $preset, seed $seed"
    for binary in host_tests framework_tests game_tests app_tests; do
        echo "$binary --gtest_shuffle --gtest_random_seed=$seed"
        if ! RPG_DATA_DIR="$PWD/data" "./build/$preset/tests/$binary" --gtest_shuffle --gtest_random_seed="$seed" \
                --gtest_brief=1; then
            echo "$binary failed in this order; repeat it with TEST_SEED=$seed tools/dev.sh test $preset" >&2
            exit 1
        fi
    done
}

cmd=${1:-}
shift || true
case "$cmd" in
    run)
        install_packages
        build release game
        stage "run: build/release/app/game $*"
        exec ./build/release/app/game "$@"
        ;;
    test)
        preset=${1:-debug}
        install_packages
        # The benches are built with the debug suite so that a change cannot leave them uncompilable.
        if [ "$preset" = debug ]; then build "$preset" rpg_tests rpg_bench; else build "$preset" rpg_tests; fi
        stage "test: preset $preset"
        # A test's line holds at most 48 characters of its name, so it fits a terminal; in a terminal
        # the passing tests share one progress line. A failure prints its name and output in full.
        progress=()
        [ -t 1 ] && progress=(--progress)
        ctest --preset "$preset" -j "$(build_jobs)" --max-width 48 "${progress[@]}"
        shuffled_tests "$preset"
        ;;
    bench)
        install_packages
        build release rpg_bench
        stage "bench: build/release/bench/rpg_bench $*"
        exec ./build/release/bench/rpg_bench "$@"
        ;;
    fuzz)
        seconds=${1:-20}
        install_packages "${fuzz_packages[@]}"
        build fuzz
        stage "fuzz: ${seconds}s per target"
        # Every target in the one fuzz executable, in the order CMake lists them.
        while read -r target; do
            # Work on a copy: the fuzzer adds what it finds to its corpus folder.
            corpus=$(mktemp -d)
            cp tools/fuzz/corpus/$target/* "$corpus"/
            echo "fuzzing $target for ${seconds}s"
            ./build/fuzz/tools/fuzz/${target}_fuzz -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 \
                -print_final_stats=1 "$corpus" </dev/null 2>&1 | tail -n 4
            status=${PIPESTATUS[0]}
            rm -rf "$corpus"
            [ "$status" -eq 0 ] || { echo "fuzz target $target failed" >&2; exit "$status"; }
        done < build/fuzz/tools/fuzz/targets.txt
        ;;
    *)
        echo "usage: tools/dev.sh run [game options] | tools/dev.sh test [debug|asan] | tools/dev.sh bench [options] | tools/dev.sh fuzz [seconds]" >&2
        exit 2
        ;;
esac
