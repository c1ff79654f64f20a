#!/usr/bin/env bash
# The real program under Xvfb: a click on the middle cookie brings the fortune
# window about four seconds later, and the program keeps running.
program=$1
source "$(dirname "$0")/xvfb_session.sh"
start_xvfb

"$program" &
APP_PID=$!

cookies=$(wait_for_window "$APP_PID" 20 438) || fail "the cookie window did not appear"
click_cookie "$cookies" middle
clicked=$(date +%s%N)

sleep 2
[ -z "$(wait_for_window "$APP_PID" 0 578 || true)" ] || fail "fortune window came too early"
fortune=$(wait_for_window "$APP_PID" 10 578) || fail "the fortune window did not appear"
elapsed_ms=$((($(date +%s%N) - clicked) / 1000000))
echo "fortune window after ${elapsed_ms} ms"
[ "$elapsed_ms" -ge 3800 ] || fail "fortune window after only ${elapsed_ms} ms"
[ -z "$(wait_for_window "$APP_PID" 0 438 || true)" ] || fail "cookie window still visible"
kill -0 "$APP_PID" || fail "the program ended"
echo "PASS"
