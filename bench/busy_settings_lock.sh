#!/usr/bin/env bash
# Time from start to the cookie window on screen (Xvfb, openbox), with the
# settings file's lock free and with it naming a live process of the
# program's name (as after a crash, once the process id was reused), in
# turns. Also how long a second copy takes to show its refusal, with and
# without another user holding every socket name older versions used.
# Usage: bench/busy_settings_lock.sh path/to/cookiora [runs]   (as root for
# the squatter rows; runs in a network namespace of its own)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [ -z "${E2E_ENTER_NETWORK+set}" ]; then
    exec bash "$root/tests/e2e/own_network.sh" "$0" "$(realpath "$1")" "${2:-3}"
fi
program=$1
runs=$2
source "$root/tests/e2e/xvfb_session.sh"
start_xvfb
app=$(basename "$program")
store="$XDG_CONFIG_HOME/$app/$app.ini"
mkdir -p "$(dirname "$store")" "$WORK_DIR/live"
cp "$(command -v sleep)" "$WORK_DIR/live/$app"
"$WORK_DIR/live/$app" 600 &
live=$!
trap 'kill "$live" 2>/dev/null || true; cleanup' EXIT

ms_since() { echo $((($(date +%s%N) - $1) / 1000000)); }

for _ in $(seq "$runs"); do
    for lock in free busy; do
        rm -f "$store" "$store.lock"
        [ "$lock" = free ] || printf '%s\n%s\n%s\n' "$live" "$app" "$(hostname)" >"$store.lock"
        started=$(date +%s%N)
        "$program" 2>/dev/null &
        APP_PID=$!
        wait_for_window "$APP_PID" 60 438 >/dev/null || fail "no cookie window"
        echo "first window, lock $lock: $(ms_since "$started") ms"
        kill -9 "$APP_PID"
        wait "$APP_PID" 2>/dev/null || true
    done
done

refusal() {
    local started box="" second
    started=$(date +%s%N)
    "$program" 2>/dev/null &
    second=$!
    for _ in $(seq 1000); do
        box=$(xdotool search --all --onlyvisible --pid "$second" --name '^Cookiora$' 2>/dev/null |
            head -n 1 || true)
        [ -n "$box" ] && break
        sleep 0.01
    done
    [ -n "$box" ] || fail "$1: the second copy was not refused"
    echo "refusal, $1: $(ms_since "$started") ms"
    kill -9 "$second"
    wait "$second" 2>/dev/null || true
}
"$program" 2>/dev/null &
APP_PID=$!
wait_for_window "$APP_PID" 60 438 >/dev/null || fail "no cookie window"
for _ in $(seq "$runs"); do refusal "no squatter"; done
if [ "$(id -u)" -eq 0 ]; then
    # shellcheck disable=SC2086
    ${E2E_ENTER_NETWORK:-} setpriv --reuid=nobody --regid=nogroup --clear-groups \
        /usr/bin/python3 -c '
import socket, sys, time
held = []
for name in ["cookiora-0"] + ["cookiora-0-%d" % i for i in range(1, 8)]:
    s = socket.socket(socket.AF_UNIX)
    s.bind("\0" + name)
    held.append(s)
time.sleep(600)' &
    squatter=$!
    sleep 0.5
    for _ in $(seq "$runs"); do refusal "every old name squatted by nobody"; done
    kill "$squatter"
fi
