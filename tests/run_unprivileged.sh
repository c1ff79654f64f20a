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
work=$(mktemp -d -p /tmp)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home" "$work/tmp" "$work/bin"
# A copy of the test, since the build folder may lie where that user cannot
# reach (a clone under /root).
test_copy="$work/bin/$(basename "$1")"
cp "$1" "$test_copy"
shift
chown -R "$user:$group" "$work"
chmod 700 "$work"
setpriv --reuid="$user" --regid="$group" --clear-groups --inh-caps=-all \
    env -u XDG_RUNTIME_DIR -u XDG_CONFIG_HOME HOME="$work/home" TMPDIR="$work/tmp" \
    "$test_copy" "$@"
