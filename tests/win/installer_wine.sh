#!/usr/bin/env bash
# The setup program under Wine: a silent install puts the program under
# Program Files with a Start-menu entry and an uninstaller; the installed
# program starts; a silent uninstall takes every file, the entry and the
# uninstall record away and leaves the user's own setting alone.
#   installer_wine.sh SETUP_EXE WIN_PROBE_EXE
# Uses WINEPREFIX when set (an initialised prefix), else makes its own.
set -euo pipefail
setup=$(cd "$(dirname "$1")" && pwd)/$(basename "$1") probe_exe=$2

WORK_DIR=$(mktemp -d)
cleanup() {
    [ -n "${APP_PID:-}" ] && kill -9 "$APP_PID" 2>/dev/null || true
    [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null || true
    rm -rf "$WORK_DIR"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

export WINEDEBUG=-all
if [ -z "${WINEPREFIX:-}" ]; then
    export WINEPREFIX="$WORK_DIR/wine"
    wineboot -i >/dev/null 2>&1
fi
unset QT_QPA_PLATFORM WINEQT_QPA_PLATFORM WINEPATH
source "$(dirname "$0")/../e2e/x_server.sh"
start_x_server "$WORK_DIR" || fail "could not start Xvfb"

probe() { wine "$probe_exe" "$@" 2>/dev/null | tr -d '\r'; }
folder="$WINEPREFIX/drive_c/Program Files/Cookiora"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Cookiora'
shortcuts() { find "$WINEPREFIX/drive_c" -iname 'Cookiora.lnk' 2>/dev/null; }

wine "$setup" /S
wineserver -w
[ -f "$folder/cookiora.exe" ] || fail "no cookiora.exe under Program Files"
[ -f "$folder/Uninstall.exe" ] || fail "no uninstaller"
[ -f "$folder/platforms/qwindows.dll" ] || fail "the Windows platform plugin is missing"
[ -n "$(shortcuts)" ] || fail "no Start-menu entry"
wine reg query "$uninstall_key" >/dev/null 2>&1 || fail "no uninstall record"

# The installed program starts (and writes the user's setting).
wine 'C:\Program Files\Cookiora\cookiora.exe' >/dev/null 2>&1 &
APP_PID=$!
started=
for _ in $(seq 300); do
    probe windows | grep ' 438 [0-9]* Cookiora v1\.75$' >/dev/null && { started=1; break; }
    sleep 0.2
done
[ -n "$started" ] || fail "the installed program did not show its cookie window"
kill -9 "$APP_PID"
wait "$APP_PID" 2>/dev/null || true
wineserver -w
[ -n "$(probe values 'Software\cookiora\Settings')" ] || fail "the program kept no setting"

# The uninstaller copies itself away and runs from there: wait for it.
wine 'C:\Program Files\Cookiora\Uninstall.exe' /S
wineserver -w
[ ! -e "$folder" ] || fail "left behind: $(cd "$folder" && find . | head -5 | tr '\n' ' ')"
[ -z "$(shortcuts)" ] || fail "the Start-menu entry is left: $(shortcuts)"
! wine reg query "$uninstall_key" >/dev/null 2>&1 || fail "the uninstall record is left"
! wine reg query 'HKLM\Software\The Cookiora project' >/dev/null 2>&1 ||
    fail "the installer's key is left"
[ -n "$(probe values 'Software\cookiora\Settings')" ] || fail "the user's setting was removed"
echo "PASS"
