#!/usr/bin/env bash
# One entry point for a fresh Debian machine: installs the build's packages, configures, builds,
# then runs the game or the tests.
#   tools/dev.sh run [game options]   build the release preset and run the game's main job
#   tools/dev.sh test [preset]        build a preset (debug by default, or asan) and run every test
#   tools/dev.sh fuzz [seconds]       build the fuzz targets with clang and run each for a while (20 s)
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(build-essential cmake ninja-build ccache pkg-config
          nlohmann-json3-dev libspdlog-dev libfmt-dev libcli11-dev
          libgtest-dev libgmock-dev libbenchmark-dev
          libcurl4-openssl-dev libcpp-httplib-dev libssl-dev libbox2d-dev libsodium-dev)

fuzz_packages=(clang libclang-rt-14-dev)

install_packages() {
    local missing=()
    for p in "${packages[@]}" "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
}

build() {
    local preset=$1
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -j "$(nproc)"
}

cmd=${1:-}
shift || true
case "$cmd" in
    run)
        install_packages
        build release
        exec ./build/release/app/game "$@"
        ;;
    test)
        preset=${1:-debug}
        install_packages
        build "$preset"
        ctest --preset "$preset"
        ;;
    fuzz)
        seconds=${1:-20}
        install_packages "${fuzz_packages[@]}"
        build fuzz
        for target in sheet_reader loot_text formula; do
            # Work on a copy: the fuzzer adds what it finds to its corpus folder.
            corpus=$(mktemp -d)
            cp tools/fuzz/corpus/$target/* "$corpus"/
            echo "fuzzing $target for ${seconds}s"
            ./build/fuzz/tools/fuzz/${target}_fuzz -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 \
                -print_final_stats=1 "$corpus" 2>&1 | tail -n 4
            status=${PIPESTATUS[0]}
            rm -rf "$corpus"
            [ "$status" -eq 0 ] || { echo "fuzz target $target failed" >&2; exit "$status"; }
        done
        ;;
    *)
        echo "usage: tools/dev.sh run [game options] | tools/dev.sh test [debug|asan] | tools/dev.sh fuzz [seconds]" >&2
        exit 2
        ;;
esac
