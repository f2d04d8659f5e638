#!/usr/bin/env bash
# The kiosk as its unit starts it, under cage on wlroots' headless backend, as an unprivileged user
# (cage will not run as root) from a copy that user can read, through the launcher's kiosk step: ready once the menu is reached, then
# alive, and a screenshot that shows the menu whole, letterboxed in the window, with no title bar.
source "$(dirname "$0")/SessionCommon.sh"

user=nobody
as_user=(setpriv --reuid="$user" --regid="$(id -g "$user")" --clear-groups)
if [ "$(id -u)" -ne 0 ]; then as_user=(); fi

copy_program "$work/kiosk"
cp "$probe" "$work/kiosk/"
probe=$work/kiosk/session_probe
runtime=$work/runtime
mkdir -m 700 "$runtime" "$work/home"
chown "$user" "$runtime" "$work/home" 2>/dev/null || true

read -ra compositor <<<"$(unit_compositor_command "$work/kiosk")"
[ "${compositor[0]}" = /usr/bin/cage ] || fail "the unit does not start cage: ${compositor[*]}"
mapfile -t environment < <(unit_environment "$work/kiosk")

# The output turned as the README shows an operator: a quarter turn makes the 1280 x 720 headless
# output a portrait panel, a half turn keeps it landscape. (Unturned, cage hands the kiosk's
# buffer straight to the headless output, whose screenshots then come out black, as they do for
# any window that covers the output.)
for turn in -r -rr; do
    rm -f "$runtime"/wayland-* "$work/notify.log"
    start_listener "$runtime/notify" "$work/notify.log" "${as_user[@]}"
    "${as_user[@]}" env -i "${environment[@]}" HOME="$work/home" XDG_RUNTIME_DIR="$runtime" RUNTIME_DIRECTORY="$runtime" \
        WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
        NOTIFY_SOCKET="$runtime/notify" WATCHDOG_USEC=2000000 \
        "${compositor[0]}" "$turn" "${compositor[@]:1}" >"$work/cage.log" 2>&1 &
    cage_pid=$!
    pids+=($cage_pid)

    wait_for_line "$work/notify.log" '^READY=1' 90 || { cat "$work/cage.log"; fail "$turn: no READY=1 from the kiosk under cage"; }
    socket=$(cd "$runtime" && ls wayland-* | grep -v lock | head -n 1)
    rm -f "$work/home/cage.png"
    "${as_user[@]}" env XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" grim "$work/home/cage.png" \
        || fail "$turn: grim took no screenshot"
    cp "$work/home/cage.png" "$build/tests/session/cage$turn.png"

    # The window is the output: the screenshot's own size.
    read -r _ width height _ < <("$probe" stage-box "$work/home/cage.png")
    expect_letterboxed "$work/home/cage.png" "$width" "$height"

    # Alive: pings after READY=1, and READY=1 once.
    ready_line=$(grep -n '^READY=1' "$work/notify.log" | head -n 1 | cut -d: -f1)
    pings_after_ready() { tail -n +"$ready_line" "$work/notify.log" | grep -c '^WATCHDOG=1' || true; }
    for _ in $(seq 100); do [ "$(pings_after_ready)" -ge 2 ] && break; sleep 0.1; done
    [ "$(pings_after_ready)" -ge 2 ] || fail "$turn: no pings after READY=1"
    [ "$(grep -c '^READY=1' "$work/notify.log")" -eq 1 ] || fail "$turn: READY=1 more than once"
    kill "$cage_pid"
    wait "$cage_pid" 2>/dev/null || true
    kill "${pids[-2]}" 2>/dev/null || true # the listener
    echo "$turn: the kiosk runs under cage, ${width} x ${height}, letterboxed, ready and alive"
done
