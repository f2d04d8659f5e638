# Shared by the session tests: a private folder, the unit's way of starting the kiosk, a stand-in
# service manager's socket, a bare X server, and waiting with a deadline.
set -euo pipefail

build=$1
unit=$build/packaging/roadkiosk.service
probe=$build/tests/session/session_probe
program=$build/app/roadkiosk
work=$(mktemp -d /tmp/roadkiosk-session.XXXXXX)
chmod 755 "$work"
mkdir -m 700 "$work/xdg"
export XDG_RUNTIME_DIR=$work/xdg
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# The program folder of the unit, and the unit's environment, its launcher's compositor command
# and the kiosk command, with that folder replaced by another one.
launcher=$build/packaging/kiosk-session
unit_program_dir() { sed -n 's#^ExecStart=\(.*\)/kiosk-session start$#\1#p' "$unit"; }
unit_environment() { sed -n "s#^Environment=##p" "$unit" | sed "s#$(unit_program_dir)#$1#g"; }
unit_kiosk_command() { echo "$1/roadkiosk $(sed -n 's#^ *PATH=$kiosk_path "$program" \(.*\) &$#\1#p' "$launcher")"; }
unit_compositor_command() { sed -n 's#^ *exec \(/usr/bin/cage .*\) "$@" -- "$0" kiosk$#\1#p' "$launcher" | sed "s#\$# -- $1/kiosk-session kiosk#"; }

# A copy of the built program and its content that any user can read.
copy_program() {
    local to=$1
    mkdir -p "$to"
    cp "$program" "$to/"
    sed "s#$(unit_program_dir)#$to#g" "$launcher" >"$to/kiosk-session"
    chmod +x "$to/kiosk-session"
    cp -r "$build/app/FXML" "$build/app/FOTO" "$build/app/PETA" "$build/app/FOTO JBT" "$to/"
    chmod -R a+rX "$to"
}

# Waits up to SECONDS for a line matching PATTERN in FILE.
wait_for_line() {
    local file=$1 pattern=$2 seconds=$3
    for _ in $(seq $((seconds * 10))); do
        grep -q "$pattern" "$file" 2>/dev/null && return 0
        sleep 0.1
    done
    return 1
}

# A stand-in service manager's socket; messages go to FILE. Run as USER if given.
start_listener() {
    local socket=$1 file=$2
    shift 2
    "$@" "$probe" listen "$socket" >"$file" &
    pids+=($!)
    wait_for_line "$file" '^listening' 20 || fail "the stand-in socket did not open"
}

# A bare X server, no window manager: sets DISPLAY.
start_bare_x() {
    local size=$1
    exec 7>"$work/display"
    Xvfb -displayfd 7 -screen 0 "${size}x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
    pids+=($!)
    exec 7>&-
    for _ in $(seq 200); do [ -s "$work/display" ] && break; sleep 0.1; done
    [ -s "$work/display" ] || fail "Xvfb did not start"
    export DISPLAY=:$(head -n 1 "$work/display")
}

# Where a stage point (stage units) lies on a screen of W x H, the stage letterboxed in it.
stage_to_screen() {
    awk -v x="$1" -v y="$2" -v w="$3" -v h="$4" 'BEGIN {
        s = w / 1080 < h / 1920 ? w / 1080 : h / 1920
        printf "%d %d\n", (w - 1080 * s) / 2 + x * s, (h - 1920 * s) / 2 + y * s }'
}

# Taps a control of a screen shown on the X screen of $width x $height, by its place on the stage.
tap() {
    local at x y
    at=$(QT_QPA_PLATFORM=offscreen "$probe" centre "$1" "$2" "$3") || fail "no control $3 on $1"
    read -r x y <<<"$(stage_to_screen $at "$width" "$height")"
    # As a visitor, who looks at a screen before tapping it: a tap within moments of a screen
    # change is taken for the end of the one before.
    sleep 0.5
    xdotool mousemove "$x" "$y" click 1
}

# Checks that the non-black pixels of a screenshot are the stage letterboxed in a window of W x H
# at the screenshot's top left, within a pixel of rounding.
expect_letterboxed() {
    local shot=$1 w=$2 h=$3
    local box
    box=$(QT_QPA_PLATFORM=offscreen "$probe" stage-box "$shot") || fail "cannot read $shot"
    echo "$box"
    read -r _ iw ih _ bx by bw bh <<<"$box"
    awk -v iw="$iw" -v ih="$ih" -v bx="$bx" -v by="$by" -v bw="$bw" -v bh="$bh" -v w="$w" -v h="$h" 'BEGIN {
        s = w / 1080 < h / 1920 ? w / 1080 : h / 1920
        ew = 1080 * s; eh = 1920 * s; ex = (w - ew) / 2; ey = (h - eh) / 2
        bad = 0
        if (bx - ex > 1.5 || ex - bx > 1.5) bad = 1
        if (by - ey > 1.5 || ey - by > 1.5) bad = 1
        if (bw - ew > 2 || ew - bw > 2) bad = 1
        if (bh - eh > 2 || eh - bh > 2) bad = 1
        if (bad) { printf "stage expected at %.1f %.1f size %.1f x %.1f\n", ex, ey, ew, eh; exit 1 }
    }' || fail "the screenshot is not the stage letterboxed in a $w x $h window"
}

# The kiosk says nothing about content: the only line it may write while it works is its start.
# Fails, with WHAT, when FILE holds any other.
expect_nothing_but_its_start() {
    local file=$1 what=$2
    if grep -qv '^roadkiosk: started, version [^ ]*, content release [^ ]*$' "$file"; then
        cat "$file"
        fail "$what"
    fi
}
