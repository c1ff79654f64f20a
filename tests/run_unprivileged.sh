#!/usr/bin/env bash
# Runs a test command as an ordinary user, for the rows that permissions
# decide and that the superuser would skip. As root, the command runs as
# `nobody` with a private, writable home and temp folder; as any other user
# it runs as that user.
set -euo pipefail
if [ "$(id -u)" -ne 0 ]; then
    exec "$@"
fi
user=${COOKIORA_TEST_USER:-nobody}
group=$(id -gn "$user")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home" "$work/tmp"
chown -R "$user:$group" "$work"
chmod 700 "$work"
# The test must be reachable by that user.
if ! setpriv --reuid="$user" --regid="$group" --clear-groups test -x "$1"; then
    echo "FAIL: $user cannot run $1; every folder on its path must open to others" >&2
    exit 1
fi
setpriv --reuid="$user" --regid="$group" --clear-groups --inh-caps=-all \
    env -u XDG_RUNTIME_DIR -u XDG_CONFIG_HOME HOME="$work/home" TMPDIR="$work/tmp" "$@"
