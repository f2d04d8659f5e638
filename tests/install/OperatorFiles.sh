#!/usr/bin/env bash
# What the package brings an operator beside the program: the drop-ins that keep a visitor's keys
# from powering the PC off or rebooting it, manual pages for both commands (lintian's
# no-manual-page gone), the README; and, in a throwaway Debian root with the maintainer scripts
# run for real, Ctrl-Alt-Del masked once, an operator's unmask kept through upgrades, purge
# undoing it, and kiosk.conf changed by the operator kept through an upgrade that changes the
# package's defaults, without a question from dpkg, and read over the new defaults.
#   OperatorFiles.sh BUILD SOURCE PACKAGE_FOLDER
set -euo pipefail
build=$1
source_dir=$2
package_folder=$3
here=$(cd "$(dirname "$0")" && pwd)
. "$here/DebianRoot.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*"; exit 1; }
deb=$(ls "$package_folder"/roadkiosk_*.deb)

unpacked=$work/unpacked
dpkg-deb -x "$deb" "$unpacked"
# logind.conf(5) and systemd-system.conf(5) of systemd 252 read these folders, and these keys.
keys=$unpacked/usr/lib/systemd/logind.conf.d/roadkiosk-power-keys.conf
cad=$unpacked/usr/lib/systemd/system.conf.d/roadkiosk-ctrl-alt-del.conf
[ -f "$keys" ] || fail "no logind drop-in"
[ -f "$cad" ] || fail "no system.conf drop-in"
[ "$(sed -n '/^\[/p' "$keys")" = "[Login]" ] || fail "the logind drop-in is not in [Login]"
for key in HandlePowerKey HandlePowerKeyLongPress HandleRebootKey HandleSuspendKey HandleHibernateKey; do
    grep -qx "$key=ignore" "$keys" || fail "the logind drop-in leaves $key as it is"
done
[ "$(sed -n '/^\[/p' "$cad")" = "[Manager]" ] && grep -qx 'CtrlAltDelBurstAction=none' "$cad" ||
    fail "the system.conf drop-in does not keep 7 presses in 2 s from rebooting"
# Each says how to turn it off.
grep -q 'ln -s /dev/null /etc/systemd/logind.conf.d/roadkiosk-power-keys.conf' "$keys" || fail "the logind drop-in says not how to turn it off"
grep -q 'systemctl unmask ctrl-alt-del.target' "$cad" || fail "the Ctrl-Alt-Del drop-in says not how to turn it off"

for page in roadkiosk roadkiosk-tool; do
    file=$unpacked/usr/share/man/man1/$page.1.gz
    [ -f "$file" ] || fail "no manual page for $page"
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$file" 2>&1 >/dev/null) || true
    [ -z "$warnings" ] || fail "man $page warns: $warnings"
    [ "$(zcat "$file" | sed -n 's/^\.TH \([^ ]*\) 1 .*/\1/p')" = "$(echo "$page" | tr a-z A-Z)" ] || fail "$page's page is named otherwise"
done
zcat "$unpacked/usr/share/man/man1/roadkiosk.1.gz" | grep -q 'website\\-address' || fail "roadkiosk(1) does not name the website-address key"
[ "$(zcat "$unpacked/usr/share/doc/roadkiosk/README.md.gz" | md5sum)" = "$(md5sum <"$source_dir/README.md")" ] ||
    fail "the README in /usr/share/doc/roadkiosk is not this one"

lintian "$deb" >"$work/lintian.log" 2>&1 || true
if grep -E 'no-manual-page|manpage|manual-page|README|logind|system\.conf|ctrl-alt-del' "$work/lintian.log"; then
    fail "lintian finds fault with the operator's files"
fi

# The maintainer scripts, in a Debian root.
root=$work/root
mkdir -m 0755 "$root"
debian_root_for "$deb" "$root"
run() { in_root "$root" "$@"; }
install_deb() {
    cp "$1" "$root/tmp/"
    run sh -c "dpkg -i /tmp/$(basename "$1") || apt-get -f install -y -qq" >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; fail "$2"; }
}
mask=$root/etc/systemd/system/ctrl-alt-del.target
# The same program as a newer version, as an upgrade brings it, whose package defaults (values and
# documentation) changed, as any upgrade may change them.
repack=$work/repack
dpkg-deb -R "$deb" "$repack"
sed -i "s/^Version: .*/Version: $(dpkg-deb -f "$deb" Version)+upgrade1/" "$repack/DEBIAN/control"
defaults=usr/share/roadkiosk/kiosk.conf
sed -i -e 's/^idle-return-seconds=180$/idle-return-seconds=240/' -e '1i # A newer text.' "$repack/$defaults"
sed -i "s#^\([0-9a-f]*\)  $defaults\$#$(md5sum <"$repack/$defaults" | cut -d' ' -f1)  $defaults#" "$repack/DEBIAN/md5sums"
dpkg-deb --root-owner-group -b "$repack" "$work/upgrade.deb" >/dev/null

install_deb "$deb" "the first install"
[ "$(readlink "$mask")" = /dev/null ] || fail "the first install leaves ctrl-alt-del.target unmasked"
[ -z "$(run /usr/lib/roadkiosk/roadkiosk --compositor-options 2>&1)" ] ||
    fail "the installed program says something of the package's own settings files"
