#!/usr/bin/env bash
# The real program under Xvfb: a second copy is refused while the first runs
# and ends when its message is dismissed; a copy killed with kill -9 does not
# block the next start; of ten copies started together exactly one runs.
program=$1
source "$(dirname "$0")/xvfb_session.sh"
start_xvfb

STARTED=()
trap 'for pid in "${STARTED[@]}"; do kill -9 "$pid" 2>/dev/null || true; done; cleanup' EXIT

start_copy() {
    "$program" 2>/dev/null &
    STARTED+=($!)
}

# The refusal boxes of process $1: titled with the program's name alone.
refusal_boxes() {
    xdotool search --all --onlyvisible --pid "$1" --name '^Cookiora$' 2>/dev/null || true
}

# Waits up to $2 seconds for process $1 to end.
wait_for_end() {
    local pid=$1 deadline=$(($(date +%s) + $2))
    while kill -0 "$pid" 2>/dev/null; do
        [ "$(date +%s)" -lt "$deadline" ] || return 1
        sleep 0.05
    done
}

# Answers every refusal box of the given processes with Enter until each one
# has either ended or shows its cookie window, or $1 seconds have passed;
# prints the ones still running.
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
                # Sent to the box itself: a key that went by the focus could
                # land on a cookie and start a draw.
                xdotool key --window "$box" Return 2>/dev/null || true
            done
        done
        [ "$settled" -eq 0 ] && [ "$(date +%s)" -lt "$deadline" ] || break
        sleep 0.1
    done
    echo "${running[@]}"
}

# A second copy while the first runs: only the message, then it ends.
start_copy
first=$!
cookies=$(wait_for_window "$first" 20 438) || fail "the first copy shows no cookie window"
before=$(xwininfo -id "$cookies" | grep -E 'Absolute|Width|Height|Map State')
start_copy
second=$!
for _ in $(seq 200); do
    [ -n "$(refusal_boxes "$second")" ] && break
    kill -0 "$second" 2>/dev/null || break
    sleep 0.05
done
[ -n "$(refusal_boxes "$second")" ] || fail "the second copy showed no message"
[ -z "$(visible_windows "$second")" ] || fail "the second copy showed a window of its own"
[ -z "$(dismiss_refusals 10 "$second")" ] || fail "the second copy did not end after its message"
kill -0 "$first" 2>/dev/null || fail "the first copy ended"
[ "$(xwininfo -id "$cookies" | grep -E 'Absolute|Width|Height|Map State')" = "$before" ] ||
    fail "the first copy's window changed"

# kill -9 leaves nothing that blocks the next start.
kill -9 "$first"
{ wait "$first"; } 2>/dev/null || true
start_copy
third=$!
wait_for_window "$third" 20 438 >/dev/null || fail "no start after the first copy was killed"
[ -z "$(refusal_boxes "$third")" ] || fail "a start after kill -9 was refused"
kill -9 "$third"
{ wait "$third"; } 2>/dev/null || true

# Ten copies at once: nine are refused, one runs.
copies=()
for _ in $(seq 10); do
    start_copy
    copies+=($!)
done
running=($(dismiss_refusals 30 "${copies[@]}"))
[ ${#running[@]} -eq 1 ] || fail "${#running[@]} of ten copies started together are running"
wait_for_window "${running[0]}" 20 438 >/dev/null || fail "the copy left running shows no cookies"
[ -z "$(refusal_boxes "${running[0]}")" ] || fail "the copy left running shows a refusal"
echo "PASS"
