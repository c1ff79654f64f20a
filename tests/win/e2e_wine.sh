#!/usr/bin/env bash
# The real cookiora.exe under Wine on a private X server, run from the
# unpacked zip (so the zip holds all it needs): the cookie window appears and
# the registry holds the encoded "Duration"; a menu entry's URL reaches the
# desktop's opener through ShellExecuteA; a second copy is refused; a cookie
# click shows a catalogue fortune about four seconds later; a killed copy
# blocks nothing; closing the cookie window brings up the exit screen,
# topmost, in front of a window opened later and behind a second copy's
# refusal, which Enter dismisses; closing the exit screen ends the program.
#   e2e_wine.sh PROGRAM_FOLDER WIN_PROBE_EXE CATALOGUE_SOURCE [SHOT_FOLDER]
# Uses WINEPREFIX when set (an initialised prefix), else makes its own.
set -euo pipefail
app_dir=$(cd "$1" && pwd) probe_exe=$2 catalogue=$3 shots=${4:-}
help_host=${COOKIORA_HELP_SITE_HOST:-help.zorvane.example}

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
    [ -z "$shots" ] || import -display "$DISPLAY" -window root "$shots/failure.png" 2>/dev/null || true
    exit 1
}

export WINEDEBUG=-all
if [ -z "${WINEPREFIX:-}" ]; then
    export WINEPREFIX="$WORK_DIR/wine"
    wineboot -i >/dev/null 2>&1
fi
# Qt settings of the Linux side never reach the Windows program.
unset QT_QPA_PLATFORM WINEQT_QPA_PLATFORM WINEPATH BROWSER

source "$(dirname "$0")/../e2e/x_server.sh"
start_x_server "$WORK_DIR" || fail "could not start Xvfb"

# Wine's browser launcher hands URLs to xdg-open from PATH: record them.
mkdir -p "$WORK_DIR/bin"
opened="$WORK_DIR/opened.txt"
printf '#!/bin/sh\nprintf "%%s\\n" "$*" >>"%s"\n' "$opened" >"$WORK_DIR/bin/xdg-open"
chmod +x "$WORK_DIR/bin/xdg-open"
export PATH="$WORK_DIR/bin:$PATH"

probe() { wine "$probe_exe" "$@" 2>/dev/null | tr -d '\r'; }
start_copy() {
    wine "$app_dir/cookiora.exe" >/dev/null 2>&1 &
    STARTED+=($!)
}
# Waits up to $1 seconds for a visible window titled $2 with a client area
# $3 wide (any width when empty); prints "handle exstyle x y width height".
wait_for_window() {
    local deadline=$(($(date +%s) + $1)) line
    while :; do
        line=$(probe windows | awk -v t="$2" -v w="$3" \
            '{ title = $7; for (i = 8; i <= NF; i++) title = title " " $i } title == t && (w == "" || $5 == w) { print $1, $2, $3, $4, $5, $6; exit }')
        [ -n "$line" ] && { echo "$line"; return 0; }
        [ "$(date +%s)" -lt "$deadline" ] || return 1
        sleep 0.2
    done
}
wait_for_end() {
    local deadline=$(($(date +%s) + $2))
    while kill -0 "$1" 2>/dev/null; do
        [ "$(date +%s)" -lt "$deadline" ] || return 1
        sleep 0.2
    done
}
# Clicks at X,Y of a window's client area: click_at "handle exstyle x y w h" X Y
click_at() {
    read -r _ _ x y _ _ <<<"$1"
    xdotool mousemove $((x + $2)) $((y + $3)) click 1
}
shot() {
    [ -z "$shots" ] && return 0
    read -r _ _ x y w h <<<"$2"
    import -window root "$WORK_DIR/shot.png"
    convert "$WORK_DIR/shot.png" -crop "${w}x${h}+${x}+${y}" +repage "$shots/$1.png"
}

# A GUI program (no console window) that carries the program icon.
x86_64-w64-mingw32-objdump -p "$app_dir/cookiora.exe" | grep -E '^Subsystem\s+0+2\s' >/dev/null ||
    fail "cookiora.exe is not a GUI program"
icons=$(probe icons "$(winepath -w "$app_dir/cookiora.exe" 2>/dev/null)")
[ "${icons:-0}" -ge 1 ] || fail "cookiora.exe carries no icon"

# First start: the cookie window, and the reminder's date in the registry.
start_copy
first=${STARTED[-1]}
cookies=$(wait_for_window 90 "Cookiora v1.75" 438) || fail "the cookie window did not appear"
shot cookie-window "$cookies"
values=$(probe values 'Software\cookiora\Settings')
echo "registry: $values"
read -r type name data <<<"$values"
[ "$type" = 1 ] || fail "the setting is not a string value (type $type)"
[ "$name" = 99CAC7B6C9BEC4C3 ] || fail "Duration is stored as $name"
date_text=$(python3 -c 'import sys; print(bytes(b - 85 for b in bytes.fromhex(sys.argv[1])[:-1]).decode("latin-1"))' "$data")
echo "stored value decodes to: $date_text"
[[ "$date_text" == *"$(date +%Y)"* ]] || fail "the stored value holds no date of this year"

# "&Donate" on the menu bar by its access key reaches the opener.
click_at "$cookies" 5 150
xdotool key alt+d
for _ in $(seq 150); do [ -s "$opened" ] && break; sleep 0.2; done
[ "$(cat "$opened" 2>/dev/null)" = "http://$help_host/donate.html" ] ||
    fail "the opener got '$(cat "$opened" 2>/dev/null)'"

