# Shared by the end-to-end checks: a private X server with a stacking window
# manager (openbox), and helpers to find the program's windows. Source it; it
# sets DISPLAY and cleans up on exit.

set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/x_server.sh"

start_xvfb() {
    start_x_server "$WORK_DIR"
    start_window_manager
}

# Openbox stacks, decorates and activates windows as a desktop does; the
# checks wait until it manages the screen.
start_window_manager() {
    openbox --sm-disable >"$WORK_DIR/openbox.log" 2>&1 &
    WM_PID=$!
    # Generous: on a loaded machine openbox can take seconds to come up.
    for _ in $(seq 600); do
        wmctrl -m >/dev/null 2>&1 && return 0
        kill -0 "$WM_PID" 2>/dev/null || break
        sleep 0.05
    done
    echo "could not start the window manager on $DISPLAY:" >&2
    cat "$WORK_DIR/openbox.log" "$WORK_DIR/xvfb.log" >&2
    return 1
}

cleanup() {
    [ -n "${APP_PID:-}" ] && kill -9 "$APP_PID" 2>/dev/null || true
    [ -n "${WM_PID:-}" ] && kill "$WM_PID" 2>/dev/null || true
    [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null || true
    [ -n "${WORK_DIR:-}" ] && rm -rf "$WORK_DIR"
}
trap cleanup EXIT

# A private home and runtime directory, so nothing of the user's is touched.
WORK_DIR=$(mktemp -d)
export HOME="$WORK_DIR/home" XDG_CONFIG_HOME="$WORK_DIR/config" XDG_RUNTIME_DIR="$WORK_DIR/run"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM

# Visible windows of the given process whose title is the program's caption.
visible_windows() {
    xdotool search --all --onlyvisible --pid "$1" --name '^Cookiora v1\.75$' 2>/dev/null || true
}

# Waits up to $2 seconds for a visible window of width $3 of process $1;
# prints its id.
wait_for_window() {
    local pid=$1 limit=$2 width=$3 deadline id
    deadline=$(($(date +%s%N) + limit * 1000000000))
    while :; do
        for id in $(visible_windows "$pid"); do
            if xwininfo -id "$id" | grep -q "Width: $width\$"; then
                echo "$id"
                return 0
            fi
        done
        [ "$(date +%s%N)" -lt "$deadline" ] || return 1
        sleep 0.05
    done
}

# Clicks at X,Y of a window's client area, which lies below its menu bar:
# click_in_client WINDOW CLIENT_HEIGHT X Y
click_in_client() {
    local height
    height=$(xwininfo -id "$1" | sed -n 's/.*Height: //p')
    xdotool mousemove --window "$1" "$3" $((height - $2 + $4)) click 1
}

# Clicks the centre of a cookie of the cookie window: left, middle or right.
# The cookies lie 96 down in a frame at 1,40, each 78 high.
click_cookie() {
    local x
    case $2 in
    left) x=$((1 + 40 + 56)) ;;
    middle) x=$((1 + 152 + 63)) ;;
    right) x=$((1 + 279 + 57)) ;;
    esac
    click_in_client "$1" 317 "$x" $((40 + 96 + 39))
}

# The window the window manager has active, as a decimal id like xdotool's.
active_window() {
    printf '%d\n' "$(xprop -root -notype _NET_ACTIVE_WINDOW | sed 's/.*# //; s/,.*//')"
}

# Waits up to $2 seconds until window $1 is the active one.
wait_active() {
    local deadline=$(($(date +%s%N) + $2 * 1000000000))
    until [ "$(active_window)" = "$1" ]; do
        [ "$(date +%s%N)" -lt "$deadline" ] || return 1
        sleep 0.05
    done
}

# True when window $1 lies above window $2 in the window manager's stacking.
stacked_above() {
    local order
    order=$(xprop -root -notype _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/, /\n/g' |
        while read -r id; do printf '%d\n' "$id"; done)
    local upper lower
    upper=$(grep -nx "$1" <<<"$order" | cut -d: -f1)
    lower=$(grep -nx "$2" <<<"$order" | cut -d: -f1)
    [ -n "$upper" ] && [ -n "$lower" ] && [ "$upper" -gt "$lower" ]
}

# Waits up to $2 seconds for process $1 to end.
wait_for_exit() {
    local deadline=$(($(date +%s%N) + $2 * 1000000000))
    while kill -0 "$1" 2>/dev/null; do
        [ "$(date +%s%N)" -lt "$deadline" ] || return 1
        sleep 0.05
    done
}

# A recording opener first on PATH, so no browser starts: each address it is
# given lands as a line in $opened. With "failing" it also complains with the
# address on standard error and fails, as an opener that finds no browser does.
# With "talkative" it repeats the address on standard output, standard error
# and its terminal, as some openers do, and notes in $opened_input where its
# standard input leads.
record_opener() {
    opened="$WORK_DIR/opened.txt"
    mkdir -p "$WORK_DIR/bin"
    cat >"$WORK_DIR/bin/xdg-open" <<SCRIPT
#!/bin/sh
printf '%s\\n' "\$*" >>"$opened"
SCRIPT
    if [ "${1:-}" = talkative ]; then
        opened_input="$WORK_DIR/opened-input.txt"
        cat >>"$WORK_DIR/bin/xdg-open" <<SCRIPT
readlink /proc/self/fd/0 >>"$opened_input"
echo "opening \$*"
echo "opening \$*" >&2
{ echo "opening \$*" >/dev/tty; } 2>/dev/null
SCRIPT
    fi
    if [ "${1:-}" = failing ]; then
        cat >>"$WORK_DIR/bin/xdg-open" <<'SCRIPT'
echo "xdg-open: no method available for opening '$*'" >&2
exit 3
SCRIPT
    fi
    chmod +x "$WORK_DIR/bin/xdg-open"
    export PATH="$WORK_DIR/bin:$PATH"
    unset BROWSER DEFAULT_BROWSER
}

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
