#!/usr/bin/env bash
# The real program under Xvfb with a real settings file: the first start asks
# nothing and leaves an encoded date; a start whose stored date is 20 days old
# asks once, before the cookie window shows, and Yes hands the download page
# to the browser; the next start the same day asks nothing. A settings lock
# that a live process seems to hold does not hold up the first window. The
# superuser started with another user's home writes nothing through that
# user's link.
program=$1
source "$(dirname "$0")/xvfb_session.sh"
start_xvfb

app=$(basename "$program")
store="$XDG_CONFIG_HOME/$app/$app.ini"

record_opener

# The question box: a window of the process titled with the bare program name.
question_windows() {
    xdotool search --all --onlyvisible --pid "$1" --name '^Cookiora$' 2>/dev/null || true
}

# The settings encoding: each code plus 85, written as UTF-8 the way the INI
# file holds it.
encode() {
    local text=$1 out="" i n
    for ((i = 0; i < ${#text}; i++)); do
        printf -v n '%d' "'${text:i:1}"
        n=$((n + 85))
        if ((n < 128)); then
            out+=$(printf '\\x%02x' "$n")
        else
            out+=$(printf '\\x%02x\\x%02x' $((0xC0 | n >> 6)) $((0x80 | (n & 63))))
        fi
    done
    printf '%b' "$out"
}

start_program() {
    "$program" &
    APP_PID=$!
}

stop_program() {
    kill -9 "$APP_PID"
    wait "$APP_PID" 2>/dev/null || true
}

# First start.
start_program
wait_for_window "$APP_PID" 20 438 >/dev/null || fail "the cookie window did not appear"
[ -z "$(question_windows "$APP_PID")" ] || fail "the first start asked"
[ -f "$store" ] || fail "no settings file at $store"
grep -q '^\[Settings\]$' "$store" || fail "the section is not plain"
! grep -qa 'Duration' "$store" || fail "the key is stored as plain text"
! grep -qaE '[0-9]{4}' "$store" || fail "the date is stored as plain text"
stop_program

# A date 20 days old.
old=$(date -d '20 days ago' +%Y-%m-%d)
{
    printf '[Settings]\n%%99%%CA%%C7%%B6%%C9%%BE%%C4%%C3='
    encode "$old"$'\t'"yyyy-MM-dd"
    printf '\n'
} >"$store"
before=$(cat "$store")

start_program
deadline=$(($(date +%s) + 20))
question=""
until [ -n "$question" ]; do
    [ "$(date +%s)" -lt "$deadline" ] || fail "no question after 20 days"
    question=$(question_windows "$APP_PID" | head -n1)
    [ -n "$(visible_windows "$APP_PID")" ] && fail "the cookie window showed before the question"
    sleep 0.05
done
[ -z "$(visible_windows "$APP_PID")" ] || fail "the cookie window is visible during the question"
# Yes is the default button.
xdotool windowfocus --sync "$question" key Return
wait_for_window "$APP_PID" 20 438 >/dev/null || fail "no cookie window after the answer"
[ -z "$(question_windows "$APP_PID")" ] || fail "asked a second time"
for _ in $(seq 100); do
    [ -s "$opened" ] && break
    sleep 0.1
done
grep -q '^http://[^/]*/cookiora/download-cookiora\.html$' "$opened" ||
    fail "the download page was not opened: $(cat "$opened" 2>/dev/null)"
[ "$(cat "$store")" != "$before" ] || fail "today's date was not stored"
stop_program

# The same day again: nothing asked, nothing opened.
start_program
wait_for_window "$APP_PID" 20 438 >/dev/null || fail "the cookie window did not appear"
[ -z "$(question_windows "$APP_PID")" ] || fail "asked again the same day"
[ "$(wc -l <"$opened")" -eq 1 ] || fail "a page was opened again"
stop_program

# The file as an editor may leave it: a byte-order mark, a comment. The date
# still counts, and the answer (No, by Escape) still reaches the disk.
{
    printf '\xef\xbb\xbf# kept by hand\n[Settings]\n%%99%%CA%%C7%%B6%%C9%%BE%%C4%%C3='
    encode "$old"$'\t'"yyyy-MM-dd"
    printf '\n'
} >"$store"
start_program
question=""
for _ in $(seq 400); do
    question=$(question_windows "$APP_PID" | head -n1)
    [ -n "$question" ] && break
    sleep 0.05
done
[ -n "$question" ] || fail "no question after 20 days with a byte-order mark and a comment"
xdotool windowfocus --sync "$question" keydown Escape keyup Escape
wait_for_window "$APP_PID" 20 438 >/dev/null || fail "no cookie window after No"
stop_program
[ ! -e "$store.damaged" ] || fail "a readable file was set aside"
start_program
wait_for_window "$APP_PID" 20 438 >/dev/null || fail "the cookie window did not appear"
[ -z "$(question_windows "$APP_PID")" ] || fail "asked again the same day after a byte-order mark"
[ "$(wc -l <"$opened")" -eq 1 ] || fail "No opened a page"
stop_program

# The store's lock names a live process of the program's name, as after a
# crash once the process id has been reused: the windows come up at once,
# and the date is left unwritten for this run.
mkdir -p "$WORK_DIR/live"
cp "$(command -v sleep)" "$WORK_DIR/live/$app"
"$WORK_DIR/live/$app" 60 &
live=$!
rm -f "$store"
printf '%s\n%s\n%s\n' "$live" "$app" "$(hostname)" >"$store.lock"
lock=$(cat "$store.lock")
started=$(date +%s%N)
start_program
wait_for_window "$APP_PID" 20 438 >/dev/null || fail "a busy settings lock held up the cookie window"
echo "note: first window after $((($(date +%s%N) - started) / 1000000)) ms with a busy settings lock"
[ "$(cat "$store.lock")" = "$lock" ] || fail "the busy lock was changed"
[ ! -e "$store" ] || fail "the store was written while another process held its lock"
stop_program
kill "$live"

if [ "$(id -u)" -eq 0 ] && setpriv --reuid=nobody --regid=nogroup --clear-groups true 2>/dev/null; then
    # Where that user can reach it, unlike the check's private folder.
    others=$(mktemp -d)
    trap 'rm -rf "$others"; cleanup' EXIT
    chmod 755 "$others"
    other="$others/home"
    mkdir "$other"
    chown nobody:nogroup "$other"
    printf 'precious\n' >"$WORK_DIR/victim"
    chmod 600 "$WORK_DIR/victim"
    setpriv --reuid=nobody --regid=nogroup --clear-groups \
        sh -c 'mkdir -p "$1/.config/$2" && ln -s "$3" "$1/.config/$2/$2.ini"' sh "$other" "$app" "$WORK_DIR/victim"
    HOME=$other XDG_CONFIG_HOME= "$program" &
    APP_PID=$!
    wait_for_window "$APP_PID" 20 438 >/dev/null || fail "no cookie window with another user's home"
    stop_program
    [ "$(cat "$WORK_DIR/victim")" = precious ] || fail "the superuser wrote through another user's link"
    [ -L "$other/.config/$app/$app.ini" ] || fail "the other user's link was replaced"
else
    echo "note: not root, or no second user: the row for another user's home is left out" >&2
fi
echo "PASS"
