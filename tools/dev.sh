#!/usr/bin/env bash
# One entry point for a fresh Debian machine: installs the build's packages, configures, builds,
# then runs the game or the tests. Each stage prints a heading, so a newcomer sees where it is.
#   tools/dev.sh run [game options]   build the game (release) and what it links, and run its main job
#   tools/dev.sh test [preset]        build the tests of a preset (debug by default, or asan) and run
#                                     them: each test binary as shuffled shards, and the program's runs
#                                     and the checks each in a process of its own (TEST_EACH=1: every
#                                     test in a process of its own first)
#   tools/dev.sh bench [options]      build the benchmarks (release) and run them; options go to the
#                                     benchmark program (e.g. --benchmark_filter=Stat)
#   tools/dev.sh fuzz [seconds]       build the fuzz targets with clang and run each for a while (20 s),
#                                     as many at once as there are jobs
# TEST_SEED=n repeats the shuffled order of an earlier run (its seed is printed), TEST_SHARDS=n the
# number of shards of each test binary (one per job by default).
# RPG_UNITY_BUILD=ON compiles the files of a folder in batches: a cold build (a fresh clone, CI)
# takes a fraction of the time, but a one-line change then recompiles its whole batch. A tree's
# first build batches, a tree built before keeps its choice; RPG_UNITY_BUILD=ON or OFF chooses (and
# the tree keeps it): RPG_UNITY_BUILD=OFF tools/dev.sh test once makes the debug tree file by file.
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
    local unity=${RPG_UNITY_BUILD:-} cache="build/$preset/CMakeCache.txt"
    if [ -z "$unity" ]; then
        # A first build is cold: batches. A tree built before keeps its choice, so a developer who
        # chose file by file (where a one-line change recompiles one file) keeps it.
        unity=$(sed -n 's/^RPG_UNITY_BUILD:[A-Z]*=//p' "$cache" 2>/dev/null || true)
        unity=${unity:-ON}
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
# each binary as a few shards too (GoogleTest's GTEST_TOTAL_SHARDS), each a single process in a
# shuffled order, as many at once as there are jobs. The seed is printed first, so a failing order
# can be repeated.
sharded_tests() {
    local preset=$1 jobs shards seed commit
    jobs=$(build_jobs)
    shards=${TEST_SHARDS:-$jobs}
    # The commit picks the order, so a run of the same tree repeats exactly; outside a checkout it is
    # drawn at random.
    commit=$(git rev-parse --short=5 HEAD 2>/dev/null || true)
    if [ -n "$commit" ]; then seed=$(( 16#$commit % 99999 + 1 )); else seed=$(( (RANDOM * 32768 + RANDOM) % 99999 + 1 )); fi
    seed=${TEST_SEED:-$seed}
    stage "test: each test binary as $shards shuffled shards, $jobs at once, preset $preset, seed $seed"
    local out binary i
    out=$(mktemp -d)
    # The longest binary first, so its shards are not the last ones running.
    local binaries=(game_tests app_tests framework_tests host_tests)
    for binary in "${binaries[@]}"; do
        for (( i = 0; i < shards; i++ )); do
            while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
            ( status=0
              GTEST_TOTAL_SHARDS=$shards GTEST_SHARD_INDEX=$i RPG_DATA_DIR="$PWD/data" \
                  "./build/$preset/tests/$binary" --gtest_shuffle --gtest_random_seed="$seed" --gtest_brief=1 \
                  >"$out/$binary.$i.log" 2>&1 || status=$?
              echo "$status" >"$out/$binary.$i.status" ) &
        done
    done
    wait
    local failed=0 passed count bad
    for binary in "${binaries[@]}"; do
        passed=0 bad=0
        for (( i = 0; i < shards; i++ )); do
            if [ "$(cat "$out/$binary.$i.status")" -ne 0 ]; then
                failed=1 bad=$(( bad + 1 ))
                cat "$out/$binary.$i.log"
                echo "$binary shard $i of $shards failed in this order; repeat it with" >&2
                echo "  GTEST_TOTAL_SHARDS=$shards GTEST_SHARD_INDEX=$i build/$preset/tests/$binary --gtest_shuffle --gtest_random_seed=$seed" >&2
                continue
            fi
            count=$(sed -n 's/^\[  PASSED  \] \([0-9]*\) test.*/\1/p' "$out/$binary.$i.log")
            passed=$(( passed + ${count:-0} ))
        done
        if [ "$bad" -eq 0 ]; then
            echo "$binary --gtest_shuffle --gtest_random_seed=$seed: $passed tests passed in $shards shards"
        else
            echo "$binary --gtest_shuffle --gtest_random_seed=$seed: $bad of $shards shards failed"
        fi
    done
    rm -rf "$out"
    [ "$failed" -eq 0 ] || exit 1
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
        # A test binary's start costs more than most of its tests: the GoogleTest cases run as the
        # shards below, and ctest runs the rest (the program's runs, the checks). TEST_EACH=1 (CI's
        # debug stage) also gives every GoogleTest case a process of its own first.
        only=(--label-exclude gtest)
        [ "${TEST_EACH:-0}" = 1 ] && only=()
        if [ "$preset" = asan ]; then
            export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
        fi
        if [ -t 1 ]; then
            ctest --preset "$preset" -j "$(build_jobs)" --max-width 48 "${progress[@]}" "${only[@]}"
        else
            # Outside a terminal ctest pads every name with dots to the longest one, whatever the
            # width asked: cut the name at 48 characters and drop the padding.
            ctest --preset "$preset" -j "$(build_jobs)" --max-width 48 "${only[@]}" |
                sed -u -E -e 's/^( *[0-9]+\/[0-9]+ Test +#[0-9]+: [^ ]{47})[^ ]+ /\1~ /' -e 's/ \.{2,}( |\*)/ \1/'
        fi
        sharded_tests "$preset"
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
        jobs=$(build_jobs)
        stage "fuzz: ${seconds}s per target, $jobs at once"
        # Every target in the one fuzz executable, in the order CMake lists them; each works on a copy
        # of its corpus (the fuzzer adds what it finds to the folder) and writes its own log.
        out=$(mktemp -d)
        mapfile -t targets < build/fuzz/tools/fuzz/targets.txt
        for target in "${targets[@]}"; do
            while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
            mkdir "$out/$target"
            cp tools/fuzz/corpus/$target/* "$out/$target"/
            ( status=0
              "./build/fuzz/tools/fuzz/${target}_fuzz" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 \
                  -print_final_stats=1 "$out/$target" </dev/null >"$out/$target.log" 2>&1 || status=$?
              echo "$status" >"$out/$target.status" ) &
        done
        wait
        failed=0
        for target in "${targets[@]}"; do
            if [ "$(cat "$out/$target.status")" -ne 0 ]; then
                failed=1
                tail -n 60 "$out/$target.log"
                echo "fuzz target $target failed" >&2
                continue
            fi
            awk -v t="$target" '/^stat::number_of_executed_units:/ {r=$2} /^stat::average_exec_per_sec:/ {s=$2}
                /^stat::peak_rss_mb:/ {m=$2} END {printf "%s: %d inputs, %d a second, %d MB\n", t, r, s, m}' "$out/$target.log"
        done
        rm -rf "$out"
        [ "$failed" -eq 0 ] || exit 1
        ;;
    *)
        echo "usage: tools/dev.sh run [game options] | tools/dev.sh test [debug|asan] | tools/dev.sh bench [options] | tools/dev.sh fuzz [seconds]" >&2
        exit 2
        ;;
esac
