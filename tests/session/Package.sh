#!/usr/bin/env bash
# The .deb carries the kiosk session: it depends on the compositor and Qt's Wayland plugin, its
# unit passes systemd-analyze verify as installed (which exits 0 even on unknown keys, so any
# output fails), the unit's launcher and program are in the package, the unit's path finds no
# browser, and the four maintainer scripts are in it.
source "$(dirname "$0")/SessionCommon.sh"

# The package, as cpack made it from this build (tests/install/MakePackage.sh).
deb=$(ls "$2"/roadkiosk_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
for needed in cage xwayland seatd libsystemd0; do
    echo "$depends" | tr ',' '\n' | sed 's/^ *//; s/ .*//' | grep -qx "$needed" || fail "the package does not depend on $needed: $depends"
done

root=$work/root
dpkg-deb -x "$deb" "$root"
installed=$root/lib/systemd/system/roadkiosk.service
[ -f "$installed" ] || installed=$root/usr/lib/systemd/system/roadkiosk.service
[ -f "$installed" ] || fail "no unit in the package"
# verify looks for the unit's commands on this machine: it is shown them in the unpacked package.
program_dir=$(sed -n 's#^ExecStart=\(.*\)/kiosk-session start$#\1#p' "$installed")
sed "s#=$program_dir/#=$root$program_dir/#" "$installed" >"$work/roadkiosk.service"
said=$(systemd-analyze verify "$work/roadkiosk.service" 2>&1) || true
[ -z "$said" ] || fail "systemd-analyze verify: $said"
# The check itself notices a fault: a misspelt key.
sed -i 's/^WatchdogSec=/WatchdogSecs=/' "$work/roadkiosk.service"
[ -n "$(systemd-analyze verify "$work/roadkiosk.service" 2>&1)" ] || fail "verify says nothing of a misspelt key"

launcher=$(sed -n 's#^ExecStart=\([^ ]*\) start$#\1#p' "$installed")
[ -x "$root$launcher" ] || fail "the unit's launcher $launcher is not in the package"
for step in ExecStop ExecStopPost; do
    [ "$(sed -n "s#^$step=##p" "$installed")" = "$launcher $([ $step = ExecStop ] && echo stop || echo ended)" ] ||
        fail "the unit's $step is not its launcher's"
done
kiosk=$(sed -n 's#^program=##p' "$root$launcher")
[ -x "$root$kiosk" ] || fail "the launcher's program $kiosk is not in the package"
sh -n "$root$launcher" || fail "the launcher is no shell script"
# No login session: its scope would keep the kiosk's notifications from the unit.
! grep -q '^PAMName=' "$installed" || fail "the unit opens a login session"
path=$(sed -n 's/^Environment=PATH=//p' "$installed")
[ -n "$path" ] || fail "the unit leaves the path as it finds it"
IFS=: read -ra folders <<<"$path"
for folder in "${folders[@]}"; do
    for opener in xdg-open x-www-browser www-browser sensible-browser gnome-www-browser firefox firefox-esr chromium chromium-browser; do
        if [ -e "$root$folder/$opener" ] || [ -e "$folder/$opener" ]; then fail "the unit's path finds $folder/$opener"; fi
    done
done

# The maintainer scripts are there; PackageOnDebian.sh runs them for real.
control=$work/control
dpkg-deb -e "$deb" "$control"
for script in preinst postinst prerm postrm; do
    [ -x "$control/$script" ] || fail "no $script"
    sh -n "$control/$script" || fail "$script is not valid sh"
done
# The operator's settings file is a conffile, so that dpkg keeps an operator's changes, and sets
# nothing (comments only), so that upgrades leave it alone; the package's defaults beside the
# program, not a conffile, turn the idle return on.
[ "$(sort "$control/conffiles" | tr '\n' ' ')" = "/etc/roadkiosk/kiosk.conf /etc/sudoers.d/roadkiosk " ] ||
    fail "the conffiles are: $(cat "$control/conffiles" 2>&1)"
set_lines=$(grep -v '^[[:space:]]*\([#;]\|$\)' "$root/etc/roadkiosk/kiosk.conf" || true)
[ -z "$set_lines" ] || fail "the shipped /etc/roadkiosk/kiosk.conf sets something: $set_lines"
grep -qx 'idle-return-seconds=180' "$root/usr/share/roadkiosk/kiosk.conf" || fail "the package's defaults do not turn the idle return on"
echo "package: depends on cage, xwayland and seatd; the unit verifies clean; the maintainer scripts are there; kiosk.conf is a conffile that sets nothing, the defaults beside it"
