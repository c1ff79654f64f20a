#!/usr/bin/env bash
# The real program under Xvfb and a window manager: with the exit screen up
# (it is kept on top), a second copy's refusal comes up above it, active, and
# Enter dismisses it and ends that copy; the running copy's exit screen stays
# as it was.
program=$1
close_window=$2
here=$(dirname "$0")
source "$here/xvfb_session.sh"
source "$here/x_keys.sh"
start_xvfb

SECOND_PID=
trap '[ -n "$SECOND_PID" ] && kill -9 "$SECOND_PID" 2>/dev/null; cleanup' EXIT

"$program" 2>/dev/null &
APP_PID=$!
cookies=$(wait_for_window "$APP_PID" 20 438) || fail "the cookie window did not appear"
"$close_window" "$cookies"
farewell=$(wait_for_window "$APP_PID" 5 741) || fail "the exit screen did not come up"
wait_active "$farewell" 5 || fail "the exit screen is not active"

"$program" 2>/dev/null &
SECOND_PID=$!
box=
for _ in $(seq 200); do
    box=$(xdotool search --all --onlyvisible --pid "$SECOND_PID" --name '^Cookiora$' 2>/dev/null |
        head -n 1 || true)
    [ -n "$box" ] && break
    kill -0 "$SECOND_PID" 2>/dev/null || fail "the second copy ended without a refusal"
    sleep 0.05
done
[ -n "$box" ] || fail "the second copy showed no refusal"
stacked_above "$box" "$farewell" || fail "the refusal lies under the exit screen"
wait_active "$box" 5 || fail "the refusal is not the active window"
# Still above once everything has settled.
sleep 0.5
stacked_above "$box" "$farewell" || fail "the refusal went under the exit screen"
xdotool keydown Return keyup Return
wait_for_exit "$SECOND_PID" 10 || fail "Enter did not dismiss the refusal"
SECOND_PID=
no_key_held "Enter on the refusal"
kill -0 "$APP_PID" 2>/dev/null || fail "the running copy ended"
[ "$(xwininfo -id "$farewell" | sed -n 's/.*Map State: //p')" = IsViewable ] ||
    fail "the exit screen is no longer shown"
echo "PASS"
