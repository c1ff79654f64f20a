#!/usr/bin/env bash
# The real program under Xvfb: a second copy is refused while the first runs
# and ends when its message is dismissed, whatever environment either copy
# was started in and whatever another user holds or left behind; a copy killed with
# kill -9 does not block the next start; of ten copies started together
# exactly one runs. No key is ever left held in the X server.
program=$1
closer=$2
here=$(dirname "$0")
source "$here/xvfb_session.sh"
source "$here/x_keys.sh"
start_xvfb

STARTED=()
trap 'for pid in "${STARTED[@]}"; do kill -9 "$pid" 2>/dev/null || true; done; cleanup' EXIT

# start_copy [VAR=VALUE | -u VAR]...: a copy with that environment; its pid
# in $copy.
start_copy() {
    env "$@" "$program" 2>/dev/null &
    copy=$!
    STARTED+=("$copy")
}

end_copy() {
    kill -9 "$1" 2>/dev/null || true
    { wait "$1"; } 2>/dev/null || true
}

# The refusal boxes of process $1: titled with the program's name alone.
refusal_boxes() {
    xdotool search --all --onlyvisible --pid "$1" --name '^Cookiora$' 2>/dev/null || true
}

# Waits up to 10 seconds for a refusal box of process $1; prints it.
wait_for_refusal() {
    local box
    for _ in $(seq 200); do
        box=$(refusal_boxes "$1" | head -n 1)
        [ -n "$box" ] && { echo "$box"; return 0; }
        kill -0 "$1" 2>/dev/null || return 1
        sleep 0.05
    done
    return 1
}

# Waits up to $2 seconds for process $1 to end.
wait_for_end() {
    local pid=$1 deadline=$(($(date +%s) + $2))
    while kill -0 "$pid" 2>/dev/null; do
        [ "$(date +%s)" -lt "$deadline" ] || return 1
        sleep 0.05
    done
}

# Closes every refusal box of the given processes as its close box does
# until each one has either ended or shows its cookie window, or $1 seconds
# have passed; prints the ones still running. No key is sent: a key that
# went by the focus could land on a cookie and start a draw.
dismiss_refusals() {
    local limit=$1 deadline box pid running settled
    shift
    deadline=$(($(date +%s) + limit))
    while :; do
        running=()
        settled=1
        for pid in "$@"; do
            kill -0 "$pid" 2>/dev/null || continue
            running+=("$pid")
            [ -n "$(visible_windows "$pid")" ] || settled=0
            for box in $(refusal_boxes "$pid"); do
                "$closer" "$box" 2>/dev/null || true
            done
        done
        [ "$settled" -eq 0 ] && [ "$(date +%s)" -lt "$deadline" ] || break
        sleep 0.1
    done
    echo "${running[@]}"
}

# A second copy while the first runs: only the message; Enter on it ends the
# copy, and the first copy's window is as it was.
start_copy
first=$copy
cookies=$(wait_for_window "$first" 20 438) || fail "the first copy shows no cookie window"
before=$(xwininfo -id "$cookies" | grep -E 'Absolute|Width|Height|Map State')
start_copy
second=$copy
box=$(wait_for_refusal "$second") || fail "the second copy showed no message"
[ -z "$(visible_windows "$second")" ] || fail "the second copy showed a window of its own"
press_in "$box" Return || fail "the refusal box could not be given the focus"
wait_for_end "$second" 10 || fail "the second copy did not end after Enter on its message"
no_key_held "Enter on the refusal box"
kill -0 "$first" 2>/dev/null || fail "the first copy ended"
[ "$(xwininfo -id "$cookies" | grep -E 'Absolute|Width|Height|Map State')" = "$before" ] ||
    fail "the first copy's window changed"
end_copy "$first"

