#!/usr/bin/env bash
# The real program under Xvfb and a window manager: a draw and Back never put
# the exit screen on screen; closing the cookie window or the fortune window
# brings it up, on top, active, with the focus on E&xit, and the program runs
# on; closing the exit screen, by its close box, its Exit button, Alt+X or
# Space on the focused E&xit, ends the program.
program=$1
close_window=$2
source "$(dirname "$0")/xvfb_session.sh"
start_xvfb

# Every top-level window the X server creates and maps from now on.
xev -root -event substructure >"$WORK_DIR/xev.log" &
XEV_PID=$!
trap 'kill "$XEV_PID" 2>/dev/null || true; cleanup' EXIT

# Ids of the windows of width $1 that were mapped so far. The window manager
# takes a window into its frame when it is mapped: that reparenting is what
# the root window sees.
mapped_windows_of_width() {
    awk -v width="$1" '
        /^CreateNotify/ { creating = 1; next }
        creating && /window 0x/ {
            match($0, /window 0x[0-9a-f]+/); id = substr($0, RSTART + 7, RLENGTH - 7)
            if (match($0, /width [0-9]+/) && substr($0, RSTART + 6, RLENGTH - 6) == width)
                wanted[id] = 1
            creating = 0; next
        }
        /^MapNotify/ || /^ReparentNotify/ { mapping = 1; next }
        mapping && /event 0x/ {
            match($0, /window 0x[0-9a-f]+/); id = substr($0, RSTART + 7, RLENGTH - 7)
            if (id in wanted) print id
            mapping = 0
        }' "$WORK_DIR/xev.log" | sort -u
}

"$program" &
APP_PID=$!
cookies=$(wait_for_window "$APP_PID" 20 438) || fail "the cookie window did not appear"

# A draw: the first one loads the exit screen, unseen.
click_cookie "$cookies" middle
fortune=$(wait_for_window "$APP_PID" 10 578) || fail "the fortune window did not appear"

# Back: the button's centre lies 442, 346 into the client area.
click_in_client "$fortune" 378 442 346
wait_for_window "$APP_PID" 10 438 >/dev/null || fail "Back did not bring the cookies back"
sleep 0.5
[ -z "$(mapped_windows_of_width 741)" ] || fail "the exit screen came on screen during a draw or Back"
[ -z "$(wait_for_window "$APP_PID" 0 741 || true)" ] || fail "the exit screen is on view after Back"

# The cookie window's close box: the exit screen comes up and stays.
cookies=$(wait_for_window "$APP_PID" 5 438)
"$close_window" "$cookies"
farewell=$(wait_for_window "$APP_PID" 5 741) || fail "the exit screen did not come up"
sleep 1
kill -0 "$APP_PID" 2>/dev/null || fail "closing the cookie window ended the program"
[ -z "$(wait_for_window "$APP_PID" 0 438 || true)" ] || fail "the cookie window is still on view"
xprop -id "$farewell" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE ||
    fail "the exit screen does not ask to stay on top"
# The user closed the window they were in: the exit screen takes over.
wait_active "$farewell" 5 || fail "the exit screen is not the active window"

# The check above would have seen it: now it does.
[ -n "$(mapped_windows_of_width 741)" ] || fail "the exit screen's mapping went unseen"
# Its close box ends the program, and no window is left.
"$close_window" "$farewell"
wait_for_exit "$APP_PID" 5 || fail "closing the exit screen did not end the program"
wait "$APP_PID" || true
APP_PID=

# Leaving from the fortune window: the exit screen is active and Alt+X, sent
# to whatever has the focus, ends the program.
"$program" &
APP_PID=$!
cookies=$(wait_for_window "$APP_PID" 20 438) || fail "the cookie window did not appear"
click_cookie "$cookies" left
fortune=$(wait_for_window "$APP_PID" 10 578) || fail "the fortune window did not appear"
# Closed through the window manager, as a task bar's Close does.
wmctrl -i -c "$fortune"
farewell=$(wait_for_window "$APP_PID" 5 741) || fail "the exit screen did not come up"
wait_active "$farewell" 5 || fail "the exit screen is not active after the fortune window closed"
xdotool key --clearmodifiers alt+x
wait_for_exit "$APP_PID" 5 || fail "Alt+X did not end the program"
APP_PID=

# File > Exit of the cookie window: the focus is on E&xit, so Space clicks it.
"$program" &
APP_PID=$!
cookies=$(wait_for_window "$APP_PID" 20 438) || fail "the cookie window did not appear"
wait_active "$cookies" 5 || fail "the cookie window is not active"
xdotool key --clearmodifiers alt+f
sleep 0.3
xdotool key x
farewell=$(wait_for_window "$APP_PID" 5 741) || fail "File > Exit did not bring up the exit screen"
wait_active "$farewell" 5 || fail "the exit screen is not active after File > Exit"
xdotool key space
wait_for_exit "$APP_PID" 5 || fail "Space did not click E&xit: the focus is elsewhere"
APP_PID=

# Again, ending with a click on the Exit button: it lies 400, 184 into the
# window, 83 x 25.
"$program" &
APP_PID=$!
cookies=$(wait_for_window "$APP_PID" 20 438) || fail "the cookie window did not appear"
"$close_window" "$cookies"
farewell=$(wait_for_window "$APP_PID" 5 741) || fail "the exit screen did not come up"
xdotool mousemove --window "$farewell" 441 196 click 1
wait_for_exit "$APP_PID" 5 || fail "the Exit button did not end the program"
APP_PID=
echo "PASS"
