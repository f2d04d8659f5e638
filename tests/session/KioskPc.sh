#!/usr/bin/env bash
# What a kiosk PC gets beside the session, as the package ships it: the hardware watchdog's
# setting, the panel's schedule (units that verify clean, shipped off, and its launcher's choices
# against a stand-in systemctl), and the operator's screenshot command.
#   KioskPc.sh BUILD PACKAGE_FOLDER
source "$(dirname "$0")/SessionCommon.sh"

deb=$(ls "$2"/roadkiosk_*.deb)
root=$work/root
dpkg-deb -x "$deb" "$root"
depends=$(dpkg-deb -f "$deb" Depends)
echo "$depends" | tr ',' '\n' | sed 's/^ *//; s/ .*//' | grep -qx grim || fail "the package does not depend on grim: $depends"

# The watchdog: a drop-in systemd reads, with a period it can parse.
watchdog=$root/usr/lib/systemd/system.conf.d/60-roadkiosk-watchdog.conf
[ -f "$watchdog" ] || watchdog=$root/lib/systemd/system.conf.d/60-roadkiosk-watchdog.conf
[ -f "$watchdog" ] || fail "no watchdog drop-in in the package"
[ "$(grep -v '^#' "$watchdog" | grep -v '^$' | head -n 1)" = "[Manager]" ] || fail "the watchdog drop-in is not in [Manager]"
period=$(sed -n 's/^RuntimeWatchdogSec=//p' "$watchdog")
usec=$(systemd-analyze timespan "$period" | sed -n 's/^ *μs: //p')
[ -n "$usec" ] && [ "$usec" -ge 10000000 ] && [ "$usec" -le 600000000 ] ||
    fail "RuntimeWatchdogSec=$period is no period of 10 s to 10 min ($usec us)"

# The schedule's units, shown their commands in the unpacked package as the session's are.
units=$root/usr/lib/systemd/system
[ -d "$units" ] || units=$root/lib/systemd/system
mkdir "$work/units"
for unit in roadkiosk.service roadkiosk-night.timer roadkiosk-morning.timer roadkiosk-night.service \
    roadkiosk-morning.service roadkiosk-night-at-start.service; do
    [ -f "$units/$unit" ] || fail "no $unit in the package"
    sed "s#=/usr/lib/roadkiosk/#=$root/usr/lib/roadkiosk/#" "$units/$unit" >"$work/units/$unit"
done
said=$(cd "$work/units" && systemd-analyze verify roadkiosk-night.timer roadkiosk-morning.timer roadkiosk-night.service \
    roadkiosk-morning.service roadkiosk-night-at-start.service 2>&1) || true
[ -z "$said" ] || fail "systemd-analyze verify: $said"
for timer in night morning; do
    calendar=$(sed -n 's/^OnCalendar=//p' "$units/roadkiosk-$timer.timer")
    systemd-analyze calendar "$calendar" >/dev/null || fail "roadkiosk-$timer.timer: OnCalendar=$calendar does not parse"