# The answer depends on the user alone: copies started with and without a
# runtime folder, or with different temp folders, still see each other.
mkdir -p "$WORK_DIR/tmp1" "$WORK_DIR/tmp2"
refused_beside() { # refused_beside "ENV OF FIRST" "ENV OF SECOND" WHAT
    local first second box
    # shellcheck disable=SC2086
    start_copy $1
    first=$copy
    wait_for_window "$first" 20 438 >/dev/null || fail "$3: the first copy shows no cookie window"
    # shellcheck disable=SC2086
    start_copy $2
    second=$copy
    box=$(wait_for_refusal "$second") || fail "$3: the second copy was not refused"
    "$closer" "$box"
    wait_for_end "$second" 10 || fail "$3: the second copy did not end after its message"
    kill -0 "$first" 2>/dev/null || fail "$3: the first copy ended"
    end_copy "$first"
    no_key_held "$3"
}
refused_beside "" "-u XDG_RUNTIME_DIR" "runtime folder, then none"
refused_beside "-u XDG_RUNTIME_DIR" "" "no runtime folder, then one"
refused_beside "-u XDG_RUNTIME_DIR TMPDIR=$WORK_DIR/tmp1" "-u XDG_RUNTIME_DIR TMPDIR=$WORK_DIR/tmp2" \
    "two temp folders"
mkdir -p "$WORK_DIR/elsewhere"
refused_beside "" "HOME=$WORK_DIR/elsewhere XDG_CONFIG_HOME=$WORK_DIR/elsewhere/config" \
    "another home folder, as from su -m"

# Another user's lock file in the shared temp folder, another user holding
# every socket name the program once used, and another user's folder where a
# user without a home of their own keeps the lock stop neither this user's
# program nor its guard, and cost the second start nothing.
if setpriv --reuid=nobody --regid=nogroup --clear-groups true 2>/dev/null; then
    shared="$WORK_DIR/shared-tmp"
    mkdir -p "$shared" && chmod 1777 "$shared"
    touch "$shared/cookiora-$(id -u).lock"
    chown nobody:nogroup "$shared/cookiora-$(id -u).lock"
    # shellcheck disable=SC2086
    ${E2E_ENTER_NETWORK:-} setpriv --reuid=nobody --regid=nogroup --clear-groups /usr/bin/python3 -c '
import socket, sys, time
held = []
for name in ["cookiora-" + sys.argv[1]] + ["cookiora-%s-%d" % (sys.argv[1], i) for i in range(1, 8)]:
    s = socket.socket(socket.AF_UNIX)
    s.bind("\0" + name)
    s.listen()
    held.append(s)
print("ready", flush=True)
time.sleep(600)
' "$(id -u)" >"$WORK_DIR/squatter" &
    STARTED+=($!)
    squatter=$!
    for _ in $(seq 100); do grep -q ready "$WORK_DIR/squatter" && break; sleep 0.05; done
    grep -q ready "$WORK_DIR/squatter" || fail "the other user could not take the name"
    own_temp="/tmp/cookiora-$(id -u)"
    if [ ! -e "$own_temp" ]; then
        setpriv --reuid=nobody --regid=nogroup --clear-groups mkdir -m 777 "$own_temp"
        trap 'rm -rf "$own_temp"; for pid in "${STARTED[@]}"; do kill -9 "$pid" 2>/dev/null || true; done; cleanup' EXIT
    fi
    refused_beside "-u XDG_RUNTIME_DIR TMPDIR=$shared" "-u XDG_RUNTIME_DIR TMPDIR=$shared" \
        "another user's lock file and lock name"
    end_copy "$squatter"
else
    echo "note: no second user to be had here; the row for another user's leftovers is left out" >&2
fi

# kill -9 leaves nothing that blocks the next start.
start_copy
first=$copy
wait_for_window "$first" 20 438 >/dev/null || fail "no first copy"
end_copy "$first"
start_copy
third=$copy
wait_for_window "$third" 20 438 >/dev/null || fail "no start after the first copy was killed"
[ -z "$(refusal_boxes "$third")" ] || fail "a start after kill -9 was refused"
end_copy "$third"

# Ten copies at once: nine are refused, one runs.
copies=()
for _ in $(seq 10); do
    start_copy
    copies+=("$copy")
done
running=($(dismiss_refusals 30 "${copies[@]}"))
[ ${#running[@]} -eq 1 ] || fail "${#running[@]} of ten copies started together are running"
wait_for_window "${running[0]}" 20 438 >/dev/null || fail "the copy left running shows no cookies"
[ -z "$(refusal_boxes "${running[0]}")" ] || fail "the copy left running shows a refusal"
no_key_held "ten copies at once"
echo "PASS"
