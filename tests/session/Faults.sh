#!/usr/bin/env bash
# Loud only where nothing works. A fault that leaves no working screen is written to standard
# error and ends the program with status 1 (not a crash); content that is missing altogether is
# met with nothing about content, only the kiosk's start, and a kiosk that keeps running.
source "$(dirname "$0")/SessionCommon.sh"

copy_program "$work/kiosk"
mkdir "$work/bare" "$work/no-qml"
cp "$program" "$work/bare/"          # no content beside it
cp "$program" "$work/no-qml/"        # Qt looking for its QML modules where there are none
plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS)
printf '[Paths]\nPlugins=%s\nQmlImports=%s/nothing\nQml2Imports=%s/nothing\n' "$plugins" "$work" "$work" >"$work/no-qml/qt.conf"

# {name, program, environment, what standard error must name}
faults=(
    "no platform plugin|$work/kiosk/roadkiosk|QT_QPA_PLATFORM=no-such-platform|no-such-platform"
    "no screen|$work/kiosk/roadkiosk|QT_QPA_PLATFORM=xcb DISPLAY=:65000|display"
    "no QML module|$work/no-qml/roadkiosk|QT_QPA_PLATFORM=offscreen|module .* is not installed"
)
for row in "${faults[@]}"; do
    IFS='|' read -r name kiosk environment named <<<"$row"
    status=0
    # shellcheck disable=SC2086
    env -i HOME="$work" $environment timeout 60 "$kiosk" --kiosk >"$work/out" 2>"$work/err" || status=$?
    [ "$status" -eq 1 ] || { cat "$work/err"; fail "$name: status $status, not 1"; }
    [ -s "$work/out" ] && fail "$name: wrote to standard output"
    grep -q '^roadkiosk: ' "$work/err" || fail "$name: nothing on standard error"
    grep -qiE -- "$named" "$work/err" || { cat "$work/err"; fail "$name: standard error does not name $named"; }
    echo "$name: status 1, $(wc -l <"$work/err") lines on standard error"
done

# No content at all: nothing about content, and still running at the menu.
start_listener "$work/notify" "$work/notify.log"
env -i HOME="$work" QT_QPA_PLATFORM=offscreen NOTIFY_SOCKET="$work/notify" \
    "$work/bare/roadkiosk" --kiosk >"$work/out" 2>"$work/err" &
pid=$!
pids+=($pid)
wait_for_line "$work/notify.log" '^READY=1' 60 || fail "no content: never ready"
sleep 1
kill -0 "$pid" 2>/dev/null || fail "no content: the kiosk ended"
kill "$pid"
wait "$pid" 2>/dev/null || true
[ -s "$work/out" ] && { cat "$work/out"; fail "no content: the kiosk wrote to standard output"; }
# Its one line is its start: its version and the release it shows (plain folders: none).
[ "$(cat "$work/err")" = "roadkiosk: started, version $(sed -n 's/^project(roadkiosk VERSION \([^ ]*\) .*/\1/p' "$(dirname "$0")/../../CMakeLists.txt"), content release none" ] ||
    { cat "$work/err"; fail "no content: the kiosk said more than that it started"; }
echo "no content: nothing about content, at the menu"