done
# Shipped off: nothing in the package turns a timer on, nor do its scripts.
[ ! -d "$root/etc/systemd" ] || fail "the package ships $(cd "$root" && find etc/systemd)"
control=$work/control
dpkg-deb -e "$deb" "$control"
! grep -n 'enable.*roadkiosk-\(night\|morning\)' "$control"/* || fail "a maintainer script turns the schedule on"

# The launcher of the schedule against a stand-in systemctl, in a mount namespace of its own where
# no framebuffer is reached: it answers the timers' next elapses and the session's enablement,
# and writes down what it was asked to do.
schedule=$root/usr/lib/roadkiosk/panel-schedule
sh -n "$schedule" || fail "panel-schedule is no shell script"
cat >"$work/systemctl" <<'STUB'
#!/bin/sh
case "$*" in
"show -P NextElapseUSecRealtime roadkiosk-morning.timer") echo "$MORNING" ;;
"show -P NextElapseUSecRealtime roadkiosk-night.timer") echo "$NIGHT" ;;
"is-enabled --quiet roadkiosk.service") [ "$ENABLED" = yes ] ;;
*) echo "$*" >>"$ASKED" ;;
esac
STUB
chmod +x "$work/systemctl"
mkdir -p "$work/class/graphics/fb0"
schedule_says() { # STEP MORNING NIGHT ENABLED: what it asked systemctl to do, on one line, and the panel
    : >"$work/asked"
    echo - >"$work/class/graphics/fb0/blank"
    env MORNING="$2" NIGHT="$3" ENABLED="$4" ASKED="$work/asked" \
        unshare --mount --propagation private sh -c \
        'mount --bind "$0/systemctl" /usr/bin/systemctl || exit 9
         mount --bind "$0/class" /sys/class || exit 9
         exec "$1" "$2"' "$work" "$schedule" "$1" 2>"$work/said" || fail "panel-schedule $1: $(cat "$work/said")"
    echo "$(tr '\n' ';' <"$work/asked")|$(cat "$work/class/graphics/fb0/blank")"
}
# {step, the morning timer's next elapse, the night timer's, the session enabled, what is asked,
# what the panel is told: 4 powered down, 0 lit, - nothing}
while IFS='|' read -r step morning night enabled expected panel; do
    [ -n "$step" ] || continue
    said=$(schedule_says "$step" "$morning" "$night" "$enabled")
    [ "$said" = "$expected|$panel" ] ||
        fail "$step, morning '$morning', night '$night', enabled $enabled: '$said', not '$expected|$panel'"
done <<'CASES'
if-night|Sat 2026-12-26 06:00:00 UTC|Fri 2026-12-25 22:00:00 UTC|yes||-
if-night|Sat 2026-12-26 06:00:00 UTC|Sat 2026-12-26 22:00:00 UTC|yes|stop --no-block roadkiosk.service;|4
if-night|Fri 2026-12-25 06:00:00 UTC|Fri 2026-12-25 22:00:00 UTC|yes|stop --no-block roadkiosk.service;|4
if-night|Mon 2026-12-28 06:00:00 UTC|Mon 2026-12-28 20:00:00 UTC|yes|stop --no-block roadkiosk.service;|4
if-night|Mon 2026-12-28 06:00:00 UTC|Fri 2026-12-25 20:00:00 UTC|yes||-
if-night||Fri 2026-12-25 22:00:00 UTC|yes||-
if-night|Sat 2026-12-26 06:00:00 UTC||yes||-
if-night|@1766815200|@1766700000|yes||-
if-night|@1766700000|@1766815200|yes|stop --no-block roadkiosk.service;|4
night|||yes|stop roadkiosk.service;|4
morning|||yes|start --no-block roadkiosk.service;|0
morning|||no||0
CASES

# The screenshot is root's: anyone else is told so, and nothing is taken.
screenshot=$root/usr/sbin/roadkiosk-screenshot
[ -x "$screenshot" ] || fail "no roadkiosk-screenshot in the package"
sh -n "$screenshot" || fail "roadkiosk-screenshot is no shell script"
zcat "$root/usr/share/man/man8/roadkiosk-screenshot.8.gz" 2>/dev/null | grep -q '^\.TH ROADKIOSK-SCREENSHOT 8 ' || fail "no manual page of roadkiosk-screenshot"
if [ "$(id -u)" -eq 0 ]; then
    status=0
    said=$(cd "$work" && setpriv --reuid=nobody --regid=nogroup --clear-groups "$screenshot" 2>&1) || status=$?
    [ "$status" -eq 2 ] && echo "$said" | grep -q 'run it as root' || fail "as nobody, roadkiosk-screenshot: status $status: $said"
    [ -z "$(ls "$work" | grep roadkiosk-screen)" ] || fail "as nobody, roadkiosk-screenshot wrote a file"
fi
echo "kiosk PC: the watchdog at $period; the schedule's units verify clean and ship off; its launcher chose as the table says; the screenshot is root's"