# The operator turns it off, changes the settings, and the package is upgraded and reinstalled.
rm "$mask"
printf '[kiosk]\nwebsite-address=https://kiosk.example.go.id/\n[display]\nrotation=90\n' >>"$root/etc/roadkiosk/kiosk.conf"
# dpkg with no terminal and no answers: a question about a changed conffile would fail the upgrade.
cp "$work/upgrade.deb" "$root/tmp/"
run sh -c 'dpkg -i /tmp/upgrade.deb </dev/null' >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; fail "the upgrade"; }
! grep -q "Configuration file '/etc/roadkiosk/kiosk.conf'" "$work/dpkg.log" || { cat "$work/dpkg.log"; fail "dpkg asks about kiosk.conf"; }
cmp -s "$repack/$defaults" "$root/$defaults" || fail "the upgrade did not bring the package's new defaults"
install_deb "$work/upgrade.deb" "a reinstall"
[ ! -e "$mask" ] && [ ! -L "$mask" ] || fail "an upgrade masked ctrl-alt-del.target again after the operator unmasked it"
grep -q 'kiosk.example.go.id' "$root/etc/roadkiosk/kiosk.conf" || fail "the upgrade replaced the operator's kiosk.conf"
[ ! -e "$root/etc/roadkiosk/kiosk.conf.dpkg-new" ] && [ ! -e "$root/etc/roadkiosk/kiosk.conf.dpkg-dist" ] ||
    fail "the upgrade left a new kiosk.conf beside the operator's"
[ "$(run /usr/lib/roadkiosk/roadkiosk --compositor-options 2>&1)" = "-r" ] || fail "the installed program does not turn by the kept kiosk.conf"
run dpkg --purge roadkiosk >/dev/null 2>&1
[ ! -e "$root/var/lib/roadkiosk" ] || fail "purge left /var/lib/roadkiosk"

# An operator's own ctrl-alt-del.target is theirs: the install leaves it, and purge too.
mkdir -p "$root/etc/systemd/system"
ln -s /lib/systemd/system/poweroff.target "$mask"
install_deb "$deb" "an install beside the operator's ctrl-alt-del.target"
[ "$(readlink "$mask")" = /lib/systemd/system/poweroff.target ] || fail "the install replaced the operator's ctrl-alt-del.target"
run dpkg --purge roadkiosk >/dev/null 2>&1
[ "$(readlink "$mask")" = /lib/systemd/system/poweroff.target ] || fail "purge removed the operator's ctrl-alt-del.target"
# A mask that is still the package's goes with the purge.
rm "$mask"
install_deb "$deb" "an install after a purge"
[ "$(readlink "$mask")" = /dev/null ] || fail "an install after a purge leaves ctrl-alt-del.target unmasked"
run dpkg --purge roadkiosk >/dev/null 2>&1
[ ! -e "$mask" ] && [ ! -L "$mask" ] || fail "purge left the package's mask of ctrl-alt-del.target"

# A kiosk set up before the package's defaults moved out of kiosk.conf (the old conffile's text as
# it shipped), its kiosk.conf edited: the one upgrade to this layout asks, as the README says, and
# its command keeps the operator's file, which the new program reads as it stands.
older=$work/older
dpkg-deb -R "$deb" "$older"
sed -i "s/^Version: .*/Version: $(dpkg-deb -f "$deb" Version)~before1/" "$older/DEBIAN/control"
cp "$here/kiosk-conf-before-defaults.conf" "$older/etc/roadkiosk/kiosk.conf"
rm "$older/$defaults"
sed -i "\#  $defaults\$#d" "$older/DEBIAN/md5sums"
dpkg-deb --root-owner-group -b "$older" "$work/older.deb" >/dev/null
install_deb "$work/older.deb" "the install of the layout before"
sed -i 's/^#rotation=90$/rotation=90/' "$root/etc/roadkiosk/kiosk.conf"
cp "$deb" "$root/tmp/new.deb"
if run sh -c 'dpkg -i /tmp/new.deb </dev/null' >"$work/dpkg.log" 2>&1 ||
    ! grep -q "Configuration file '/etc/roadkiosk/kiosk.conf'" "$work/dpkg.log"; then
    cat "$work/dpkg.log"
    fail "the upgrade from the layout before asked nothing about an edited kiosk.conf"
fi
readme_command=$(grep -o 'apt-get install -o Dpkg::Options::=--force-confold roadkiosk' "$source_dir/README.md" | head -n 1)
[ -n "$readme_command" ] || fail "the README gives no command for the upgrade from the layout before"
run sh -c "${readme_command% roadkiosk} -y -qq /tmp/new.deb </dev/null" >"$work/dpkg.log" 2>&1 ||
    { cat "$work/dpkg.log"; fail "the README's command did not take the upgrade"; }
[ "$(run dpkg-query -W -f='${db:Status-Abbrev}${Version}' roadkiosk)" = "ii $(dpkg-deb -f "$deb" Version)" ] ||
    fail "after the README's command roadkiosk is not the new version, configured"
grep -qx 'rotation=90' "$root/etc/roadkiosk/kiosk.conf" || fail "the README's command did not keep the operator's kiosk.conf"
[ "$(run /usr/lib/roadkiosk/roadkiosk --compositor-options 2>&1)" = "-r" ] ||
    fail "the new program does not read the old, edited kiosk.conf as it stands, without a word"
run dpkg --purge roadkiosk >/dev/null 2>&1
echo "the package brings the drop-ins, manual pages and README; Ctrl-Alt-Del masked once, unmasked by purge; kiosk.conf kept through an upgrade of the defaults, unasked; an edited kiosk.conf of the layout before asked about once, kept by the README's command"
