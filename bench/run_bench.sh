#!/usr/bin/env bash
# Measures Cookiora beside Debian's xcowsay under Xvfb:
#  - time from process start to its first window on screen (median of runs),
#  - peak resident memory,
#  - and, for Cookiora alone, the CPU seconds spent over one whole draw.
# Usage: bench/run_bench.sh [path/to/cookiora]   (builds it when not given)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
runs=${RUNS:-9}

need=()
for pkg in xvfb xdotool x11-utils xcowsay libx11-dev gcc; do
    dpkg -s "$pkg" >/dev/null 2>&1 || need+=("$pkg")
done
if [ ${#need[@]} -gt 0 ]; then
    sudo=""; [ "$(id -u)" -eq 0 ] || sudo=sudo
    $sudo apt-get update -qq && $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${need[@]}"
fi

program=${1:-}
if [ -z "$program" ]; then
    cmake -S "$root" -B "$root/build-bench" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCOOKIORA_BUILD_TESTS=OFF >/dev/null
    cmake --build "$root/build-bench" >/dev/null
    program="$root/build-bench/cookiora"
fi

source "$root/tests/e2e/xvfb_session.sh"
start_xvfb
probe="$WORK_DIR/first_window"
gcc -O2 -o "$probe" "$here/first_window.c" -lX11

# Prints "median_ms peak_kib" over $runs starts of the given command.
measure() {
    local times=() peaks=() out
    for _ in $(seq "$runs"); do
        out=$("$probe" 1000 "$@")
        times+=("${out% *}")
        peaks+=("${out#* }")
        rm -rf "$XDG_RUNTIME_DIR"/* 2>/dev/null || true
    done
    local t m
    t=$(printf '%s\n' "${times[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p")
    m=$(printf '%s\n' "${peaks[@]}" | sort -n | tail -1)
    echo "$t $m"
}

read -r c_ms c_kib < <(measure "$program")
read -r x_ms x_kib < <(measure /usr/games/xcowsay --time=5 "Moo")

# CPU over one draw: click a cookie and count the process's CPU time until
# the fortune window has been up for a second.
"$program" &
APP_PID=$!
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

printf '%-28s %12s %12s %8s\n' "" "Cookiora" "xcowsay" "ratio"
printf '%-28s %12s %12s %8.2f\n' "first window on screen (ms)" "$c_ms" "$x_ms" "$(awk -v a="$c_ms" -v b="$x_ms" 'BEGIN{print a/b}')"
printf '%-28s %12s %12s %8.2f\n' "peak resident memory (KiB)" "$c_kib" "$x_kib" "$(awk -v a="$c_kib" -v b="$x_kib" 'BEGIN{print a/b}')"
printf '%-28s %12s\n' "CPU seconds over one draw" "$draw_cpu"
