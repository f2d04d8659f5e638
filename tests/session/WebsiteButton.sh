#!/usr/bin/env bash
# The website button on a bare X server, where Qt would really start a browser. Stand-ins named as
# the openers and browsers Qt looks for lie first on the path, and BROWSER names one:
#   kiosk session, as the unit runs it: none is started, and the QR code still carries the address;
#   desktop session: the address is opened (the stand-ins are where they would be found);
#   desktop session with no browser at all: nothing is written, Qt's own complaint included.
source "$(dirname "$0")/SessionCommon.sh"
address=$2

width=1080 height=1920
start_bare_x "${width}x${height}"
copy_program "$work/kiosk"
mapfile -t environment < <(unit_environment "$work/kiosk")
read -ra kiosk <<<"$(unit_kiosk_command "$work/kiosk")"

mkdir "$work/stand-ins" "$work/nothing"
for name in xdg-open x-www-browser www-browser sensible-browser firefox chromium; do
    printf '#!/bin/sh\necho "%s $*" >>"%s/started"\n' "$name" "$work" >"$work/stand-ins/$name"
    chmod +x "$work/stand-ins/$name"
done

run_case() {
    local name=$1 path=$2
    shift 2
    rm -f "$work/started" "$work/notify.log"
    start_listener "$work/notify" "$work/notify.log"
    env "${environment[@]}" PATH="$path" BROWSER=firefox QT_QPA_PLATFORM=xcb HOME="$work" \
        NOTIFY_SOCKET="$work/notify" "$@" >"$work/out.log" 2>&1 &
    local pid=$!
    pids+=($pid)
    wait_for_line "$work/notify.log" '^READY=1' 60 || { cat "$work/out.log"; fail "$name: never ready"; }
    tap menu "Scene 2" BT5
    # The website screen is up once its QR code reads.
    local decoded=""
    for _ in $(seq 60); do
        QT_QPA_PLATFORM=xcb "$probe" grab "$work/website.png"
        decoded=$(zbarimg --quiet --raw "$work/website.png" 2>/dev/null || true)
        [ -n "$decoded" ] && break
        sleep 0.5
    done
    [ "$decoded" = "$address" ] || fail "$name: the QR code reads '$decoded', not $address"
    tap situs1 "Scene 14" BTW14
    # Whatever Qt starts, it starts within moments; the kiosk must stay up meanwhile.
    for _ in $(seq 30); do [ -e "$work/started" ] && break; sleep 0.1; done
    sleep 1
    kill -0 "$pid" 2>/dev/null || fail "$name: the kiosk ended after the website button"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    kill "${pids[-2]}" 2>/dev/null || true # the listener
}

run_case kiosk "$work/stand-ins:$(unit_environment "$work/kiosk" | sed -n 's/^PATH=//p')" "${kiosk[@]}"
[ -e "$work/started" ] && { cat "$work/started"; fail "the kiosk session started a browser"; }
expect_nothing_but_its_start "$work/out.log" "the kiosk session wrote more than its start"
cp "$work/website.png" "$build/tests/session/website-kiosk.png"
echo "kiosk session: nothing started, the QR code reads $address"

run_case desktop "$work/stand-ins:/usr/bin:/bin" "${kiosk[0]}"
grep -q "$address" "$work/started" 2>/dev/null || fail "the desktop session did not open the address"
echo "desktop session: opened by $(cut -d' ' -f1 "$work/started" | head -n 1)"

run_case "desktop without a browser" "$work/nothing" "${kiosk[0]}"
[ -s "$work/out.log" ] && { cat "$work/out.log"; fail "the desktop session wrote about the missing browser"; }
echo "desktop session without a browser: nothing written"
