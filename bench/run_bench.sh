#!/usr/bin/env bash
# Measures Cookiora beside Debian's xcowsay as a desktop runs them: under
# Xvfb with a window manager, a session D-Bus and the accessibility bus.
#  - time from process start to its first window on screen: the two programs
#    start in turn, PAIRS times (the order swapping every pair, so a change
#    in the machine's load falls on both), and the ratio of the medians; a
#    bare Qt window (bench/bare_window.cpp) starts after each pair, to show
#    what Qt itself needs;
#  - peak resident memory, the highest of all starts, and its ratio;
#  - and, for Cookiora alone, the CPU seconds spent over one whole draw.
# Usage: bench/run_bench.sh [path/to/cookiora]   (builds it when not given)
# The table is printed and also written, with the date and the load, into
# docs/performance.md under "Latest run" (COOKIORA_BENCH_KEEP=0 leaves it be).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
pairs=${PAIRS:-21}

source "$root/scripts/setup_deps.sh"
install_missing xvfb xdotool x11-utils xcowsay libx11-dev gcc openbox dbus at-spi2-core

program=${1:-}
if [ -z "$program" ]; then
    cmake -S "$root" -B "$root/build-bench" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCOOKIORA_BUILD_TESTS=OFF >/dev/null
    cmake --build "$root/build-bench" >/dev/null
    program="$root/build-bench/cookiora"
fi
cowsay=(/usr/games/xcowsay --time=5 "Moo")

source "$here/desktop_session.sh"
start_desktop
probe="$WORK_DIR/first_window"
gcc -O2 -o "$probe" "$here/first_window.c" -lX11
bare="$WORK_DIR/bare_window"
g++ -O2 -fPIC -o "$bare" "$here/bare_window.cpp" $(pkg-config --cflags --libs Qt6Widgets)

c_times=() c_peaks=() x_times=() x_peaks=() b_times=() b_peaks=()
# One start of Cookiora (c), xcowsay (x) or the bare window (b), added to
# its lists.
start_one() {
    local out
    case $1 in
    c)
        out=$("$probe" 1000 "$program")
        c_times+=("${out% *}") c_peaks+=("${out#* }")
        ;;
    x)
        out=$("$probe" 1000 "${cowsay[@]}")
        x_times+=("${out% *}") x_peaks+=("${out#* }")
        ;;
    b)
        out=$("$probe" 1000 "$bare")
        b_times+=("${out% *}") b_peaks+=("${out#* }")
        ;;
    esac
}
# A start of each first, unmeasured: the accessibility registry and the
# font caches are then as warm as on a desktop that has been up a while.
"$probe" 1000 "$program" >/dev/null
"$probe" 1000 "${cowsay[@]}" >/dev/null
"$probe" 1000 "$bare" >/dev/null
for i in $(seq "$pairs"); do
    if [ $((i % 2)) -eq 1 ]; then start_one c; start_one x; else start_one x; start_one c; fi
    start_one b
done

median() { printf '%s\n' "$@" | sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
highest() { printf '%s\n' "$@" | sort -g | tail -1; }
lowest() { printf '%s\n' "$@" | sort -g | head -1; }
c_ms=$(median "${c_times[@]}") x_ms=$(median "${x_times[@]}")
c_kib=$(highest "${c_peaks[@]}") x_kib=$(highest "${x_peaks[@]}")
b_ms=$(median "${b_times[@]}") b_kib=$(highest "${b_peaks[@]}")

# CPU over one draw: click a cookie and count the process's CPU time until
# the fortune window has been up for a second.
"$program" &
APP_PID=$!
disown "$APP_PID"
cookies=$(wait_for_window "$APP_PID" 20 438)
sleep 1
cpu_ticks() { awk '{print $14 + $15}' "/proc/$APP_PID/stat"; }
before=$(cpu_ticks)
click_cookie "$cookies" middle
wait_for_window "$APP_PID" 10 578 >/dev/null
sleep 1
after=$(cpu_ticks)
hz=$(getconf CLK_TCK)
draw_cpu=$(awk -v a="$after" -v b="$before" -v hz="$hz" 'BEGIN { printf "%.2f", (a - b) / hz }')

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
report() {
    echo "$pairs alternating pairs under Xvfb + openbox + session D-Bus + accessibility bus;" \
        "load average $(cut -d' ' -f1-3 /proc/loadavg)"
    printf '%-32s %12s %12s %8s\n' "" "Cookiora" "xcowsay" "ratio"
    printf '%-32s %12s %12s %8s\n' "first window on screen (ms)" "$c_ms" "$x_ms" "$(ratio "$c_ms" "$x_ms")"
    printf '%-32s %12s %12s\n' "  fastest-slowest (ms)" "$(lowest "${c_times[@]}")-$(highest "${c_times[@]}")" \
        "$(lowest "${x_times[@]}")-$(highest "${x_times[@]}")"
    printf '%-32s %12s %12s %8s\n' "peak resident memory (KiB)" "$c_kib" "$x_kib" "$(ratio "$c_kib" "$x_kib")"
    printf '%-32s %12s\n' "CPU seconds over one draw" "$draw_cpu"
    printf '%-32s %12s %12s %8s\n' "bare Qt window: first (ms)" "$b_ms" "$x_ms" "$(ratio "$b_ms" "$x_ms")"
    printf '%-32s %12s %12s %8s\n' "bare Qt window: memory (KiB)" "$b_kib" "$x_kib" "$(ratio "$b_kib" "$x_kib")"
}
report

# The latest table replaces the one between the markers in docs/performance.md.
performance="$root/docs/performance.md"
if [ "${COOKIORA_BENCH_KEEP:-1}" = 1 ] && [ -f "$performance" ]; then
    latest=$(mktemp)
    { echo "Measured $(date -u '+%Y-%m-%d %H:%M UTC') on $(nproc) cores with bench/run_bench.sh:"
      echo
      echo '```'
      report
      echo '```'; } >"$latest"
    awk -v latest="$latest" '
        /<!-- latest bench run: begin -->/ { print; while ((getline line < latest) > 0) print line; skip = 1; next }
        /<!-- latest bench run: end -->/ { skip = 0 }
        !skip' "$performance" >"$performance.new"
    mv "$performance.new" "$performance"
    rm -f "$latest"
    echo "(written to docs/performance.md)"
fi
