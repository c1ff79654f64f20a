# Shared by the benchmark and the start-up profile: the private X server of
# tests/e2e/xvfb_session.sh, plus what a desktop runs beside a program, so a
# start is measured as a user sees it: a session D-Bus, the accessibility bus
# (announced on the root window, as at-spi-bus-launcher does on a desktop)
# and a reparenting window manager (openbox). Source it, then start_desktop.

bench_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$bench_root/tests/e2e/xvfb_session.sh"

DESKTOP_PIDS=()

stop_desktop() {
    local pid
    for pid in "${DESKTOP_PIDS[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    cleanup
}
trap stop_desktop EXIT

# Waits up to 30 s for the root window property $1 to be set.
wait_for_root_property() {
    local tries
    for tries in $(seq 600); do
        xprop -root "$1" 2>/dev/null | grep -q -e '= ' -e 'window id' && return 0
        sleep 0.05
    done
    echo "root window property $1 never appeared" >&2
    return 1
}

start_desktop() {
    start_xvfb
    local bus
    bus=$(dbus-daemon --session --fork --print-address=1 --print-pid=1 2>/dev/null)
    export DBUS_SESSION_BUS_ADDRESS=${bus%%$'\n'*}
    DESKTOP_PIDS+=("${bus##*$'\n'}")
    # The window manager first: it holds a connection to the display, and
    # Xvfb resets (dropping the root window's properties) whenever its last
    # client leaves, as the bus launcher's does once it has set AT_SPI_BUS.
    openbox --sm-disable >/dev/null 2>&1 &
    DESKTOP_PIDS+=($!)
    wait_for_root_property _NET_SUPPORTING_WM_CHECK
    /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
    DESKTOP_PIDS+=($!)
    wait_for_root_property AT_SPI_BUS
    unset NO_AT_BRIDGE QT_LINUX_ACCESSIBILITY_ALWAYS_ON QT_ACCESSIBILITY
}
