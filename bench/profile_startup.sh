#!/usr/bin/env bash
# Where start-up spends its work before the first window is on screen, as a
# desktop runs the program (Xvfb, openbox, session D-Bus, accessibility bus).
#  - callgrind counts the instructions up to the request that maps the first
#    window (repeatable on a busy machine, unlike the clock) and splits them
#    into the stages below; stages are inclusive and some contain others;
#  - strace lists the plugins, fonts and sockets opened up to the map.
# The total counts the main thread and the font thread that runs beside it;
# the main thread's own share is what the window waits for.
# Usage: bench/profile_startup.sh [path/to/cookiora]   (builds it when not given)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")

source "$root/scripts/setup_deps.sh"
install_missing xvfb x11-utils libx11-dev gcc openbox dbus at-spi2-core valgrind strace

program=${1:-}
if [ -z "$program" ]; then
    cmake -S "$root" -B "$root/build-bench" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCOOKIORA_BUILD_TESTS=OFF >/dev/null
    cmake --build "$root/build-bench" >/dev/null
    program="$root/build-bench/cookiora"
fi
program=$(realpath "$program")

source "$here/desktop_session.sh"
start_desktop
probe="$WORK_DIR/first_window"
gcc -O2 -o "$probe" "$here/first_window.c" -lX11

# A start to warm the accessibility registry and the file caches.
"$probe" 500 "$program" >/dev/null

# Instructions: callgrind writes part 1 when the first window is mapped.
out="$WORK_DIR/callgrind.out"
# Each thread has a file of its own.
valgrind --tool=callgrind --dump-before=xcb_map_window --separate-threads=yes \
    --callgrind-out-file="$out" "$program" >/dev/null 2>&1 &
grind=$!
for _ in $(seq 600); do
    [ -s "$out.1-01" ] && break
    sleep 0.1
done
sleep 1
kill -TERM "$grind" 2>/dev/null || true
wait "$grind" 2>/dev/null || true
[ -s "$out.1-01" ] || { echo "the program never mapped a window under callgrind" >&2; exit 1; }
main_thread=$(callgrind_annotate "$out.1-01" 2>/dev/null | awk '/PROGRAM TOTALS/ {gsub(",", "", $1); print $1}')

# The main thread's file is written at the map; the others' when the program
# is ended. The font thread's work is all done before the map (the main
# thread waits for it), so its whole file counts; the D-Bus threads', which
# run on after the map, are left out.
for thread in "$out.1-01" $(grep -l 'FcInit' "$out"-0[2-9] 2>/dev/null); do
    echo "@@ thread"
    callgrind_annotate --inclusive=yes --threshold=100 "$thread" 2>/dev/null
done | awk -v main_thread="$main_thread" '
    # A function counts once per thread (its largest inclusive figure), and
    # the threads add up.
    /^@@ thread/ { for (name in seen) ir[name] += seen[name]; delete seen; next }
    # "1,234 (5.6%)  file:function [object]" -> the function name, its count
    /^ *[0-9,]+ / {
        n = $1; gsub(",", "", n); n += 0
        line = $0; sub(/^ *[0-9,]+ +(\([ 0-9.]+%\) +)?/, "", line); sub(/ \[[^]]*\]$/, "", line)
        sub(/^[^:]*:/, "", line)
        if (!(line in seen) || seen[line] < n) seen[line] = n
    }
    function find(pattern,    name, best) {
        best = 0
        for (name in ir) if (index(name, pattern) == 1 && ir[name] > best) best = ir[name]
        return best
    }
    function row(label, n) { printf "| %-58s | %7.1f | %5.1f%% |\n", label, n / 1e6, 100 * n / total }
    END {
        for (name in seen) ir[name] += seen[name]
        total = ir["PROGRAM TOTALS"]
        printf "| %-58s | %7s | %6s |\n", "stage before the first window is mapped", "M instr", "share"
        printf "|%s|%s|%s|\n", "------------------------------------------------------------", "---------:", "-------:"
        row("all of it", total)
        row("of which on the main thread (the rest runs beside it)", main_thread)
        row("loading and linking the libraries, before main", find("_dl_start"))
        row("QApplication: X connection, platform and input plugins", find("QApplication::QApplication("))
        row("fontconfig reading its configuration (FcInit)", find("FcInit"))
        fonts = find("QFontconfigDatabase::populateFontDatabase(")
        # FcInit runs inside it unless it was read ahead on a thread.
        row("font list from fontconfig, after FcInit", fonts > find("FcInit") ? fonts - find("FcInit") : fonts)
        row("fallback searches for a font family", find("QFontconfigDatabase::fallbacksForFamily("))
        row("opening font faces (fontconfig match, FreeType)", find("QFontDatabasePrivate::loadEngine("))
        row("measuring texts to fit labels (fitFont)", find("cookiora::fitFont("))
        row("plugins loaded: platform, input method, image formats", find("QFactoryLoader::instance("))
        row("icons read from files (QIcon::addFile)", find("QIcon::addFile("))
        row("SVG parsing (QSvgRenderer::load)", find("QSvgRenderer::load("))
        row("window icon for the window system", find("QXcbWindow::setWindowIcon("))
        row("cookie window built (frmMain constructor)", find("cookiora::frmMain::frmMain("))
    }'

# Shape: the libraries loaded at run time (the dynamic linker reports each)
# and the fonts and sockets opened, up to the map.
trace="$WORK_DIR/strace.txt"
"$probe" 0 env LD_DEBUG=files LD_DEBUG_OUTPUT="$WORK_DIR/ld" \
    strace -f -qq -e trace=openat,connect -o "$trace" "$program" >/dev/null
# The probe ended strace at the map; the program it traced is still running.
traced=$(head -1 "$trace" | cut -d' ' -f1)
kill -9 "$traced" 2>/dev/null || true
echo
echo "Loaded or opened before the first window was mapped:"
{
    # Each library dlopen()ed, and what such a library needs in turn.
    sed -n -e 's/^[[:space:]]*[0-9]*:[[:space:]]*file=\([^ ]*\) .*dynamically loaded by.*/\1/p' \
        -e 's/^[[:space:]]*[0-9]*:[[:space:]]*file=\([^ ]*\) .*needed by .*\/plugins\/.*/\1/p' \
        "$WORK_DIR/ld.$traced" |
        while read -r lib; do
            # Qt first tries a name for newer processors that is not there.
            [ "${lib#/}" != "$lib" ] && [ ! -e "$lib" ] && continue
            echo "library  $lib"
        done
    grep -v ENOENT "$trace" | grep -oE '"[^"]*(\.ttf|\.otf|\.pcf[^"]*)"' | tr -d '"' | sed 's/^/font     /'
    grep -oE 'sun_path=@?"[^"]*"' "$trace" | sed 's/sun_path=@\?"\(.*\)"/socket   \1/'
} | awk '!seen[$0]++' | sed 's/^/  /'
