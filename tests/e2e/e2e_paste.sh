#!/usr/bin/env bash
# The real program under Xvfb with nothing on the clipboard, as after login:
# on the exit screen Shift+Tab twice moves the focus, past the catalogue
# link, into the hidden message box,
# and pasting there with Ctrl+V or Shift+Insert inserts nothing and leaves
# the program running. Then a megabyte on the real clipboard, pasted into
# "Your Name" after a typed word: the word stays, the paste goes in as far as
# a referral can carry it, and a notice says the rest was left out. No key
# stays held afterwards.
program=$1
close_window=$2
here=$(dirname "$0")
source "$here/xvfb_session.sh"
source "$here/x_keys.sh"
start_xvfb

# A fresh X server: no program owns the clipboard or the primary selection.
"$program" 2>"$WORK_DIR/stderr" &
APP_PID=$!
cookies=$(wait_for_window "$APP_PID" 20 438) ||
    fail "the cookie window did not appear: $(tail -n 5 "$WORK_DIR/stderr")"
"$close_window" "$cookies"
screen=$(wait_for_window "$APP_PID" 10 741) || fail "the exit screen did not appear"
xdotool windowfocus --sync "$screen" || fail "the exit screen could not be given the focus"
sleep 0.3
for keys in shift+Tab shift+Tab ctrl+v shift+Insert ctrl+v; do
    xdotool keydown "$keys" keyup "$keys"
    sleep 0.3
    kill -0 "$APP_PID" 2>/dev/null || fail "the program died at $keys: $(tail -n 5 "$WORK_DIR/stderr")"
done
no_key_held "pasting"
[ -n "$(wait_for_window "$APP_PID" 0 741 || true)" ] || fail "the exit screen is gone"

# From the hidden message box round to "Your Name": the catalogue link,
# E&xit, Check1.
for _ in 1 2 3 4; do
    xdotool keydown Tab keyup Tab
    sleep 0.1
done
xdotool type --delay 20 "Ann "
head -c 1000000 /dev/zero | tr '\0' x | xclip -selection clipboard -i
xdotool keydown ctrl+v keyup ctrl+v
notice=""
# A megabyte through the X clipboard and into the field takes a second, and
# up to twenty under the sanitizers.
for _ in $(seq 1200); do
    notice=$(xdotool search --all --onlyvisible --pid "$APP_PID" --name '^Cookiora$' 2>/dev/null | head -n 1 || true)
    [ -n "$notice" ] && break
    sleep 0.05
done
[ -n "$notice" ] || fail "no notice that the paste was cut"
press_in "$notice" Return || fail "the notice could not be given the focus"
for _ in $(seq 100); do
    [ -z "$(xdotool search --all --onlyvisible --pid "$APP_PID" --name '^Cookiora$' 2>/dev/null)" ] && break
    sleep 0.05
done
sleep 0.3
# What the field holds, copied back out through the clipboard.
xdotool keydown ctrl+a keyup ctrl+a keydown ctrl+c keyup ctrl+c
sleep 0.3
held=$(xclip -selection clipboard -o)
case $held in
"Ann xxxx"*) ;;
*) fail "the field holds ${held:0:20}... instead of the typed word and the paste" ;;
esac
# Linux hands the browser one argument of at most 131071 bytes, the
# address around the fields included.
[ "${#held}" -le 131071 ] && [ "${#held}" -gt 130000 ] ||
    fail "the field holds ${#held} characters"
echo "note: the field holds ${#held} characters; the program uses $(ps -o rss= -p "$APP_PID") KiB"
kill -0 "$APP_PID" 2>/dev/null || fail "the program died"
no_key_held "the long paste"
echo "PASS"
