#!/usr/bin/env bash
# The accessibility walk as on a desktop where a screen reader runs: a window
# manager, the accessibility bus announced on the root window, and the
# screen reader's flag on the session bus, which is all that tells the
# program an assistive technology is there (nothing forces it on). The
# program connects to that bus early in its start; it must still be found.
program=$1
source "$(dirname "$0")/xvfb_session.sh"
start_xvfb
here=$(cd "$(dirname "$0")" && pwd)
catalogue="$here/../../src/cookie/fortune_catalogue.cpp"

record_opener
unset QT_LINUX_ACCESSIBILITY_ALWAYS_ON NO_AT_BRIDGE

dbus-run-session -- bash -c '
    set -euo pipefail
    # The window manager first: it keeps a connection to the display, so
    # Xvfb does not reset (and drop the bus address) when the launcher leaves.
    openbox --sm-disable >/dev/null 2>&1 &
    wm=$!
    /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
    launcher=$!
    # The bus daemon the launcher started goes with it: a launcher killed
    # outright leaves its child running.
    trap "kill -9 \${app:-} \$(pgrep -P $launcher) $launcher $wm 2>/dev/null || true" EXIT
    for _ in $(seq 200); do
        xprop -root AT_SPI_BUS 2>/dev/null | grep -q "= " && break
        sleep 0.05
    done
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
        org.freedesktop.DBus.Properties.Set string:org.a11y.Status \
        string:ScreenReaderEnabled variant:boolean:true >/dev/null
    "$1" &
    app=$!
    /usr/bin/python3 "$2" "$app" "$3" "$4"
    for _ in $(seq 50); do kill -0 "$app" 2>/dev/null || exit 0; sleep 0.1; done
    echo "FAIL: the program is still running after Exit" >&2
    exit 1
' walk "$program" "$here/atspi_walk.py" "$catalogue" "$opened"
echo "PASS"
