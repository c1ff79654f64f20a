#!/usr/bin/env bash
# Cross-builds the Windows program on Debian with mingw-w64 and the Qt 6.4.2
# SDK for Windows, then packs the portable zip and the installer:
#   build-windows/cross/cookiora-1.75-win64.zip
#   build-windows/cross/cookiora-1.75-win64.exe   (the setup program)
# Options: --tests  also builds the test suites (run by scripts/test-windows.sh)
# Environment:
#   COOKIORA_WIN_SDK    the Qt SDK archive, or a folder that holds it; by
#                       default the one scripts/build-windows-sdk.sh made in
#                       the per-user cache. It is only read: the SDK is
#                       unpacked into the build folder.
#   COOKIORA_WIN_BUILD  the build folder, by default build-windows in the checkout
#   COOKIORA_WIN_VERSION  builds these sources as that version instead (the
#                       installer check upgrades from an older one)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tests=OFF
[ "${1:-}" = "--tests" ] && tests=ON

source "$root/scripts/windows_sdk.sh"
find_windows_sdk || exit 2
tarball=$WINDOWS_SDK_ARCHIVE

source "$root/scripts/setup_deps.sh"
install_missing "${BUILD_PACKAGES[@]}" "${WINDOWS_BUILD_PACKAGES[@]}"

build=${COOKIORA_WIN_BUILD:-$root/build-windows}
mkdir -p "$build"
build=$(cd "$build" && pwd)
# Unpacked once per SDK version: the stamp is the archive's checksum.
stamp=$(sha256sum "$tarball" | cut -d' ' -f1)
if [ "$(cat "$build/sdk/stamp" 2>/dev/null)" != "$stamp" ]; then
    echo "Unpacking the Qt SDK for Windows"
    rm -rf "$build/sdk"
    mkdir -p "$build/sdk"
    tar -xJf "$tarball" -C "$build/sdk"
    echo "$stamp" >"$build/sdk/stamp"
fi
qt="$build/sdk/qt6-mingw"
toolchain="$root/packaging/windows/mingw-w64-toolchain.cmake"

version_option=-UCOOKIORA_VERSION
[ -z "${COOKIORA_WIN_VERSION:-}" ] || version_option=-DCOOKIORA_VERSION=$COOKIORA_WIN_VERSION
cmake -S "$root" -B "$build/cross" -G Ninja "$version_option" \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_PREFIX_PATH="$qt" -DQT_HOST_PATH=/usr \
    -DCMAKE_BUILD_TYPE=Release -DCOOKIORA_BUILD_TESTS=$tests -DCOOKIORA_WERROR=ON >/dev/null
cmake --build "$build/cross"
(cd "$build/cross" && cpack -C Release >/dev/null)
ls -l "$build/cross"/cookiora-*-win64.*
