#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time
# (FUZZ_SECONDS, default 20). Inputs under tests/fuzz/regressions/TARGET are
# replayed first: a crash once found is kept there as a test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/setup_deps.sh"
install_missing "${BUILD_PACKAGES[@]}" clang libclang-rt-14-dev
seconds=${FUZZ_SECONDS:-20}

build="$root/build-fuzz"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCOOKIORA_FUZZ=ON -DCOOKIORA_BUILD_TESTS=OFF >/dev/null
cmake --build "$build"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen
for target in "$build"/tests/fuzz/fuzz_*; do
    [ -f "$target" ] && [ -x "$target" ] || continue
    name=$(basename "$target")
    mkdir -p "$work/$name" "$root/tests/fuzz/regressions/$name"
    echo "== $name for ${seconds}s"
    if ! "$target" -max_total_time="$seconds" -print_final_stats=1 \
        -artifact_prefix="$work/$name-" "$work/$name" "$root/tests/fuzz/regressions/$name" \
        >"$work/$name.log" 2>&1; then
        tail -n 40 "$work/$name.log"
        for crash in "$work/$name"-*; do
            [ -e "$crash" ] && cp "$crash" "$root/tests/fuzz/regressions/$name/"
        done
        echo "FAIL: $name found a crash; its input is kept in tests/fuzz/regressions/$name" >&2
        exit 1
    fi
    grep -E 'stat::number_of_executed_units' "$work/$name.log" || true
done
echo "fuzzing: no crash"
