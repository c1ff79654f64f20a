#!/usr/bin/env bash
# Builds Cookiora with its tests (installing what is missing) and runs every
# test: the offscreen suites, the end-to-end checks under Xvfb and the package
# check on a build with warnings as errors; then the same suites again on a
# build with AddressSanitizer and UndefinedBehaviorSanitizer; the fuzz targets;
# then the Windows program, cross-built and tested under Wine
# (scripts/test-windows.sh; COOKIORA_SKIP_WINDOWS=1 leaves it out).
# Arguments are passed on to ctest (e.g. -L e2e, -R fortune).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/setup_deps.sh"
install_missing "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"

build="$root/build-tests"
cmake -S "$root" -B "$build" -G Ninja -DCOOKIORA_BUILD_TESTS=ON -DCOOKIORA_WERROR=ON >/dev/null
cmake --build "$build"
ctest --test-dir "$build" --output-on-failure "$@"

echo "== The suites again, under AddressSanitizer and UndefinedBehaviorSanitizer"
sanitized="$root/build-sanitize"
cmake -S "$root" -B "$sanitized" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCOOKIORA_BUILD_TESTS=ON \
    -DCOOKIORA_SANITIZE=ON -DCOOKIORA_WERROR=ON >/dev/null
cmake --build "$sanitized"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir "$sanitized" --output-on-failure -LE package "$@"

echo "== The fuzz targets, each for a bounded time"
"$root/scripts/fuzz.sh"

if [ "${COOKIORA_SKIP_WINDOWS:-0}" != 1 ]; then
    echo "== The Windows program under Wine"
    "$root/scripts/test-windows.sh"
fi
