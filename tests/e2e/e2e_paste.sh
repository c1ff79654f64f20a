#!/usr/bin/env bash
# The real program under Xvfb with nothing on the clipboard, as after login:
# on the exit screen Shift+Tab moves the focus into the hidden message box,
# and pasting there with Ctrl+V or Shift+Insert inserts nothing and leaves
# the program running. No key stays held afterwards.
program=$1
close_window=$2
here=$(dirname "$0")
source "$here/xvfb_session.sh"
source "$here/x_keys.sh"
start_xvfb

# A fresh X server: no program owns the clipboard or the primary selection.
"$program" 2>"$WORK_DIR/stderr" &
APP_PID=$!
cookies=$(wait_for_window "$APP_PID" 20 438) ||
    fail "the cookie window did not appear: $(tail -n 5 "$WORK_DIR/stderr")"
"$close_window" "$cookies"
screen=$(wait_for_window "$APP_PID" 10 741) || fail "the exit screen did not appear"
xdotool windowfocus --sync "$screen" || fail "the exit screen could not be given the focus"
sleep 0.3
for keys in shift+Tab ctrl+v shift+Insert ctrl+v; do
    xdotool keydown "$keys" keyup "$keys"
    sleep 0.3
    kill -0 "$APP_PID" 2>/dev/null || fail "the program died at $keys: $(tail -n 5 "$WORK_DIR/stderr")"
done
no_key_held "pasting"
[ -n "$(wait_for_window "$APP_PID" 0 741 || true)" ] || fail "the exit screen is gone"
echo "PASS"
