#!/usr/bin/env bash
# Resident memory and processor time of the program as the kiosk runs it, on a virtual X server
# with Mesa's software OpenGL (as on a kiosk PC without a GPU): with Qt's default renderer (before
# the kiosk chose one), with the renderer the kiosk chooses, and offscreen for a floor. Two spans
# of a visitor's path: the introduction, from start until the menu is drawn (READY=1), and ten
# seconds on the animation screen. Prints figures and ratios; never fails on them.
#   bench/session-bench.sh BUILD [SECONDS]
seconds=${2:-10}
# shellcheck source=../tests/session/SessionCommon.sh
source "$(dirname "$0")/../tests/session/SessionCommon.sh" "$1"
start_bare_x 1080x1920 # the stage size: stage units are pixels

ticks=$(getconf CLK_TCK)
cpu_seconds() { awk -v t="$ticks" '{ print ($14 + $15) / t }' "/proc/$1/stat"; }
kb() { awk -v k="$2" '$1 == k ":" { print $2 }' "/proc/$1/status"; }
mb() { awk -v k="$1" 'BEGIN { printf "%.0f", k / 1024 }'; }

# The screen is the stage's size.
width=1080
height=1920

# measure NAME PLATFORM [ENV...]: prints "NAME intro_cpu intro_rss intro_peak anim_cpu anim_rss anim_peak"
measure() {
    local name=$1 platform=$2
    shift 2
    rm -f "$work/notify.log"
    start_listener "$work/notify" "$work/notify.log"
    local listener=${pids[-1]}
    env "$@" QT_QPA_PLATFORM="$platform" NOTIFY_SOCKET="$work/notify" "$program" --kiosk &
    local pid=$!
    pids+=($pid)
    wait_for_line "$work/notify.log" '^READY=1' 60 || fail "the kiosk never said READY=1"
    local intro_cpu intro_rss intro_peak anim_cpu="-" anim_rss="-" anim_peak="-"
    intro_cpu=$(cpu_seconds "$pid")
    intro_rss=$(kb "$pid" VmRSS)
    intro_peak=$(kb "$pid" VmHWM)
    if [ "$platform" = xcb ]; then
        tap menu "Scene 2" BT6
        sleep 1
        local from
        from=$(cpu_seconds "$pid")
        sleep "$seconds"
        anim_cpu=$(awk -v a="$(cpu_seconds "$pid")" -v b="$from" 'BEGIN { printf "%.2f", a - b }')
        anim_rss=$(mb "$(kb "$pid" VmRSS)")
        anim_peak=$(mb "$(kb "$pid" VmHWM)")
    fi
    kill "$pid" "$listener"
    wait "$pid" 2>/dev/null || true
    wait "$listener" 2>/dev/null || true
    printf "%s %.2f %s %s %s %s %s\n" "$name" "$intro_cpu" "$(mb "$intro_rss")" "$(mb "$intro_peak")" "$anim_cpu" "$anim_rss" "$anim_peak"
}

{
    measure before xcb QSG_RHI_BACKEND=opengl
    measure after xcb
    measure offscreen offscreen
} >"$work/figures"

echo "session bench: the kiosk on Xvfb (Mesa llvmpipe), 1080 x 1920; introduction to the menu drawn, then $seconds s of the animation"
awk -v s="$seconds" '
    { name[NR] = $1; for (i = 2; i <= 7; i++) v[NR, i] = $i }
    END {
        printf "%-10s %12s %10s %10s %14s %10s %10s\n", "", "intro CPU s", "RSS MB", "peak MB", "anim CPU s", "RSS MB", "peak MB"
        for (r = 1; r <= NR; r++)
            printf "%-10s %12s %10s %10s %14s %10s %10s\n", name[r], v[r, 2], v[r, 3], v[r, 4], v[r, 5], v[r, 6], v[r, 7]
        printf "after / before:    intro CPU %.2f x, RSS %.2f x; animation CPU %.2f x (%.2f cores before, %.2f after), RSS %.2f x\n",
            v[2, 2] / v[1, 2], v[2, 3] / v[1, 3], v[2, 5] / v[1, 5], v[1, 5] / s, v[2, 5] / s, v[2, 6] / v[1, 6]
        printf "after / offscreen: intro CPU %.2f x, RSS %.2f x, peak %.2f x\n", v[2, 2] / v[3, 2], v[2, 3] / v[3, 3], v[2, 4] / v[3, 4]
    }' "$work/figures"
