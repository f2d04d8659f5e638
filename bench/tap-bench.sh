#!/usr/bin/env bash
# Taps as a visitor makes them, through a 1080 x 1920 Xvfb with Mesa's software OpenGL only (the
# kiosk then draws with Qt Quick's software scene graph): each tap sent with XTEST and its answer
# seen by tap_watch, outside the kiosk, in the X server's pixels, when the screen matches the
# atlas's picture of the screen the tap leads to. The anchor, in the same run: a full-screen window
# whose one rectangle changes colour on a tap. Then the overview map's frames while a finger pans
# and the wheel zooms, and the start to the first frame shown. All of it again on two cores
# (taskset -c 0,1 for the X server and the program; tap_watch stays off them). Prints figures and
# ratios; never fails on them. The program is started as on a desktop (full screen, the cursor
# hidden), whose website screen is the atlas's; the kiosk session's differs by one button.
#   bench/tap-bench.sh BUILD [ROUNDS] [bridges-x100]
#   bridges-x100: the bridge file grown to 100 times its records (31 MB), on all cores only
#   BEFORE=PROGRAM in the environment: an earlier build's roadkiosk, measured in the same run
rounds=${2:-8}
# shellcheck source=../tests/session/SessionCommon.sh
source "$(dirname "$0")/../tests/session/SessionCommon.sh" "$1"
watch=$build/bench/tap_watch
trivial=$build/bench/trivial_window
tool=$build/app/roadkiosk-tool
large=${3:-}

copy_program "$work/kiosk"
core_runs=("" 0,1)
programs=(after)
if [ -n "${BEFORE:-}" ]; then
    cp "$BEFORE" "$work/kiosk/roadkiosk-before"
    programs=(before after)
fi
binary_of() { if [ "$1" = before ]; then echo "$work/kiosk/roadkiosk-before"; else echo "$work/kiosk/roadkiosk"; fi; }
if [ "$large" = bridges-x100 ]; then
    # The sample's records first, so that every sheet shows what it showed; then 99 copies of them.
    for file in "$work/kiosk/FXML/DATAJEMBATAN.xml" "$work/kiosk/FXML/DATAJEMBATAN.txt"; do
        /usr/bin/python3 - "$file" <<'GROW'
import sys
path = sys.argv[1]
text = open(path, encoding="utf-8").read()
first, last = text.index("<inforuas>"), text.rindex("</inforuas>") + len("</inforuas>")
records = text[first:last]
open(path, "w", encoding="utf-8").write(text[:last] + ("\n\t" + records) * 99 + text[last:])
GROW
    done
    core_runs=("")
fi
QT_QPA_PLATFORM=offscreen "$tool" atlas "$work/kiosk" --out "$work/atlas" >/dev/null 2>&1 || fail "the atlas failed"
QT_QPA_PLATFORM=offscreen "$watch" route "$work/kiosk" "$work/atlas" "$work/route" || fail "no route"

# x_server CORES: a bare X server of the stage's size, on those cores (or all)
xvfb_pid=
x_server() {
    local pin=()
    [ -n "$1" ] && pin=(taskset -c "$1")
    [ -n "$xvfb_pid" ] && { kill "$xvfb_pid"; wait "$xvfb_pid" 2>/dev/null || true; }
    rm -f "$work/display"
    exec 7>"$work/display"
    "${pin[@]}" Xvfb -displayfd 7 -screen 0 1080x1920x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    pids+=($xvfb_pid)
    exec 7>&-
    for _ in $(seq 200); do [ -s "$work/display" ] && break; sleep 0.1; done
    [ -s "$work/display" ] || fail "Xvfb did not start"
    export DISPLAY=:$(head -n 1 "$work/display")
}

# run_with CORES PROGRAM ARGS...: starts it in the background (pid in $started)
started=
run_with() {
    local cores=$1
    shift
    if [ -n "$cores" ]; then taskset -c "$cores" "$@" & else "$@" & fi
    started=$!
    pids+=($started)
}
stop() { kill "$1" 2>/dev/null || true; wait "$1" 2>/dev/null || true; }

# The watcher keeps off the cores the program is given, where it is given some.
watcher() {
    if [ -n "$cores" ]; then taskset -c "2-$(($(nproc) - 1))" "$watch" "$@"; else "$watch" "$@"; fi
}

