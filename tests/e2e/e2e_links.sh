#!/usr/bin/env bash
# The real program hands the exact page address to the desktop's opener:
# a recording xdg-open stands first on PATH. The links are reached with Tab
# and opened with Enter or Space; Check1 answers a click wherever the hand
# shows; the windows carry the class their desktop entry names. An opener that
# repeats the address on its output reaches neither the program's output nor
# its input.
program=$1
close_window=$2
maker_host=${COOKIORA_MAKER_SITE_HOST:?} help_host=${COOKIORA_HELP_SITE_HOST:?}
source "$(dirname "$0")/xvfb_session.sh"
start_xvfb

record_opener talkative

# Input from a file, as a terminal would give it, and the output kept.
"$program" <"$0" >"$WORK_DIR/stdout" 2>"$WORK_DIR/stderr" &
APP_PID=$!
cookies=$(wait_for_window "$APP_PID" 20 438) || fail "the cookie window did not appear"

# Wait until the opener has been called $1 times; print the last address.
wait_opened() {
    for _ in $(seq 100); do
        [ "$(wc -l <"$opened" 2>/dev/null || echo 0)" -ge "$1" ] && { tail -n 1 "$opened"; return 0; }
        sleep 0.05
    done
    fail "the opener was not called"
}

# The caption at the top: the discussion board's home page, no trailing slash.
click_in_client "$cookies" 317 220 23
[ "$(wait_opened 1)" = "http://$maker_host" ] || fail "caption opened $(tail -n 1 "$opened")"

# "&Donate" on the menu bar, chosen with its access key.
xdotool windowfocus --sync "$cookies" 2>/dev/null || true
xdotool key --window "$cookies" alt+d
[ "$(wait_opened 2)" = "http://$help_host/donate.html" ] ||
    fail "Donate opened $(tail -n 1 "$opened")"

# The window class that ties the windows to the menu entry.
desktop_file="$(dirname "$0")/../../packaging/org.cookiora.Cookiora.desktop"
wm_class=$(sed -n 's/^StartupWMClass=//p' "$desktop_file")
[ -n "$wm_class" ] || fail "the desktop entry names no window class"
xprop -id "$cookies" WM_CLASS | grep -q ", \"$wm_class\"\$" ||
    fail "window class $(xprop -id "$cookies" WM_CLASS) is not the entry's $wm_class"

# The about box's links, from the keyboard: OK has the focus, Tab goes on to
# the first link and Enter opens it; Tab, Space opens the second; Escape then
# still closes the box.
xdotool key --clearmodifiers alt+h
sleep 0.3
xdotool key a
about=$(wait_for_window "$APP_PID" 5 401) || fail "the about box did not come up"
wait_active "$about" 5 || fail "the about box is not active"
xdotool key Tab Return
[ "$(wait_opened 3)" = "http://$maker_host" ] || fail "Enter on the first link opened $(tail -n 1 "$opened")"
xdotool key Tab space
[ "$(wait_opened 4)" = "http://$help_host/fully-branded.html" ] ||
    fail "Space on the second link opened $(tail -n 1 "$opened")"
sleep 0.3
[ "$(wc -l <"$opened")" -eq 4 ] || fail "a key opened a page more than once"
xdotool key Escape
for _ in $(seq 100); do
    [ -z "$(wait_for_window "$APP_PID" 0 401 || true)" ] && break
    sleep 0.05
done
[ -z "$(wait_for_window "$APP_PID" 0 401 || true)" ] || fail "Escape did not close the about box"

# Check1 on the exit screen, clicked near the right end of its 479 pixels,
# far from its box and caption.
"$close_window" "$cookies"
farewell=$(wait_for_window "$APP_PID" 5 741) || fail "the exit screen did not come up"
xdotool mousemove --window "$farewell" 472 154 click 1
[ "$(wait_opened 5)" = "http://$maker_host" ] || fail "Check1 opened $(tail -n 1 "$opened")"

kill -0 "$APP_PID" || fail "the program ended"
sleep 0.3
! grep -l opening "$WORK_DIR/stdout" "$WORK_DIR/stderr" ||
    fail "the opener's words reached the program's output: $(grep -h opening "$WORK_DIR/stdout" "$WORK_DIR/stderr" | head -n 2)"
[ "$(sort -u "$opened_input")" = /dev/null ] ||
    fail "the opener was handed the program's input: $(sort -u "$opened_input" | tr '\n' ' ')"
echo "PASS"
