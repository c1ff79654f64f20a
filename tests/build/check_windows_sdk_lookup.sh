#!/usr/bin/env bash
# Where the Windows phase finds its Qt SDK, and what it does without one:
# skip (exit 77) with a notice naming the command that makes the SDK, having
# installed nothing; fail when COOKIORA_REQUIRE_WINDOWS=1 or when
# COOKIORA_WIN_SDK names no SDK. Usage: check_windows_sdk_lookup.sh SOURCE_DIR
set -uo pipefail
src=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fails=0
fail() { echo "FAIL: $*" >&2; fails=$((fails + 1)); }

# Package tools that only record being asked.
mkdir -p "$work/bin"
for tool in apt-get dpkg-query sudo; do
    printf '#!/bin/sh\necho "%s $*" >>"%s/asked"\nexit 1\n' "$tool" "$work" >"$work/bin/$tool"
    chmod +x "$work/bin/$tool"
done
name=qt6.4.2-mingw-w64-x86_64.tar.xz

# The Windows phase with HOME and the cache in a folder of its own.
windows_phase() {
    env -u COOKIORA_WIN_SDK -u COOKIORA_REQUIRE_WINDOWS -u XDG_CACHE_HOME HOME="$work/home" \
        PATH="$work/bin:$PATH" "$@" bash "$src/scripts/test-windows.sh" >"$work/out" 2>&1
}
mkdir -p "$work/home"

windows_phase; status=$?
[ "$status" -eq 77 ] || fail "no SDK anywhere: exit $status, not 77 (skipped)"
grep -q 'scripts/build-windows-sdk.sh' "$work/out" || fail "the notice does not name the command that makes the SDK"
[ ! -e "$work/asked" ] || fail "packages were looked up or installed for a skipped phase: $(cat "$work/asked")"

windows_phase COOKIORA_REQUIRE_WINDOWS=1; status=$?
[ "$status" -ne 0 ] && [ "$status" -ne 77 ] || fail "COOKIORA_REQUIRE_WINDOWS=1 without an SDK: exit $status"

windows_phase COOKIORA_WIN_SDK="$work/nowhere"; status=$?
[ "$status" -ne 0 ] && [ "$status" -ne 77 ] || fail "COOKIORA_WIN_SDK naming no SDK: exit $status"
grep -q "$work/nowhere" "$work/out" || fail "the message does not name the COOKIORA_WIN_SDK it was given"

# The order: COOKIORA_WIN_SDK (a folder or the archive), then the cache.
mkdir -p "$work/given" "$work/home/.cache/cookiora" "$work/xdg/cookiora"
touch "$work/given/$name" "$work/home/.cache/cookiora/$name" "$work/xdg/cookiora/$name"
lookup() {
    env -u COOKIORA_WIN_SDK -u XDG_CACHE_HOME HOME="$work/home" "$@" \
        bash -c 'source "$1"; find_windows_sdk >/dev/null 2>&1 && echo "$WINDOWS_SDK_ARCHIVE"' _ \
        "$src/scripts/windows_sdk.sh"
}
while read -r expected assignments; do
    # shellcheck disable=SC2086
    got=$(lookup $assignments)
    [ "$got" = "$work/$expected" ] || fail "with ${assignments:-nothing set}: found '$got', not $work/$expected"
done <<ROWS
given/$name COOKIORA_WIN_SDK=$work/given
given/$name COOKIORA_WIN_SDK=$work/given/$name
home/.cache/cookiora/$name
xdg/cookiora/$name XDG_CACHE_HOME=$work/xdg
ROWS

[ "$fails" -eq 0 ] && echo "PASS: the Windows phase finds its SDK, or skips or fails as it should"
exit $((fails > 0))
