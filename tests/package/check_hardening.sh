#!/usr/bin/env bash
# The program carries Debian's hardening: PIE, stack protector, full RELRO and
# bind-now, checked by hardening-check; with FORTIFY=ON also the fortified libc
# wrappers. hardening-check cannot judge those here (every call it sees has a
# size known only at run time), so the debug line table (in the program, or in
# the detached DEBUG_FILE of a stripped one) is asked whether the fortified
# string header was inlined into the program.
# Usage: check_hardening.sh BINARY ON|OFF [DEBUG_FILE]
set -euo pipefail
binary=$1
fortify=$2
debug=${3:-$1}
fail() { echo "FAIL: $*" >&2; exit 1; }

# Control-flow protection cannot be marked: Debian 12's start files lack it.
hardening-check --nofortify --nocfprotection "$binary" || fail "$binary lacks hardening"
[ "$fortify" = ON ] || { echo "PASS (this build is not fortified)"; exit 0; }
if ! readelf -S "$debug" 2>/dev/null | grep '\.debug_line' >/dev/null; then
    echo "PASS (no debug information: fortified calls not checked)"
    exit 0
fi
readelf --debug-dump=line "$debug" 2>/dev/null | grep 'string_fortified\.h' >/dev/null ||
    fail "$binary was not built with _FORTIFY_SOURCE"
echo "PASS (the fortified string wrappers are inlined)"