# A second copy shows its refusal and ends when it is dismissed.
start_copy
second=${STARTED[-1]}
box=$(wait_for_window 60 "Cookiora" "") || fail "the second copy showed no refusal"
sleep 0.5
read -r _ _ bx by bw bh <<<"$box"
import -window root "$WORK_DIR/screen.png"
convert "$WORK_DIR/screen.png" -crop "${bw}x${bh}+${bx}+${by}" +repage -scale 300% \
    -colorspace Gray "$WORK_DIR/box.png"
box_text=$(tesseract "$WORK_DIR/box.png" - 2>/dev/null | tr '\n' ' ')
echo "refusal reads: $box_text"
[[ "$box_text" == *"Application is already running"* ]] || fail "the refusal does not say so"
probe close "${box%% *}"
wait_for_end "$second" 30 || fail "the second copy did not end"
kill -0 "$first" || fail "the first copy ended"

# A cookie click: the fortune window about four seconds later, with a
# fortune of the catalogue.
click_at "$cookies" 216 194
clicked=$(date +%s%N)
fortune=$(wait_for_window 30 "Cookiora v1.75" 578) || fail "the fortune window did not appear"
elapsed_ms=$((($(date +%s%N) - clicked) / 1000000))
echo "fortune window after $elapsed_ms ms"
[ "$elapsed_ms" -ge 3800 ] || fail "the fortune window came after only $elapsed_ms ms"
sleep 0.5
read -r _ _ fx fy _ _ <<<"$fortune"
# The fortune label: 16, 59 below the menu bar (19), 545 x 65.
import -window root "$WORK_DIR/screen.png"
convert "$WORK_DIR/screen.png" -crop "545x65+$((fx + 16))+$((fy + 19 + 40 + 200))" +repage \
    -scale 300% -colorspace Gray "$WORK_DIR/fortune.png"
shot fortune-window "$fortune"
read_text=$(tesseract "$WORK_DIR/fortune.png" - 2>/dev/null | tr '\n' ' ')
echo "fortune reads: $read_text"
python3 - "$catalogue" "$read_text" <<'PY' || fail "the fortune shown is not one of the catalogue"
import difflib, re, sys
source, seen = open(sys.argv[1], encoding="utf-8").read(), " ".join(sys.argv[2].split())
table = source[source.index("catalogue = {"):]
fortunes = [" ".join(f.split()) for f in re.findall(r'^\s*"((?:[^"\\]|\\.)*)",?\s*$', table[:table.index("};")], re.M)]
best = max(fortunes, key=lambda f: difflib.SequenceMatcher(None, f, seen).ratio())
ratio = difflib.SequenceMatcher(None, best, seen).ratio()
print(f"closest of {len(fortunes)} fortunes ({ratio:.2f}): {best}")
sys.exit(0 if len(fortunes) >= 150 and ratio >= 0.85 else 1)
PY

# A copy killed outright leaves nothing that blocks the next start.
kill -9 "$first"
wait "$first" 2>/dev/null || true
start_copy
third=${STARTED[-1]}
cookies=$(wait_for_window 90 "Cookiora v1.75" 438) || fail "the start after a killed copy was refused"

# Closing the cookie window brings up the exit screen, topmost; closing that
# ends the program.
probe close "${cookies%% *}"
exit_screen=$(wait_for_window 30 "Cookiora v1.75" 741) || fail "the exit screen did not appear"
shot exit-screen "$exit_screen"
read -r handle exstyle _ <<<"$exit_screen"
(( 0x$exstyle & 0x8 )) || fail "the exit screen is not topmost (extended style $exstyle)"
# Another program's window opened later (as a browser would be) stays
# behind it: windows are listed from the front.
wine notepad >/dev/null 2>&1 &
STARTED+=($!)
other=$(wait_for_window 60 "Untitled - Notepad" "") || fail "Notepad did not start"
order=$(probe windows | awk -v a="$handle" -v b="${other%% *}" '$1 == a { print "exit screen" } $1 == b { print "other" }' | head -n 1)
[ "$order" = "exit screen" ] || fail "a window opened later covers the exit screen"
kill -9 "${STARTED[-1]}"
wait "${STARTED[-1]}" 2>/dev/null || true
# A second copy started now: its refusal comes up in front of the exit
# screen, and Enter dismisses it.
start_copy
refused=${STARTED[-1]}
box=$(wait_for_window 60 "Cookiora" "") || fail "the copy started beside the exit screen showed no refusal"
sleep 0.5
order=$(probe windows | awk -v a="$handle" -v b="${box%% *}" '$1 == a { print "exit screen" } $1 == b { print "refusal" }' | head -n 1)
[ "$order" = "refusal" ] || fail "the refusal lies behind the exit screen"
shot refusal-over-exit-screen "$box"
[ "$(probe foreground)" = "${box%% *}" ] || fail "the refusal is not the window the user works in"
# With no window manager the X server sends keys to the window under the
# pointer: put it over the box, as a desktop would give the box the focus.
read -r _ _ bx by bw bh <<<"$box"
xdotool mousemove $((bx + bw / 2)) $((by + bh / 2))
xdotool key Return
wait_for_end "$refused" 30 || fail "Enter did not dismiss the refusal"
kill -0 "$third" || fail "the running copy ended with the refusal"
probe close "$handle"
wait_for_end "$third" 30 || fail "closing the exit screen did not end the program"
echo "PASS"
