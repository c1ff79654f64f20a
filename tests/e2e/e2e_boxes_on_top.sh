#!/usr/bin/env bash
# The real program under Xvfb and a window manager: every box the exit screen
# raises is owned by it, stacked above it (though it is kept on top) and
# active, and Enter or Escape dismisses it, giving the activation back. The
# about box is owned by the window whose menu opened it: minimised, it goes
# with that window and comes back with it.
program=$1
close_window=$2
source "$(dirname "$0")/xvfb_session.sh"
start_xvfb

record_opener failing

# The message boxes of the program: titled with its name alone.
boxes() {
    xdotool search --all --onlyvisible --pid "$APP_PID" --name '^Cookiora$' 2>/dev/null || true
}

# Waits for one box over window $1, checks it, and dismisses it with key $2.
box_over() {
    local owner=$1 key=$2 what=$3 box=
    for _ in $(seq 100); do
        box=$(boxes)
        [ -n "$box" ] && break
        sleep 0.05
    done
    [ -n "$box" ] || fail "$what: no box came up"
    [ "$(wc -w <<<"$box")" -eq 1 ] || fail "$what: more than one box"
    xprop -id "$box" WM_TRANSIENT_FOR | grep -qi "$(printf '0x%x' "$owner")\$" ||
        fail "$what: the box is not owned by its window"
    wait_active "$box" 5 || fail "$what: the box is not the active window"
    stacked_above "$box" "$owner" || fail "$what: the box lies under its window"
    xdotool key "$key"
    for _ in $(seq 100); do
        [ -z "$(boxes)" ] && break
        sleep 0.05
    done
    [ -z "$(boxes)" ] || fail "$what: $key did not dismiss the box"
    wait_active "$owner" 5 || fail "$what: the activation did not come back"
}

# Clicks into a refer-a-friend field (by the centre of its design rectangle
# in the window) and types the text, replacing what it holds.
fill() {
    xdotool mousemove --window "$farewell" "$1" "$2" click 1
    xdotool key ctrl+a BackSpace
    [ -z "$3" ] || xdotool type --delay 10 "$3"
}
submit() { xdotool mousemove --window "$farewell" 248 297 click 1; }

"$program" 2>"$WORK_DIR/stderr" &
APP_PID=$!
cookies=$(wait_for_window "$APP_PID" 20 438) || fail "the cookie window did not appear"
"$close_window" "$cookies"
farewell=$(wait_for_window "$APP_PID" 5 741) || fail "the exit screen did not come up"
wait_active "$farewell" 5 || fail "the exit screen is not active"

# Untouched fields: the two prompts hold no "@".
submit
box_over "$farewell" Return "proper address"
# A typed space in an e-mail field.
xdotool mousemove --window "$farewell" 360 249 click 1
xdotool key space
box_over "$farewell" Escape "space in an address"
fill 360 249 'ann@x.org'
fill 360 273 'ann@x.org'
submit
box_over "$farewell" Escape "same address twice"
fill 360 273 'bob@y.org'
submit
box_over "$farewell" Return "no name"
fill 126 249 'Ann'
submit
box_over "$farewell" Escape "no friend's name"
fill 126 273 'Bob'
submit
for _ in $(seq 100); do
    [ -s "$opened" ] && break
    sleep 0.05
done
[ -s "$opened" ] || fail "a complete referral opened nothing"
[ -z "$(boxes)" ] || fail "a complete referral raised a box"
# What the user typed is in the address, and in no log: neither Qt's nor the
# opener's complaint reaches standard error.
grep -q 'bob' "$opened" || fail "the referral did not carry the friend's address"
sleep 0.5
grep -q 'bob' "$WORK_DIR/stderr" && fail "the user's text was written to standard error"
kill -0 "$APP_PID" || fail "the program ended"
kill -9 "$APP_PID"
wait "$APP_PID" 2>/dev/null || true
APP_PID=

# The about box, from the cookie window's Help menu.
"$program" &
APP_PID=$!
cookies=$(wait_for_window "$APP_PID" 20 438) || fail "the cookie window did not appear"
wait_active "$cookies" 5 || fail "the cookie window is not active"
xdotool key --clearmodifiers alt+h
sleep 0.3
xdotool key a
about=$(wait_for_window "$APP_PID" 5 401) || fail "the about box did not come up"
xprop -id "$about" WM_TRANSIENT_FOR | grep -qi "$(printf '0x%x' "$cookies")\$" ||
    fail "the about box is not owned by the cookie window"
xprop -id "$about" _NET_WM_ALLOWED_ACTIONS | grep -q _NET_WM_ACTION_MAXIMIZE &&
    fail "the about box offers to maximise"
wait_active "$about" 5 || fail "the about box is not active"
stacked_above "$about" "$cookies" || fail "the about box lies under the cookie window"

# Minimised, the box takes its owner along; both come back together.
iconic() { xprop -id "$1" WM_STATE | grep -q 'window state: Iconic'; }
xdotool windowminimize "$about"
sleep 0.5
iconic "$about" || fail "the about box did not minimise"
iconic "$cookies" || fail "the minimised about box left its owner on view, locked"
xdotool windowactivate "$cookies" 2>/dev/null || true
sleep 0.5
iconic "$about" && fail "the about box stayed hidden when its owner came back"
wait_active "$about" 5 || fail "the about box is not active again"
xdotool key Escape
for _ in $(seq 100); do
    [ -z "$(wait_for_window "$APP_PID" 0 401 || true)" ] && break
    sleep 0.05
done
[ -z "$(wait_for_window "$APP_PID" 0 401 || true)" ] || fail "Escape did not close the about box"
wait_active "$cookies" 5 || fail "the cookie window is not active after the about box"
echo "PASS"
