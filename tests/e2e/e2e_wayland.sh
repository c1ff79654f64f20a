#!/usr/bin/env bash
# The program on a Wayland desktop, under a headless weston with XWayland.
# Wayland lets no client keep its window above the others, so on a Wayland
# desktop that runs XWayland the program takes X11, where the exit screen's
# stay-on-top hint works (GNOME's and KDE's window managers honour it):
#  - with the Wayland platform plugin installed and no platform chosen, the
#    windows are X11 windows on XWayland;
#  - a platform the user chooses (QT_QPA_PLATFORM=wayland) is kept;
#  - with no XWayland (no DISPLAY) the program runs natively on Wayland.
# Weston's own X11 window manager offers no stay-on-top state: what it does
# with the exit screen and a window opened after it is recorded, not judged
# (e2e_wayland_gnome.sh judges it under GNOME's mutter, which offers it).
program=$1
source "$(dirname "$0")/xvfb_session.sh"

for tool in weston Xwayland; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (Debian: weston, xwayland)"
done
[ -e /usr/lib/x86_64-linux-gnu/qt6/plugins/platforms/libqwayland-generic.so ] ||
    ls /usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so >/dev/null 2>&1 ||
    fail "Qt's Wayland platform plugin is not installed (Debian: qt6-wayland)"

# XWayland puts its socket beside the other X servers'.
mkdir -p -m 1777 /tmp/.X11-unix 2>/dev/null || true
export WAYLAND_DISPLAY=cookiora-weston XDG_SESSION_TYPE=wayland
weston --backend=headless-backend.so --socket="$WAYLAND_DISPLAY" --xwayland --idle-time=0 \
    --width=1280 --height=1024 >"$WORK_DIR/weston.log" 2>&1 &
WM_PID=$!
for _ in $(seq 200); do
    display=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$WORK_DIR/weston.log")
    [ -n "$display" ] && [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] && break
    kill -0 "$WM_PID" 2>/dev/null || break
    sleep 0.05
done
[ -n "${display:-}" ] || { cat "$WORK_DIR/weston.log" >&2; fail "weston with XWayland did not start"; }
export DISPLAY=$display

# The Qt platform plugins a process has loaded.
platforms_of() {
    grep -o -E 'libq(xcb|wayland-[a-z]+)\.so' "/proc/$1/maps" 2>/dev/null | sort -u | tr '\n' ' '
}

# Waits up to $2 seconds for process $1 to load platform plugin $3.
wait_for_platform() {
    local deadline=$(($(date +%s%N) + $2 * 1000000000))
    until platforms_of "$1" | grep -q "$3"; do
        kill -0 "$1" 2>/dev/null || return 1
        [ "$(date +%s%N)" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}

stop_program() {
    kill -9 "$APP_PID" 2>/dev/null || true
    wait "$APP_PID" 2>/dev/null || true
    APP_PID=
}

# 1. No platform chosen: XWayland.
"$program" &
APP_PID=$!
cookies=$(wait_for_window "$APP_PID" 30 438) ||
    fail "no X11 cookie window on XWayland; the program loaded: $(platforms_of "$APP_PID")"
echo "no platform chosen: $(platforms_of "$APP_PID")"
"$2" "$cookies"
screen=$(wait_for_window "$APP_PID" 20 741) || fail "the exit screen did not come up on XWayland"
# What weston allows: the states its window manager offers, and where the
# exit screen ends up once a window opens after it.
supported=$(xprop -root -notype _NET_SUPPORTED | sed 's/.*= //')
echo "weston's X11 window manager offers: $supported"
echo "the exit screen's state: $(xprop -id "$screen" -notype _NET_WM_STATE | sed 's/.*= *//')"
xmessage -name later -geometry 600x300+300+300 "opened after the exit screen" 2>/dev/null &
later=$!
sleep 2
# The window manager frames each window: the framed windows, top first.
order=$(xwininfo -root -tree | sed -n 's/^        0x[0-9a-f]* "\([^"]*\)".*/\1/p')
echo "X11 stacking, top first:"
echo "$order" | sed 's/^/  /'
if grep -q _NET_WM_STATE_ABOVE <<<"$supported"; then
    [ "$(head -1 <<<"$order")" = "Cookiora v1.75" ] ||
        fail "the window manager offers stay-on-top, yet the exit screen is not on top"
else
    echo "note: weston offers no stay-on-top state; the exit screen's place is the compositor's"
fi
kill "$later" 2>/dev/null || true
stop_program

# 2. The user's choice stands.
QT_QPA_PLATFORM=wayland "$program" &
APP_PID=$!
wait_for_platform "$APP_PID" 30 wayland || fail "QT_QPA_PLATFORM=wayland was not kept"
sleep 1
[ -z "$(visible_windows "$APP_PID")" ] || fail "an X11 window although Wayland was chosen"
echo "QT_QPA_PLATFORM=wayland: $(platforms_of "$APP_PID")"
stop_program

# 3. No XWayland: natively on Wayland, and it keeps running.
env -u DISPLAY "$program" &
APP_PID=$!
wait_for_platform "$APP_PID" 30 wayland || fail "without XWayland the program did not run on Wayland"
sleep 2
kill -0 "$APP_PID" 2>/dev/null || fail "the program ended on Wayland"
echo "no XWayland: $(platforms_of "$APP_PID")"
stop_program
echo "PASS"
