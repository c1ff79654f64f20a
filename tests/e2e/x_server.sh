# A private X server for a check: start_x_server DIR starts Xvfb, exports
# DISPLAY and sets XVFB_PID; DIR takes its log. Source it.
#
# Xvfb can pick a free display itself (-displayfd), but it makes no lock
# files here, and a server that starts in another network namespace does not
# see the others' sockets, so servers that start at the same time can meet on
# one number. The number is chosen here instead: from a range that servers
# picking their own (they count up from 0) do not reach, claimed with a lock
# that lives as long as the server, and the server must listen on its socket
# file (which the program reaches from its own network namespace) before the
# check goes on.
start_x_server() {
    local dir=$1 locks=/tmp/.cookiora-x-locks attempt n lock fifo
    mkdir -p -m 1777 "$locks" 2>/dev/null || true
    for attempt in $(seq 20); do
        n=$((100 + RANDOM % 900))
        lock="$locks/$n"
        touch "$lock" 2>/dev/null || true
        # Opened for reading, so a lock file another user made serves too;
        # the server and the check inherit it, and it goes with the last.
        [ -r "$lock" ] && exec {X_SERVER_LOCK}<"$lock" || continue
        if ! flock -n "$X_SERVER_LOCK"; then
            exec {X_SERVER_LOCK}<&-
            continue
        fi
        fifo="$dir/displayfd-$attempt"
        mkfifo "$fifo"
        # The server writes the number once it listens; a number in use
        # makes it end at once, without writing. It never resets: by default
        # it does whenever its last client leaves, and a client that connects
        # meanwhile (the window manager, just after a first probe) is refused.
        Xvfb ":$n" -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" \
            >"$dir/xvfb.log" 2>&1 &
        XVFB_PID=$!
        if read -r -t 30 _ <"$fifo" && [ -S "/tmp/.X11-unix/X$n" ]; then
            export DISPLAY=":$n"
            return 0
        fi
        kill "$XVFB_PID" 2>/dev/null || true
        wait "$XVFB_PID" 2>/dev/null || true
        XVFB_PID=
        exec {X_SERVER_LOCK}<&-
    done
    echo "could not start Xvfb:" >&2
    cat "$dir/xvfb.log" >&2
    return 1
}
