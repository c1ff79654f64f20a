#!/usr/bin/env bash
# Runs a command in a locale made for it, so that Wine takes that locale's
# ANSI code page whether or not the system has the locale installed.
#   in_locale.sh LANGUAGE_TERRITORY CHARMAP COMMAND...
set -euo pipefail
name=$1 charmap=$2
shift 2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
# Some character maps are not ASCII-compatible; the locale still serves.
localedef --no-warnings=ascii -i "$name" -f "$charmap" "$dir/$name.$charmap" 2>/dev/null ||
    [ -d "$dir/$name.$charmap" ]
export LOCPATH=$dir LANG=$name.$charmap LC_ALL=$name.$charmap
"$@"
