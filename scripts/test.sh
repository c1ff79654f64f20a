#!/usr/bin/env bash
# Builds Cookiora with its tests (installing what is missing) and runs every
# test: the offscreen suites, the end-to-end checks under Xvfb and the package
# check on a build with warnings as errors; then the same suites again on a
# clang build with AddressSanitizer and UndefinedBehaviorSanitizer, whose code
# also carries libFuzzer's coverage so the fuzz targets come from the same
# build (scripts/fuzz.sh); then the Windows program, cross-built and tested
# under Wine (scripts/test-windows.sh; COOKIORA_SKIP_WINDOWS=1 leaves it out).
# Each phase says how long it took.
# Arguments are passed on to ctest (e.g. -L e2e, -R fortune). No process that
# a test starts may outlive the run: each carries a mark in its environment,
# and any found afterwards fails the run (and is ended).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/setup_deps.sh"
install_missing "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"

run_mark="run-$$-$RANDOM$RANDOM"

# Processes carrying this run's mark.
marked() {
    local environ pid
    for environ in /proc/[0-9]*/environ; do
        pid=${environ#/proc/}
        pid=${pid%/environ}
        if { tr '\0' '\n' <"$environ" | grep -qxF "COOKIORA_TEST_RUN=$run_mark"; } 2>/dev/null; then
            echo "$pid"
        fi
    done
}

# Runs ctest with the mark, then fails if a process it started lives on.
run_ctest() {
    local status=0 left
    COOKIORA_TEST_RUN=$run_mark ctest "$@" || status=$?
    for _ in $(seq 50); do
        left=$(marked)
        [ -z "$left" ] && break
        sleep 0.1
    done
    if [ -n "$left" ]; then
        echo "FAIL: processes started by the tests outlived them:" >&2
        ps -o pid,ppid,etime,args -p "$(echo $left | tr ' ' ,)" >&2 || true
        kill -9 $left 2>/dev/null || true
        status=1
    fi
    return "$status"
}

# Prints how long the phase that began at $1 (in $SECONDS) took.
took() { echo "-- $2: $((SECONDS - $1)) s"; }

# Two tests at a time: each end-to-end check has an X server, a home and a
# network namespace of its own; the package check, which installs the
# package, runs alone (RUN_SERIAL).
parallel=-j2

start=$SECONDS
build="$root/build-tests"
cmake -S "$root" -B "$build" -G Ninja -DCOOKIORA_BUILD_TESTS=ON -DCOOKIORA_WERROR=ON >/dev/null
cmake --build "$build"
took "$start" "build"
start=$SECONDS
run_ctest --test-dir "$build" --output-on-failure "$parallel" "$@"
took "$start" "suites"

echo "== The suites again, under AddressSanitizer and UndefinedBehaviorSanitizer"
# One clang build serves the sanitized suites and the fuzz targets: its code
# carries the sanitizers and libFuzzer's coverage, the targets add the driver.
start=$SECONDS
sanitized="$root/build-clang"
CC=clang CXX=clang++ cmake -S "$root" -B "$sanitized" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCOOKIORA_BUILD_TESTS=ON -DCOOKIORA_SANITIZE=ON -DCOOKIORA_FUZZ=ON -DCOOKIORA_WERROR=ON \
    -DCOOKIORA_BUILD_BENCH=OFF >/dev/null
cmake --build "$sanitized"
took "$start" "sanitized build"
start=$SECONDS
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    run_ctest --test-dir "$sanitized" --output-on-failure -LE package "$parallel" "$@"
took "$start" "sanitized suites"

echo "== The fuzz targets, each for a bounded time"
start=$SECONDS
COOKIORA_FUZZ_BUILD=$sanitized "$root/scripts/fuzz.sh"
took "$start" "fuzzing"

if [ "${COOKIORA_SKIP_WINDOWS:-0}" != 1 ]; then
    echo "== The Windows program under Wine"
    start=$SECONDS
    "$root/scripts/test-windows.sh"
    took "$start" "Windows"
fi
