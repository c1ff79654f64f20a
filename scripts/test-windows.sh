#!/usr/bin/env bash
# Cross-builds the Windows program with its tests (scripts/build-windows.sh)
# and runs them under Wine, in one throw-away Wine prefix made once per run:
# the Qt Test suites (offscreen), the end-to-end check of cookiora.exe from
# the unpacked zip under Xvfb, and the installer's silent install and
# uninstall. Screenshots of the windows land in build-windows/shots.
# Arguments are passed on to ctest (e.g. -R windows_platform).
#
# Without a Qt SDK for Windows (scripts/windows_sdk.sh) it installs nothing,
# says what it left out and exits with 77; with COOKIORA_REQUIRE_WINDOWS=1, or
# a COOKIORA_WIN_SDK that names none, a missing SDK is a failure instead.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/windows_sdk.sh"
found=0
find_windows_sdk || found=$?
if [ "$found" -ne 0 ]; then
    if [ "$found" -eq 2 ] || [ "${COOKIORA_REQUIRE_WINDOWS:-0}" = 1 ]; then
        echo "FAIL: the Windows phase cannot run without its Qt SDK." >&2
        exit 1
    fi
    echo "SKIPPED: the Windows program (cross-build, suites under Wine, installer)." >&2
    exit 77
fi
source "$root/scripts/setup_deps.sh"
install_missing "${WINDOWS_TEST_PACKAGES[@]}"
took() { echo "-- $2: $((SECONDS - $1)) s"; }

build=${COOKIORA_WIN_BUILD:-$root/build-windows}
cross="$build/cross"
work=$(mktemp -d)
trap 'WINEPREFIX="$work/wine" wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
export WINEPREFIX="$work/wine" WINEDEBUG=-all
# The Wine prefix is made while the program builds: Wine spends much of
# that time waiting, and the build does not need it.
echo "== Making a Wine prefix (beside the build)"
(wineboot -i >/dev/null 2>&1 && wineserver -w) &
prefix=$!
start=$SECONDS
"$root/scripts/build-windows.sh" --tests
took "$start" "Windows build"
# The installer check upgrades from an older version: the same sources,
# built as 1.74 (the program and its setup program alone).
start=$SECONDS
COOKIORA_WIN_BUILD="$build/older" COOKIORA_WIN_VERSION=1.74 "$root/scripts/build-windows.sh" >/dev/null
took "$start" "older Windows build"
wait "$prefix" || { echo "FAIL: no Wine prefix" >&2; exit 1; }

echo "== What the built files carry: manifest, version resources, licences"
bash "$root/tests/win/resources_check.sh" "$cross/cookiora.exe" "$cross/cookiora-"*"-win64.exe" \
    "$cross/cookiora-"*"-win64.zip" "$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$cross/CMakeCache.txt")"

echo "== The suites under Wine"
start=$SECONDS
ctest --test-dir "$cross" --output-on-failure "$@"
took "$start" "suites under Wine"

echo "== cookiora.exe from the zip under Wine and Xvfb"
start=$SECONDS
unzip -q "$cross/cookiora-"*"-win64.zip" -d "$work/zip"
# The zip holds the program, the Qt DLLs and plugins it loads, the
# compiler's runtime DLLs and their licences: nothing else.
unexpected=$(cd "$work/zip"/cookiora-*-win64 && find . -type f | sort |
    grep -Ev '^\./(cookiora\.exe|Qt6(Core|Gui|Widgets|Svg)\.dll|lib(stdc\+\+-6|gcc_s_seh-1|winpthread-1)\.dll|platforms/qwindows\.dll|styles/qwindowsvistastyle\.dll|iconengines/qsvgicon\.dll|licenses/[A-Za-z0-9.-]+\.txt)$' || true)
[ -z "$unexpected" ] || { echo "FAIL: the zip holds more: $unexpected" >&2; exit 1; }
mkdir -p "$build/shots"
# The web host the build was configured with.
COOKIORA_HELP_SITE_HOST=$(sed -n 's/^COOKIORA_HELP_SITE_HOST:[A-Z]*=//p' "$cross/CMakeCache.txt")
export COOKIORA_HELP_SITE_HOST
bash "$root/tests/win/e2e_wine.sh" "$work/zip"/cookiora-*-win64 "$cross/tests/win_probe.exe" \
    "$root/src/cookie/fortune_catalogue.cpp" "$build/shots"
wineserver -w
took "$start" "cookiora.exe under Wine"

echo "== The installer under Wine"
start=$SECONDS
bash "$root/tests/win/installer_wine.sh" "$cross/cookiora-"*"-win64.exe" "$cross/tests/win_probe.exe" \
    "$build/older/cross/cookiora-1.74-win64.exe"
took "$start" "installer under Wine"
echo "== Windows: all passed ($(du -h "$cross/cookiora-"*"-win64.zip" | cut -f1) zip, $(du -h "$cross/cookiora-"*"-win64.exe" | cut -f1) setup program)"
