#!/usr/bin/env bash
# Builds Cookiora with its tests (installing what is missing) and runs every
# test: the offscreen suites, the end-to-end checks under Xvfb and the package
# check on a build with warnings as errors; then the same suites again on a
# clang build with AddressSanitizer and UndefinedBehaviorSanitizer, whose code
# also carries libFuzzer's coverage so the fuzz targets come from the same
# build (scripts/fuzz.sh); then the Windows program, cross-built and tested
# under Wine (scripts/test-windows.sh), when the Qt SDK for Windows is at hand
# (COOKIORA_SKIP_WINDOWS=1 leaves it out; COOKIORA_REQUIRE_WINDOWS=1 fails
# the run without it). The summary lists each phase: passed, failed, skipped.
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

# Each phase runs in turn and is recorded with its time and result; a phase
# whose build failed is skipped. The summary at the end lists them all, and
# any failure fails the run.
phases=()
failed=0
record() { # NAME RESULT SECONDS
    phases+=("$(printf '%-18s %-8s %5s s' "$1" "$2" "$3")")
    echo "-- $1: $2 in $3 s"
}
phase() { # NAME COMMAND...
    local name=$1 start=$SECONDS status=0
    shift
    echo "== $name"
    "$@" || status=$?
    if [ "$status" -eq 0 ]; then
        record "$name" passed $((SECONDS - start))
    else
        record "$name" failed $((SECONDS - start))
        failed=1
    fi
    return "$status"
}
skip() { # NAME WHY
    record "$1" skipped 0
    echo "   ($2)"
}
summary() {
    echo
    echo "== Summary"
    printf '   %s\n' "${phases[@]}"
    [ -z "${skipped_notice:-}" ] || printf '\n%s\n' "$skipped_notice"
}
trap summary EXIT

# Two tests at a time: each end-to-end check has an X server, a home and a
# network namespace of its own; the package check, which installs the
# package, runs alone (RUN_SERIAL).
parallel=-j2

build="$root/build-tests"
configure_and_build() {
    cmake -S "$root" -B "$build" -G Ninja -DCOOKIORA_BUILD_TESTS=ON -DCOOKIORA_WERROR=ON >/dev/null &&
        cmake --build "$build"
}
if phase build configure_and_build; then
    phase suites run_ctest --test-dir "$build" --output-on-failure "$parallel" "$@" || true
else
    skip suites "the build failed"
fi

# One clang build serves the sanitized suites and the fuzz targets: its code
# carries the sanitizers and libFuzzer's coverage, the targets add the driver.
sanitized="$root/build-clang"
sanitized_build() {
    CC=clang CXX=clang++ cmake -S "$root" -B "$sanitized" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
        -DCOOKIORA_BUILD_TESTS=ON -DCOOKIORA_SANITIZE=ON -DCOOKIORA_FUZZ=ON -DCOOKIORA_WERROR=ON \
        -DCOOKIORA_BUILD_BENCH=OFF >/dev/null &&
        cmake --build "$sanitized"
}
sanitized_suites() {
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        run_ctest --test-dir "$sanitized" --output-on-failure -LE package "$parallel" "$@"
}
if phase "sanitized build" sanitized_build; then
    phase "sanitized suites" sanitized_suites "$@" || true
    phase fuzzing env COOKIORA_FUZZ_BUILD="$sanitized" "$root/scripts/fuzz.sh" || true
else
    skip "sanitized suites" "the sanitized build failed"
    skip fuzzing "the sanitized build failed"
fi

# The Windows program needs the Qt SDK for Windows; without it the phase is
# left out (scripts/test-windows.sh exits with 77), unless
# COOKIORA_REQUIRE_WINDOWS=1 makes that a failure.
if [ "${COOKIORA_SKIP_WINDOWS:-0}" = 1 ]; then
    skip Windows "COOKIORA_SKIP_WINDOWS=1"
else
    start=$SECONDS status=0
    echo "== Windows"
    "$root/scripts/test-windows.sh" || status=$?
    case $status in
    0) record Windows passed $((SECONDS - start)) ;;
    77)
        record Windows skipped $((SECONDS - start))
        skipped_notice="Skipped: the Windows phase (the cross-built program, its suites under Wine,
the installer), for want of the Qt SDK for Windows. Make it once with
    scripts/build-windows-sdk.sh
(about an hour on two cores; it is kept in ${XDG_CACHE_HOME:-~/.cache}/cookiora/)." ;;
    *)
        record Windows failed $((SECONDS - start))
        failed=1
        ;;
    esac
fi
exit "$failed"
