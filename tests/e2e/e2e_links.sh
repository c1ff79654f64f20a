#!/usr/bin/env bash
# The real program hands the exact page address to the desktop's opener:
# a recording xdg-open stands first on PATH.
program=$1
maker_host=${COOKIORA_MAKER_SITE_HOST:?} help_host=${COOKIORA_HELP_SITE_HOST:?}
source "$(dirname "$0")/xvfb_session.sh"
start_xvfb

mkdir -p "$WORK_DIR/bin"
opened="$WORK_DIR/opened.txt"
cat >"$WORK_DIR/bin/xdg-open" <<SCRIPT
#!/bin/sh
printf '%s\n' "\$*" >>"$opened"
SCRIPT
chmod +x "$WORK_DIR/bin/xdg-open"
export PATH="$WORK_DIR/bin:$PATH"
unset BROWSER DEFAULT_BROWSER

"$program" &
APP_PID=$!
cookies=$(wait_for_window "$APP_PID" 20 438) || fail "the cookie window did not appear"

# Wait until the opener has been called $1 times; print the last address.
wait_opened() {
    for _ in $(seq 100); do
        [ "$(wc -l <"$opened" 2>/dev/null || echo 0)" -ge "$1" ] && { tail -n 1 "$opened"; return 0; }
        sleep 0.05
    done
    fail "the opener was not called"
}

# The caption at the top: the discussion board's home page, no trailing slash.
click_in_client "$cookies" 317 220 23
[ "$(wait_opened 1)" = "http://$maker_host" ] || fail "caption opened $(tail -n 1 "$opened")"

# "&Donate" on the menu bar, chosen with its access key.
xdotool windowfocus --sync "$cookies" 2>/dev/null || true
xdotool key --window "$cookies" alt+d
[ "$(wait_opened 2)" = "http://$help_host/donate.html" ] ||
    fail "Donate opened $(tail -n 1 "$opened")"

kill -0 "$APP_PID" || fail "the program ended"
echo "PASS"
