#!/usr/bin/env bash
# Builds Cookiora with its tests (installing what is missing) and runs every
# test: the offscreen suites and the end-to-end checks under Xvfb.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/setup_deps.sh"
install_missing "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
build="$root/build-tests"
cmake -S "$root" -B "$build" -G Ninja -DCOOKIORA_BUILD_TESTS=ON >/dev/null
cmake --build "$build"
ctest --test-dir "$build" --output-on-failure "$@"
