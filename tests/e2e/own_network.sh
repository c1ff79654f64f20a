#!/usr/bin/env bash
# Runs an end-to-end check with the program's copies in a network namespace
# of their own: own_network.sh SCRIPT PROGRAM ARGS... The program's
# single-instance lock file is named after the network namespace, so the
# copies a check starts meet neither a copy the user is running nor those of
# another check. The X server and the tools stay outside; the copies reach
# the X server through its socket file. The check gets, in place of PROGRAM,
# a launcher of the same name that starts PROGRAM inside, with the same
# process id, and E2E_ENTER_NETWORK: a command prefix that runs anything else
# inside (empty when no namespace can be had).
set -euo pipefail
script=$1
program=$2
shift 2

work=$(mktemp -d -p /tmp)
holder=""
lock_files=()
trap '[ -z "$holder" ] || kill "$holder" 2>/dev/null || true; rm -f "${lock_files[@]}"; rm -rf "$work"' EXIT

# A process that keeps the namespace for as long as the check runs.
if [ "$(id -u)" -eq 0 ] && unshare --net true 2>/dev/null; then
    unshare --net sleep infinity &
    holder=$!
    enter="nsenter --net=/proc/$holder/ns/net --"
elif unshare --map-root-user --net true 2>/dev/null; then
    # An ordinary user gets one inside a user namespace of its own.
    unshare --map-root-user --net sleep infinity &
    holder=$!
    enter="nsenter --preserve-credentials --user --net --target $holder --"
else
    echo "note: no network namespace of its own; a running copy of the program will refuse the copies this check starts" >&2
    enter=""
fi
if [ -n "$holder" ]; then
    # Wait until the holder is inside its namespace.
    for _ in $(seq 100); do
        [ "$(readlink "/proc/$holder/ns/net" 2>/dev/null)" != "$(readlink /proc/self/ns/net)" ] && break
        sleep 0.02
    done
    # Where the copies inside keep their lock: the account's home, or the
    # private temp folder of the user they run as there.
    namespace=$(readlink "/proc/$holder/ns/net" | tr -cd 0-9)
    home=$(getent passwd "$(id -u)" | cut -d: -f6)
    lock_files=("$home/.config/cookiora/instance$namespace.lock"
        "/tmp/cookiora-0/instance$namespace.lock" "/tmp/cookiora-$(id -u)/instance$namespace.lock")
fi
export E2E_ENTER_NETWORK=$enter
# The program's own complaints go to the check's output, not the journal.
export QT_FORCE_STDERR_LOGGING=1

# The launcher keeps the program's name: the program names its settings
# after it, and the checks find its files by it.
launcher="$work/$(basename "$program")"
printf '#!/bin/sh\nexec %s %q "$@"\n' "$enter" "$program" >"$launcher"
chmod 755 "$launcher"
bash "$script" "$launcher" "$@"
