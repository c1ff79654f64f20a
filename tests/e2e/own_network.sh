#!/usr/bin/env bash
# Runs an end-to-end check in a network namespace of its own. The program's
# single-instance lock is a socket name kept per network namespace: in one of
# its own, the copies a check starts meet neither a copy the user is running
# nor those of another check.
if [ "$(id -u)" -eq 0 ] && unshare --net true 2>/dev/null; then
    exec unshare --net -- "$@"
fi
# An ordinary user may get one inside a user namespace of its own.
if unshare --map-root-user --net true 2>/dev/null; then
    exec unshare --map-root-user --net -- "$@"
fi
echo "note: no network namespace of its own; a running copy of the program will refuse the copies this check starts" >&2
exec "$@"
