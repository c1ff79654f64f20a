#!/usr/bin/env bash
# The real program's accessibility tree, walked over AT-SPI on a private
# D-Bus session: named controls, a cookie chosen by its accessible action, and
# the fortune read back.
program=$1
source "$(dirname "$0")/xvfb_session.sh"
start_xvfb
here=$(cd "$(dirname "$0")" && pwd)
catalogue="$here/../../src/cookie/fortune_catalogue.cpp"

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 NO_AT_BRIDGE=0
dbus-run-session -- bash -c '
    set -euo pipefail
    /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
    launcher=$!
    sleep 0.5
    "$1" &
    app=$!
    trap "kill -9 $app $launcher 2>/dev/null || true" EXIT
    /usr/bin/python3 "$2" "$app" "$3"
' walk "$program" "$here/atspi_walk.py" "$catalogue"
echo "PASS"
