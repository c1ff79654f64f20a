#!/usr/bin/env bash
# The program on a GNOME Wayland desktop: under a headless mutter with
# XWayland, on a private session bus. With no platform chosen the program
# takes X11, and mutter's X11 window manager honours the stay-on-top hint:
# the exit screen stays above a window opened after it. As a control, the
# same window manager puts a later window above the exit screen once the
# exit screen's stay-on-top state is taken away, so the first finding is the
# hint's doing and not how mutter places new windows.
program=$1
close_window=$2
source "$(dirname "$0")/xvfb_session.sh"

command -v mutter >/dev/null || fail "mutter is not installed (Debian: mutter)"
command -v Xwayland >/dev/null || fail "Xwayland is not installed (Debian: xwayland)"

# A private session bus, for mutter and nothing else of the user's.
mkfifo "$WORK_DIR/bus-address"
dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$WORK_DIR/bus-address" \
    >"$WORK_DIR/dbus.log" 2>&1 &
BUS_PID=$!
# Mutter removes the lock files of its X displays as it ends: it is given the
# time before its runtime folder and bus go.
finish() {
    [ -n "${APP_PID:-}" ] && kill -9 "$APP_PID" 2>/dev/null || true
    if [ -n "${WM_PID:-}" ] && kill "$WM_PID" 2>/dev/null; then
        wait_for_exit "$WM_PID" 5 || kill -9 "$WM_PID" 2>/dev/null || true
        WM_PID=
    fi
    cleanup
    kill "$BUS_PID" 2>/dev/null || true
}
trap finish EXIT
read -r -t 10 DBUS_SESSION_BUS_ADDRESS <"$WORK_DIR/bus-address" ||
    { cat "$WORK_DIR/dbus.log" >&2; fail "the private session bus did not start"; }
export DBUS_SESSION_BUS_ADDRESS

# XWayland puts its socket beside the other X servers'; mutter picks a free
# display number itself (with lock files), and names it in its log.
mkdir -p -m 1777 /tmp/.X11-unix 2>/dev/null || true
export WAYLAND_DISPLAY=cookiora-mutter XDG_SESSION_TYPE=wayland
mutter --wayland --headless --virtual-monitor 1280x1024 --wayland-display="$WAYLAND_DISPLAY" \
    >"$WORK_DIR/mutter.log" 2>&1 &
WM_PID=$!
# XWayland lets in only who holds the cookie mutter writes beside its socket.
display='' XAUTHORITY=''
for _ in $(seq 400); do
    display=$(sed -n 's/.*Using public X11 display \(:[0-9]*\).*/\1/p' "$WORK_DIR/mutter.log")
    auth=("$XDG_RUNTIME_DIR"/.mutter-Xwaylandauth.*)
    [ -e "${auth[0]}" ] && XAUTHORITY=${auth[0]}
    [ -n "$display" ] && [ -n "$XAUTHORITY" ] && [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] && break
    kill -0 "$WM_PID" 2>/dev/null || break
    sleep 0.05
done
if [ -z "$display" ] || [ -z "$XAUTHORITY" ]; then
    cat "$WORK_DIR/mutter.log" >&2
    fail "mutter with XWayland did not start"
fi
export DISPLAY=$display XAUTHORITY
# Mutter manages the X11 screen once it names itself on the root window.
for _ in $(seq 400); do
    xprop -root -notype _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
done
xprop -root -notype _NET_SUPPORTED | grep -q _NET_WM_STATE_ABOVE ||
    { cat "$WORK_DIR/mutter.log" >&2; fail "mutter's X11 window manager did not come up with a stay-on-top state"; }

# Mutter's stacking of the X11 windows, bottom first.
stacking() { xprop -root -notype _NET_CLIENT_LIST_STACKING | sed 's/.*# //'; }

# Opens a small X11 window named $1 and prints its id once mutter manages it.
open_later_window() {
    xmessage -name "$1" -geometry 600x300+300+300 "opened after the exit screen" >/dev/null 2>&1 &
    local id=
    for _ in $(seq 200); do
        id=$(xdotool search --onlyvisible --classname "^$1\$" 2>/dev/null | head -1) || true
        [ -n "$id" ] && stacking | grep -qi "$(printf '0x%x' "$id")\\b" && break
        id=
        sleep 0.05
    done
    [ -n "$id" ] || return 1
    # A moment for mutter to settle the new window's place and focus.
    sleep 0.5
    echo "$id"
}

"$program" &
APP_PID=$!
cookies=$(wait_for_window "$APP_PID" 30 438) || fail "no X11 cookie window on XWayland under mutter"
"$close_window" "$cookies"
screen=$(wait_for_window "$APP_PID" 20 741) || fail "the exit screen did not come up"
xprop -id "$screen" -notype _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE ||
    fail "the exit screen is not in mutter's stay-on-top state"

later=$(open_later_window later) || fail "the later window did not come up"
stacked_above "$screen" "$later" || fail "a window opened after the exit screen covers it (stacking, bottom first: $(stacking))"

# The control: without its stay-on-top state, the exit screen goes under a
# window opened after it.
wmctrl -i -r "$screen" -b remove,above
for _ in $(seq 100); do
    xprop -id "$screen" -notype _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE || break
    sleep 0.05
done
control=$(open_later_window control) || fail "the control window did not come up"
stacked_above "$control" "$screen" ||
    fail "mutter leaves even an ordinary exit screen above a later window; the check above proves nothing (stacking: $(stacking))"
echo "PASS"
