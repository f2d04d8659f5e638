#!/usr/bin/env bash
# Peak resident memory over the tour of every screen (kiosk_probe tour), the program an X client of
# cage's Xwayland as in the kiosk session, on wlroots' headless backend with its output turned to a
# portrait panel (720 x 1280: the headless backend's only size). Runs as an unprivileged user, as
# cage will not run as root. Prints each run's peak and their median; never fails on them.
#   bench/cage-tour.sh BUILD [RUNS]
set -euo pipefail
build=$(realpath "$1")
runs=${2:-3}
user=nobody
as_user=(setpriv --reuid="$user" --regid="$(id -g "$user")" --clear-groups)
if [ "$(id -u)" -ne 0 ]; then as_user=(); fi
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
chmod 700 "$runtime"
chown "$user" "$runtime" 2>/dev/null || true

peaks=()
for _ in $(seq "$runs"); do
    line=$("${as_user[@]}" env -i PATH=/usr/bin:/bin HOME="$runtime" XDG_RUNTIME_DIR="$runtime" \
        WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
        /usr/bin/cage -r -- env QT_QPA_PLATFORM=xcb QT_QUICK_BACKEND=software \
        "$build/bench/kiosk_probe" tour 2>/dev/null | grep '^tour ' || true)
    read -r _ screens kb misplaced <<<"$line"
    [ -n "${kb:-}" ] || { echo "cage-tour: the tour did not finish under cage" >&2; exit 1; }
    echo "  tour of $screens screens under cage: peak resident $kb KB, $misplaced screens off their position"
    peaks+=("$kb")
done
median=$(printf '%s\n' "${peaks[@]}" | sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }')
awk -v k="$median" -v n="$runs" 'BEGIN { printf "cage-tour: peak resident memory over the tour under cage, median of %d: %.1f MB\n", n, k / 1024 }'
