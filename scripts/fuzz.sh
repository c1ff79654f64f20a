#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time
# (FUZZ_SECONDS, default 20). Inputs under tests/fuzz/regressions/TARGET are
# replayed first: a crash once found is kept there as a test.
# COOKIORA_FUZZ_BUILD names a clang build configured with COOKIORA_FUZZ=ON
# whose targets are used as they are (scripts/test.sh passes its sanitized
# build); without it the targets get a build of their own, build-fuzz.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/setup_deps.sh"
install_missing "${BUILD_PACKAGES[@]}" clang libclang-rt-14-dev
seconds=${FUZZ_SECONDS:-20}

build=${COOKIORA_FUZZ_BUILD:-}
if [ -z "$build" ]; then
    build="$root/build-fuzz"
    CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCOOKIORA_FUZZ=ON -DCOOKIORA_BUILD_TESTS=OFF >/dev/null
fi
cmake --build "$build"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen
# The targets run side by side: each is one process, and their coverage
# levels off within seconds, long before the time is up.
names=() pids=()
for target in "$build"/tests/fuzz/fuzz_*; do
    [ -f "$target" ] && [ -x "$target" ] || continue
    name=$(basename "$target")
    mkdir -p "$work/$name" "$root/tests/fuzz/regressions/$name"
    echo "== $name for ${seconds}s"
    "$target" -max_total_time="$seconds" -print_final_stats=1 \
        -artifact_prefix="$work/$name-" "$work/$name" "$root/tests/fuzz/regressions/$name" \
        >"$work/$name.log" 2>&1 &
    names+=("$name")
    pids+=($!)
done
[ ${#names[@]} -gt 0 ] || { echo "FAIL: no fuzz target in $build/tests/fuzz" >&2; exit 1; }
failed=0
for i in "${!names[@]}"; do
    name=${names[$i]}
    if wait "${pids[$i]}"; then
        echo "$name: $(grep -E 'stat::number_of_executed_units' "$work/$name.log" || true)"
        continue
    fi
    tail -n 40 "$work/$name.log"
    for crash in "$work/$name"-*; do
        [ -e "$crash" ] && cp "$crash" "$root/tests/fuzz/regressions/$name/"
    done
    echo "FAIL: $name found a crash; its input is kept in tests/fuzz/regressions/$name" >&2
    failed=1
done
[ "$failed" -eq 0 ] || exit 1
echo "fuzzing: no crash"