menu_at=$(awk '$6 == "BT4" { print $2, $3, $5 }' "$work/route")
map_file=$(awk '{ print $3 }' <<<"$menu_at")
report() {
    local name=$1 cores=$2 label=$3
    echo "tap bench, $label, $name: taps through Xvfb 1080 x 1920, tap sent to the target screen's pixels shown ($rounds rounds, each program and the anchor in turn)"
    awk '
        function sort(a, n,   i, j, t) { for (i = 2; i <= n; i++) { t = a[i]; for (j = i - 1; j >= 1 && a[j] > t; j--) a[j + 1] = a[j]; a[j + 1] = t } }
        function pct(a, n, f,   k) { k = int(f * (n - 1) + 0.5) + 1; return a[k] }
        $1 == "tap" && $3 == "jb001006" { n["sheet"]++; v["sheet", n["sheet"]] = $4 }
        $1 == "tap" { n[$2]++; v[$2, n[$2]] = $4; all++; if ($2 != "trivial") { kn++; k[kn] = $4 } }
        END {
            order = "trivial menu sections bridges info"
            split(order, fam, " ")
            for (i = 1; i <= 5; i++) { f = fam[i]; m = n[f]; for (j = 1; j <= m; j++) a[j] = v[f, j]; sort(a, m)
                med[f] = pct(a, m, 0.5); p90[f] = pct(a, m, 0.9); p99[f] = pct(a, m, 0.99); over[f] = 0
                for (j = 1; j <= m; j++) if (a[j] > 16.7) over[f]++ }
            printf "  %-10s %6s %9s %9s %9s %12s %10s\n", "family", "taps", "median", "p90", "p99", "p90 x triv", "> 16.7 ms"
            for (i = 1; i <= 5; i++) { f = fam[i]
                printf "  %-10s %6d %6.1f ms %6.1f ms %6.1f ms %12.2f %9.0f %%\n", f, n[f], med[f], p90[f], p99[f], p90[f] / p90["trivial"], 100 * over[f] / n[f] }
            sort(k, kn)
            printf "  %-10s %6d %6.1f ms %6.1f ms %6.1f ms %12.2f\n", "all kiosk", kn, pct(k, kn, 0.5), pct(k, kn, 0.9), pct(k, kn, 0.99), pct(k, kn, 0.9) / p90["trivial"]
            m = n["sheet"]; for (j = 1; j <= m; j++) a[j] = v["sheet", j]; sort(a, m)
            printf "  %-10s %6d %6.1f ms %6.1f ms %6.1f ms %12.2f   (BTB001006 to the bridge sheet jb001006)\n", "of which", m, pct(a, m, 0.5), pct(a, m, 0.9), pct(a, m, 0.99), pct(a, m, 0.9) / p90["trivial"]
        }' "$work/taps-$cores-$name"
    awk '{ n[$2] += $3; s[$2] += $4; m[$2] = m[$2] " " $5; p[$2] = p[$2] " " $6 }
        END { for (k in n) printf "  overview map, %-4s %4d frames in %.2f s: %5.1f fps; frame gap median (each round) %s ms, p90 %s ms\n", k, n[k], s[k], n[k] / s[k], m[k], p[k] }' "$work/frames-$cores-$name"
    awk '
        function sort(a, n,   i, j, t) { for (i = 2; i <= n; i++) { t = a[i]; for (j = i - 1; j >= 1 && a[j] > t; j--) a[j + 1] = a[j]; a[j + 1] = t } }
        $1 == name && $2 == "start" { k[++kn] = $3 } $1 == "trivial" && $2 == "start" { t[++tn] = $3 }
        END { sort(k, kn); sort(t, tn); km = k[int((kn + 1) / 2)]; tm = t[int((tn + 1) / 2)]
              printf "  start to the first frame shown, median of %d: kiosk %.1f ms, trivial window %.1f ms, %.2f x\n", kn, km, tm, km / tm }' name="$name" "$work/starts-$cores"
    echo
}

for cores in "${core_runs[@]}"; do
    x_server "$cores"
    label=${cores:+on cores $cores}
    label=${label:-on all $(nproc) cores}
    [ -n "$large" ] && label="$label, $(du -h "$work/kiosk/FXML/DATAJEMBATAN.xml" | cut -f1) bridge file"
    # Round by round, the anchor and each program in turn, so that a change in the machine's load
    # falls on all of them alike.
    for name in "${programs[@]}"; do : >"$work/taps-$cores-$name"; : >"$work/frames-$cores-$name"; done
    : >"$work/trivial-$cores"
    for round in $(seq "$rounds"); do
        run_with "$cores" env QT_QPA_PLATFORM=xcb "$trivial"
        watcher trivial 10 >>"$work/trivial-$cores" || fail "trivial taps"
        stop "$started"
        for name in "${programs[@]}"; do
            run_with "$cores" env QT_QPA_PLATFORM=xcb "$(binary_of "$name")"
            watcher taps "$work/route" "$work/atlas" 1 >>"$work/taps-$cores-$name" || fail "kiosk taps"
            # The overview map: from the menu, then the wheel's zoom and a finger's pan.
            read -r mx my _ <<<"$menu_at"
            watcher drag "$work/atlas" "$map_file" "$mx" "$my" 540 1000 >>"$work/frames-$cores-$name" ||
                fail "map gestures"
            stop "$started"
        done
    done
    for name in "${programs[@]}"; do cat "$work/trivial-$cores" >>"$work/taps-$cores-$name"; done
    for _ in 1 2 3 4 5 6 7 8; do
        for name in "${programs[@]}"; do
            binary=$(binary_of "$name")
            if [ -n "$cores" ]; then
                watcher start taskset -c "$cores" env QT_QPA_PLATFORM=xcb "$binary" | sed "s/^/$name /"
            else
                watcher start env QT_QPA_PLATFORM=xcb "$binary" | sed "s/^/$name /"
            fi
        done
        if [ -n "$cores" ]; then
            watcher start taskset -c "$cores" env QT_QPA_PLATFORM=xcb "$trivial" | sed 's/^/trivial /'
        else
            watcher start env QT_QPA_PLATFORM=xcb "$trivial" | sed 's/^/trivial /'
        fi
    done >"$work/starts-$cores"
    for name in "${programs[@]}"; do
        report "$name" "$cores" "$label"
    done
done
# TAP_BENCH_KEEP=DIR in the environment: each tap's line kept there, for a look screen by screen.
if [ -n "${TAP_BENCH_KEEP:-}" ]; then mkdir -p "$TAP_BENCH_KEEP" && cp "$work"/taps-* "$work"/route "$TAP_BENCH_KEEP"/; fi
