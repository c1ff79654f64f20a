#!/usr/bin/env bash
# Builds Cookiora (installing what is missing) and starts it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/setup_deps.sh"
install_missing "${BUILD_PACKAGES[@]}"
cmake -S "$root" -B "$root/build" -G Ninja -DCOOKIORA_BUILD_TESTS=OFF >/dev/null
cmake --build "$root/build" --target cookiora
exec "$root/build/cookiora"
