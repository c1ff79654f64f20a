#!/usr/bin/env bash
# The real program's accessibility tree, walked over AT-SPI on a private
# D-Bus session: named controls, a cookie chosen by its accessible action, and
# the fortune read back. With "keyboard" as the third argument the walk goes
# the keyboard's way instead (e2e_accessibility_keyboard.sh).
program=$1
walk=${3:-}
source "$(dirname "$0")/xvfb_session.sh"
start_xvfb
here=$(cd "$(dirname "$0")" && pwd)
catalogue="$here/../../src/cookie/fortune_catalogue.cpp"

record_opener

# The session bus listens on a socket file, which the program reaches from
# its own network namespace too (an abstract socket it would not see).
cat >"$WORK_DIR/session.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=$WORK_DIR</listen>
  <standard_session_servicedirs/>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 NO_AT_BRIDGE=0
dbus-run-session --config-file="$WORK_DIR/session.conf" -- bash -c '
    set -euo pipefail
    # The launcher and the accessibility bus it starts share a process group
    # of their own, ended as one: a launcher killed alone leaves its bus
    # running for good.
    setsid /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
    launcher=$!
    sleep 0.5
    "$1" &
    app=$!
    trap "kill -9 $app 2>/dev/null || true; kill -TERM -- -$launcher 2>/dev/null || true; wait || true" EXIT
    /usr/bin/python3 "$2" "$app" "$3" "$4" ${5:+"$5"}
    # The exit screen'"'"'s Exit ends the program.
    for _ in $(seq 50); do kill -0 "$app" 2>/dev/null || exit 0; sleep 0.1; done
    echo "FAIL: the program is still running after Exit" >&2
    exit 1
' walk "$program" "$here/atspi_walk.py" "$catalogue" "$opened" "$walk"
echo "PASS"
