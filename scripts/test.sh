#!/usr/bin/env bash
# Builds Cookiora with its tests (installing what is missing) and runs every
# test: the offscreen suites, the end-to-end checks under Xvfb and the package
# check on a build with warnings as errors; then the same suites again on a
# build with AddressSanitizer and UndefinedBehaviorSanitizer; the fuzz targets;
# then the Windows program, cross-built and tested under Wine
# (scripts/test-windows.sh; COOKIORA_SKIP_WINDOWS=1 leaves it out).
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

build="$root/build-tests"
cmake -S "$root" -B "$build" -G Ninja -DCOOKIORA_BUILD_TESTS=ON -DCOOKIORA_WERROR=ON >/dev/null
cmake --build "$build"
run_ctest --test-dir "$build" --output-on-failure "$@"

echo "== The suites again, under AddressSanitizer and UndefinedBehaviorSanitizer"
sanitized="$root/build-sanitize"
cmake -S "$root" -B "$sanitized" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCOOKIORA_BUILD_TESTS=ON \
    -DCOOKIORA_SANITIZE=ON -DCOOKIORA_WERROR=ON >/dev/null
cmake --build "$sanitized"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    run_ctest --test-dir "$sanitized" --output-on-failure -LE package "$@"

echo "== The fuzz targets, each for a bounded time"
"$root/scripts/fuzz.sh"

if [ "${COOKIORA_SKIP_WINDOWS:-0}" != 1 ]; then
    echo "== The Windows program under Wine"
    "$root/scripts/test-windows.sh"
fi
