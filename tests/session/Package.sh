#!/usr/bin/env bash
# The .deb carries the kiosk session: it depends on the compositor and Qt's Wayland plugin, its
# unit passes systemd-analyze verify as installed (which exits 0 even on unknown keys, so any
# output fails), the unit's program and PAM service are in the package, the unit's path finds no
# browser, and the maintainer scripts make the kiosk's user, once, and enable nothing.
source "$(dirname "$0")/SessionCommon.sh"

(cd "$build" && cpack -G DEB -B "$work/package" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; fail "cpack failed"; }
deb=$(ls "$work"/package/roadkiosk_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
for needed in cage qt6-wayland libsystemd0; do
    echo "$depends" | tr ',' '\n' | sed 's/^ *//; s/ .*//' | grep -qx "$needed" || fail "the package does not depend on $needed: $depends"
done

root=$work/root
dpkg-deb -x "$deb" "$root"
installed=$root/lib/systemd/system/roadkiosk.service
[ -f "$installed" ] || installed=$root/usr/lib/systemd/system/roadkiosk.service
[ -f "$installed" ] || fail "no unit in the package"
said=$(systemd-analyze verify "$installed" 2>&1) || true
[ -z "$said" ] || fail "systemd-analyze verify: $said"
# The check itself notices a fault: a misspelt key.
sed 's/^WatchdogSec=/WatchdogSecs=/' "$installed" >"$work/roadkiosk.service"
[ -n "$(systemd-analyze verify "$work/roadkiosk.service" 2>&1)" ] || fail "verify says nothing of a misspelt key"

kiosk=$(sed -n 's#^ExecStart=.* -- \([^ ]*\).*#\1#p' "$installed")
[ -x "$root$kiosk" ] || fail "the unit's program $kiosk is not in the package"
pam=$(sed -n 's/^PAMName=//p' "$installed")
[ -f "$root/usr/lib/pam.d/$pam" ] || fail "the unit's PAM service $pam is not in the package"
path=$(sed -n 's/^Environment=PATH=//p' "$installed")
[ -n "$path" ] || fail "the unit leaves the path as it finds it"
IFS=: read -ra folders <<<"$path"
for folder in "${folders[@]}"; do
    for opener in xdg-open x-www-browser www-browser sensible-browser gnome-www-browser firefox firefox-esr chromium chromium-browser; do
        if [ -e "$root$folder/$opener" ] || [ -e "$folder/$opener" ]; then fail "the unit's path finds $folder/$opener"; fi
    done
done

# The maintainer scripts, with stand-ins for the commands that would change this machine.
control=$work/control
dpkg-deb -e "$deb" "$control"
for script in preinst postinst prerm postrm; do
    [ -x "$control/$script" ] || fail "no $script"
    sh -n "$control/$script" || fail "$script is not valid sh"
done
stubs=$work/stubs
mkdir "$stubs"
for command in adduser systemctl mkdir rm rmdir mv install groupadd roadkiosk-tool; do
    printf '#!/bin/sh\necho "%s $*" >>"%s/calls"\n' "$command" "$work" >"$stubs/$command"
done
# getent: the groups a seat needs exist but render; the user exists once $work/user-made is there.
cat >"$stubs/getent" <<STUB
#!/bin/sh
case "\$1 \$2" in
    "passwd roadkiosk") [ -e "$work/user-made" ] ;;
    "group video"|"group input"|"group audio") exit 0 ;;
    *) exit 2 ;;
esac
STUB
chmod +x "$stubs"/*
run_script() { rm -f "$work/calls"; touch "$work/calls"; PATH="$stubs:/usr/bin:/bin" sh "$control/$1" "${@:2}" || fail "$1 $* failed"; }

run_script postinst configure
grep -q '^adduser --system .*roadkiosk$' "$work/calls" || { cat "$work/calls"; fail "postinst made no system user roadkiosk"; }
for group in video input audio; do
    grep -qx "adduser roadkiosk $group" "$work/calls" || { cat "$work/calls"; fail "roadkiosk is not put in $group"; }
done
grep -q "adduser roadkiosk render" "$work/calls" && fail "roadkiosk put in a group that does not exist"
grep -q "enable" "$work/calls" && fail "postinst enables the unit"
touch "$work/user-made"
run_script postinst configure 0.1.0
grep -q '^adduser --system' "$work/calls" && fail "an upgrade makes the user again"
run_script prerm remove
run_script postrm purge
grep -q "enable\|deluser" "$work/calls" && fail "removal did more than forget the unit"
echo "package: depends on cage and qt6-wayland; the unit verifies clean; the scripts make the user once"
