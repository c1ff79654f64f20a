#!/usr/bin/env bash
# The setup program under Wine, as a user meets it:
# - a silent install puts the program under Program Files with a Start-menu
#   entry and an uninstaller, and an uninstall entry whose flags and size are
#   DWORDs; the Start-menu entry, opened, starts the installed program;
# - an older version installed into a folder of the user's choosing (spaces,
#   a non-ASCII letter) is upgraded silently where it is: one install is left
#   there, with nothing of the old one beside it or elsewhere;
# - installing the older version over the newer one is refused and changes
#   nothing;
# - a silent uninstall takes every file, the entry and the uninstall record
#   away and leaves the user's own setting alone.
#   installer_wine.sh SETUP_EXE WIN_PROBE_EXE [OLDER_SETUP_EXE]
# Uses WINEPREFIX when set (an initialised prefix), else makes its own.
set -euo pipefail
setup=$(cd "$(dirname "$1")" && pwd)/$(basename "$1") probe_exe=$2 older=${3:-}
[ -z "$older" ] || older=$(cd "$(dirname "$older")" && pwd)/$(basename "$older")
version=$(basename "$setup" | sed 's/^cookiora-\(.*\)-win64\.exe$/\1/')

WORK_DIR=$(mktemp -d)
STARTED=()
cleanup() {
    for pid in "${STARTED[@]}"; do kill -9 "$pid" 2>/dev/null || true; done
    [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null || true
    rm -rf "$WORK_DIR"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

export WINEDEBUG=-all
# Paths with non-ASCII letters reach Wine as UTF-8.
export LC_ALL=C.UTF-8
if [ -z "${WINEPREFIX:-}" ]; then
    export WINEPREFIX="$WORK_DIR/wine"
    wineboot -i >/dev/null 2>&1
fi
unset QT_QPA_PLATFORM WINEQT_QPA_PLATFORM WINEPATH
source "$(dirname "$0")/../e2e/x_server.sh"
start_x_server "$WORK_DIR" || fail "could not start Xvfb"

probe() { wine "$probe_exe" "$@" 2>/dev/null | tr -d '\r'; }
drive_c="$WINEPREFIX/drive_c"
default_folder="$drive_c/Program Files/Cookiora"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Cookiora'
shortcuts() { find "$drive_c" -iname 'Cookiora.lnk' 2>/dev/null; }
# reg writes in the console's code page (437).
entry() { wine reg query "$uninstall_key" /v "$1" 2>/dev/null | iconv -f CP437 -t UTF-8 | tr -d '\r' | awk -v n="$1" '$1 == n { $1 = ""; print substr($0, 2) }'; }
# Every file under folder $1, as a sorted list of paths below it.
files_in() { (cd "$1" && find . -type f | sort); }
# Every Uninstall.exe on drive C, and every uninstall entry that names Cookiora.
uninstallers() { find "$drive_c" -iname 'Uninstall.exe' -not -path '*/windows/*' 2>/dev/null | sort; }
entries() {
    wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s 2>/dev/null |
        tr -d '\r' | grep -c 'DisplayName.*Cookiora' || true
}

# Runs a Windows command line as typed at a prompt: NSIS takes /D= only
# unquoted, which a command line that Wine makes of arguments never is. The
# batch file is read in the console's code page (437).
run_typed() {
    printf '%s\r\n' "$1" | iconv -f UTF-8 -t CP437 >"$WORK_DIR/typed.bat"
    wine cmd /c "$(winepath -w "$WORK_DIR/typed.bat")" >/dev/null 2>&1
}

# Opens the Start-menu entry as the shell does and waits for the cookie
# window of version $1; then ends that program.
start_from_menu() {
    local link
    link=$(find "$drive_c" -ipath '*Start Menu*' -iname 'Cookiora.lnk' | head -n 1)
    [ -n "$link" ] || fail "no Start-menu entry"
    wine start /unix "$link" >/dev/null 2>&1 &
    STARTED+=($!)
    local started=
    for _ in $(seq 300); do
        probe windows | grep " 438 [0-9]* Cookiora v${1//./\\.}\$" >/dev/null && { started=1; break; }
        sleep 0.2
    done
    [ -n "$started" ] || fail "the Start-menu entry did not start Cookiora $1"
    # The program was started by the shell, not by this script: end it by
    # its window's process through Wine's own taskkill.
    wine taskkill /f /im cookiora.exe >/dev/null 2>&1 || true
    wineserver -w
}

wine "$setup" /S
wineserver -w
[ -f "$default_folder/cookiora.exe" ] || fail "no cookiora.exe under Program Files"
[ -f "$default_folder/Uninstall.exe" ] || fail "no uninstaller"
[ -f "$default_folder/platforms/qwindows.dll" ] || fail "the Windows platform plugin is missing"
[ -f "$default_folder/licenses/README.txt" ] || fail "the licences are missing"
[ -n "$(shortcuts)" ] || fail "no Start-menu entry"
wine reg query "$uninstall_key" >/dev/null 2>&1 || fail "no uninstall record"
fresh_files=$(files_in "$default_folder")

# The uninstall entry as Settings, Apps reads it.
for flag in NoModify NoRepair; do
    [ "$(entry "$flag")" = "REG_DWORD 0x1" ] || fail "$flag is '$(entry "$flag")', not the DWORD 1"
done
read -r size_type size <<<"$(entry EstimatedSize)"
[ "$size_type" = REG_DWORD ] || fail "EstimatedSize is no DWORD: '$size_type'"
size_kib=$((size))
installed_kib=$(du -sk --apparent-size "$default_folder" | cut -f1)
echo "EstimatedSize: $size_kib KiB, the folder holds $installed_kib KiB"
[ "$size_kib" -gt $((installed_kib * 9 / 10)) ] && [ "$size_kib" -le $((installed_kib + 64)) ] ||
    fail "EstimatedSize $size_kib KiB is not the folder's size ($installed_kib KiB)"
[ "$(entry InstallLocation)" = "REG_SZ C:\\Program Files\\Cookiora" ] ||
    fail "InstallLocation is '$(entry InstallLocation)'"

# The installed program starts from its Start-menu entry (and writes the
# user's setting).
start_from_menu "$version"
[ -n "$(probe values 'Software\cookiora\Settings')" ] || fail "the program kept no setting"

# The uninstaller copies itself away and runs from there: wait for it.
wine 'C:\Program Files\Cookiora\Uninstall.exe' /S
wineserver -w
[ ! -e "$default_folder" ] || fail "left behind: $(cd "$default_folder" && find . | head -5 | tr '\n' ' ')"
[ -z "$(shortcuts)" ] || fail "the Start-menu entry is left: $(shortcuts)"
! wine reg query "$uninstall_key" >/dev/null 2>&1 || fail "the uninstall record is left"
! wine reg query 'HKLM\Software\The Cookiora project' >/dev/null 2>&1 ||
    fail "the installer's key is left"
[ -n "$(probe values 'Software\cookiora\Settings')" ] || fail "the user's setting was removed"

if [ -n "$older" ]; then
    old_version=$(basename "$older" | sed 's/^cookiora-\(.*\)-win64\.exe$/\1/')
    custom='C:\Apps\Cookie Ö'
    custom_folder="$drive_c/Apps/Cookie Ö"
    # /D comes last and unquoted, spaces and all.
    run_typed "\"$(winepath -w "$older")\" /S /D=$custom"
    wineserver -w
    [ -f "$custom_folder/cookiora.exe" ] || fail "the older version is not in $custom"
    [ "$(entry DisplayVersion)" = "REG_SZ $old_version" ] || fail "the older version is not recorded"

    # The upgrade: silent, in place, one install left.
    wine "$setup" /S
    wineserver -w
    [ ! -e "$default_folder" ] || fail "the upgrade went to Program Files"
    [ "$(entry DisplayVersion)" = "REG_SZ $version" ] || fail "the upgrade is recorded as '$(entry DisplayVersion)'"
    [ "$(entry InstallLocation)" = "REG_SZ $custom" ] ||
        fail "the upgrade's InstallLocation is '$(entry InstallLocation)'"
    [ "$(files_in "$custom_folder")" = "$fresh_files" ] ||
        fail "the upgraded folder holds other files than a fresh install: $(diff <(files_in "$custom_folder") <(echo "$fresh_files") | tr '\n' ' ')"
    [ "$(uninstallers)" = "$custom_folder/Uninstall.exe" ] || fail "uninstallers on the drive: $(uninstallers | tr '\n' ' ')"
    [ "$(entries)" = 1 ] || fail "$(entries) uninstall entries name Cookiora"
    [ "$(shortcuts | wc -l)" = 1 ] || fail "Start-menu entries: $(shortcuts | tr '\n' ' ')"
    start_from_menu "$version"

    # A downgrade is refused and changes nothing.
    before=$(cd "$custom_folder" && find . -type f -exec md5sum {} + | sort)
    status=0
    wine "$older" /S || status=$?
    wineserver -w
    [ "$status" -ne 0 ] || fail "installing $old_version over $version was not refused"
    [ "$(entry DisplayVersion)" = "REG_SZ $version" ] || fail "the refused downgrade changed the record"
    [ "$(cd "$custom_folder" && find . -type f -exec md5sum {} + | sort)" = "$before" ] ||
        fail "the refused downgrade changed the files"

    run_typed "\"$custom\\Uninstall.exe\" /S"
    wineserver -w
    [ ! -e "$custom_folder" ] || fail "left behind in $custom: $(cd "$custom_folder" && find . | head -5 | tr '\n' ' ')"
    [ -z "$(uninstallers)" ] || fail "uninstallers left: $(uninstallers | tr '\n' ' ')"
    ! wine reg query "$uninstall_key" >/dev/null 2>&1 || fail "the uninstall record is left"
    [ -z "$(shortcuts)" ] || fail "the Start-menu entry is left: $(shortcuts)"
fi
echo "PASS"
