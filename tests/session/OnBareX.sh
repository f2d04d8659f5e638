#!/usr/bin/env bash
# The kiosk on an X server with no window manager, in both sessions: its window takes the screen's
# geometry at once, and a screenshot shows the stage letterboxed in it. Also the renderer it
# chooses there, where the only OpenGL is Mesa's software rasteriser.
source "$(dirname "$0")/SessionCommon.sh"

width=1920 height=1080 # a landscape panel: bars left and right
start_bare_x "${width}x${height}"

[ "$(QT_QPA_PLATFORM=xcb "$probe" renderer)" = software ] || fail "the stage keeps OpenGL on a software rasteriser"
[ "$(QT_QPA_PLATFORM=xcb QSG_RHI_BACKEND=opengl "$probe" renderer)" = default ] \
    || fail "the choice overrides the backend the environment names"

copy_program "$work/kiosk"
mapfile -t environment < <(unit_environment "$work/kiosk")
read -ra kiosk <<<"$(unit_kiosk_command "$work/kiosk")"

for session in kiosk desktop; do
    command=("${kiosk[@]}")
    [ "$session" = desktop ] && command=("${kiosk[0]}")
    rm -f "$work/notify.log"
    start_listener "$work/notify" "$work/notify.log"
    env "${environment[@]}" QT_QPA_PLATFORM=xcb HOME="$work" NOTIFY_SOCKET="$work/notify" \
        "${command[@]}" >"$work/out.log" 2>&1 &
    kiosk_pid=$!
    pids+=($kiosk_pid)
    wait_for_line "$work/notify.log" '^READY=1' 60 || { cat "$work/out.log"; fail "$session: never ready"; }

    info=$(xwininfo -name roadkiosk) || fail "$session: no window named roadkiosk"
    geometry=$(echo "$info" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
                                    /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x, y, w, h}')
    [ "$geometry" = "0 0 $width $height" ] || fail "$session: the window is at $geometry, not the screen's 0 0 $width $height"

    QT_QPA_PLATFORM=xcb "$probe" grab "$work/$session.png" || fail "$session: no screenshot"
    cp "$work/$session.png" "$build/tests/session/bare-x-$session.png"
    expect_letterboxed "$work/$session.png" "$width" "$height"
    expect_nothing_but_its_start "$work/out.log" "$session: the kiosk wrote more than its start"

    # KELUAR keeps its meaning: the program ends, and well (the session brings it back).
    tap menu "Scene 2" BTX0
    status=0
    timeout 30 tail --pid="$kiosk_pid" -f /dev/null || fail "$session: KELUAR did not end the program"
    wait "$kiosk_pid" || status=$?
    [ "$status" -eq 0 ] || fail "$session: KELUAR ended the program with status $status"
    kill "${pids[-2]}" 2>/dev/null || true # the listener
    echo "$session session: the window is the screen, ${width} x ${height}, the stage letterboxed; KELUAR ends it"
done
