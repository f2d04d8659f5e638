#!/usr/bin/env bash
# The package's metrics units as installed: the timer and its service, the session's drop-in with
# the session's unit, and the loopback drop-in with Debian's node-exporter unit, each verified by
# systemd-analyze (which exits 0 even on unknown keys: any output fails); a misspelt key in each
# drop-in is seen, so the drop-in is read. The timer is enabled by the package's postinst.
#   Units.sh PACKAGE_FOLDER
set -euo pipefail
fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d /tmp/roadkiosk-units.XXXXXX)
trap 'rm -rf "$work"' EXIT
deb=$(ls "$1"/roadkiosk_*.deb)
root=$work/root
dpkg-deb -x "$deb" "$root"
units=$root/usr/lib/systemd/system
[ -d "$units" ] || units=$root/lib/systemd/system

# The units, their commands shown in the unpacked package.
verify() {
    local said
    said=$(systemd-analyze verify "$@" 2>&1) || true
    echo "$said"
}
mkdir -p "$work/session/roadkiosk.service.d" "$work/exporter/prometheus-node-exporter.service.d" "$work/timer"
program_dir=$(sed -n 's#^ExecStart=\(.*\)/roadkiosk-tool metrics$#\1#p' "$units/roadkiosk-metrics.service")
[ -n "$program_dir" ] && [ -x "$root$program_dir/roadkiosk-tool" ] || fail "the metrics service runs no roadkiosk-tool of the package"
in_root() { sed "s#$program_dir/#$root$program_dir/#g" "$1" >"$2"; }
in_root "$units/roadkiosk-metrics.service" "$work/timer/roadkiosk-metrics.service"
cp "$units/roadkiosk-metrics.timer" "$work/timer/"
in_root "$units/roadkiosk.service" "$work/session/roadkiosk.service"
in_root "$units/roadkiosk.service.d/metrics.conf" "$work/session/roadkiosk.service.d/metrics.conf"
[ -f /lib/systemd/system/prometheus-node-exporter.service ] || fail "Debian's node-exporter is not installed (./dev installs it)"
cp /lib/systemd/system/prometheus-node-exporter.service "$work/exporter/"
cp "$units/prometheus-node-exporter.service.d/roadkiosk-loopback.conf" "$work/exporter/prometheus-node-exporter.service.d/"
for unit in timer/roadkiosk-metrics.timer timer/roadkiosk-metrics.service session/roadkiosk.service \
    exporter/prometheus-node-exporter.service; do
    said=$(verify "$work/$unit")
    [ -z "$said" ] || fail "systemd-analyze verify $unit: $said"
done
for dropin in session/roadkiosk.service.d/metrics.conf exporter/prometheus-node-exporter.service.d/roadkiosk-loopback.conf; do
    cp "$work/$dropin" "$work/$dropin.good"
    sed -i 's/^\(Exec[A-Za-z]*\)=/\1s=/' "$work/$dropin"
    unit=$(dirname "$dropin"); unit=${unit%.d}
    [ -n "$(verify "$work/$unit")" ] || fail "verify says nothing of a misspelt key in $dropin: the drop-in is not read"
    mv "$work/$dropin.good" "$work/$dropin"
done
grep -qx 'ExecStopPost=-+.*/roadkiosk-tool metrics' "$units/roadkiosk.service.d/metrics.conf" ||
    fail "the session does not write the metrics, as root and whatever they say, after each run"
grep -qx 'StateDirectory=roadkiosk/session' "$units/roadkiosk.service.d/metrics.conf" || fail "no state folder for the visit record"

# The postinst enables the timer (Debian's helper, on a first install): seen in its text.
control=$work/control
dpkg-deb -e "$deb" "$control"
grep -q 'deb-systemd-helper enable roadkiosk-metrics.timer' "$control/postinst" || fail "the postinst does not enable the timer"
[ "$(dpkg-deb -f "$deb" Recommends)" = "prometheus-node-exporter, systemd-timesyncd | time-daemon" ] ||
    fail "the package recommends $(dpkg-deb -f "$deb" Recommends)"
echo "metrics units: the timer, its service and both drop-ins verify clean, and each drop-in is read"
