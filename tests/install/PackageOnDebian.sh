#!/usr/bin/env bash
# Installs the .deb into a throwaway Debian root, runs its maintainer scripts for real, and
# follows the kiosk's user and the content through publish, reinstall, removal, content packages
# and purge.
set -euo pipefail
build=$1
source_dir=$2
package_folder=$3
here=$(cd "$(dirname "$0")" && pwd)
. "$here/DebianRoot.sh"
tool="$build/app/roadkiosk-tool"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*"; exit 1; }
export DEBFULLNAME="Kiosk Content Team" DEBEMAIL="content@province.example" # who packs content here

# The package, as cpack made it from this build (MakePackage.sh).
deb=$(ls "$package_folder"/roadkiosk_*.deb)
lintian --fail-on error "$deb" >"$work/lintian.log" 2>&1 || { cat "$work/lintian.log"; fail "lintian finds errors"; }

root="$work/root"
mkdir -m 0755 "$root"
debian_root_for "$deb" "$root"
# sudo looks the host's name up; a kiosk knows its own.
echo "127.0.1.1 $(hostname)" >>"$root/etc/hosts"
run() { in_root "$root" "$@"; }
live() { run cat "/usr/lib/roadkiosk/$1"; }
install_deb() {
    cp "$1" "$root/tmp/"
    run sh -c "dpkg -i /tmp/$(basename "$1") || apt-get -f install -y -qq" >"$work/dpkg.log" 2>&1
}

# The kiosk's user: a system user with a group of its own, its home under /var/lib/roadkiosk, no
# shell, and in those of the groups its seat needs (video for seatd, render) that the system has,
# never in input, which reads every keyboard. This root has video and audio; input is made here,
# as udev makes it on a kiosk; render stays missing.
run groupadd --system input
expect_kiosk_user() {
    local entry name uid gid home shell groups
    entry=$(run getent passwd roadkiosk) || fail "$1: there is no user roadkiosk"
    IFS=: read -r name _ uid gid _ home shell <<<"$entry"
    [ "$uid" -ge 100 ] && [ "$uid" -le 999 ] || fail "$1: roadkiosk is no system user: $entry"
    [ "$(run getent group "$gid" | cut -d: -f1)" = roadkiosk ] || fail "$1: roadkiosk's group is not its own: $entry"
    [ "$home" = /var/lib/roadkiosk/home ] || fail "$1: roadkiosk's home is $home"
    [ "$shell" = /usr/sbin/nologin ] || fail "$1: roadkiosk's shell is $shell"
    [ "$(run stat -c '%U %G %a %F' "$home" 2>&1)" = "roadkiosk roadkiosk 755 directory" ] ||
        fail "$1: roadkiosk has no home of its own: $(run stat -c '%U %G %a %F' "$home" 2>&1)"
    [ "$(grep -c "^$name:" "$root/etc/passwd")" = 1 ] || fail "$1: roadkiosk is in /etc/passwd more than once"
    groups=$(run id -nG roadkiosk | tr ' ' '\n' | sort | tr '\n' ' ')
    [ "$groups" = "roadkiosk video " ] || fail "$1: roadkiosk is in the groups $groups"
}

# An upgrade from a package that kept plain folders beside the program keeps what lay there.
old="$work/old-package"
mkdir -p "$old/DEBIAN" "$old/usr/lib/roadkiosk"
cp -r "$source_dir/sample-content/." "$old/usr/lib/roadkiosk/"
printf 'Package: roadkiosk\nVersion: 0.0.1\nArchitecture: amd64\nMaintainer: test <test@localhost>\nDescription: plain folders\n' \
    >"$old/DEBIAN/control"
dpkg-deb --root-owner-group --build "$old" "$work/roadkiosk_0.0.1_amd64.deb" >/dev/null
install_deb "$work/roadkiosk_0.0.1_amd64.deb" || { cat "$work/dpkg.log"; fail "the old package does not install"; }
sed -i '0,/<titikawal>[^<]*</s//<titikawal>PLACED BY HAND</' "$root/usr/lib/roadkiosk/FXML/LINTIMJAMBI.xml"
install_deb "$deb" || { cat "$work/dpkg.log"; fail "the upgrade from plain folders"; }
expect_kiosk_user "the upgrade from plain folders"
made=$(run getent passwd roadkiosk)
[ -z "$(find "$root/etc/systemd" -name roadkiosk.service 2>/dev/null)" ] || fail "the package enabled its unit"
[ -L "$root/usr/lib/roadkiosk/FXML" ] || fail "FXML beside the program is no link after the upgrade"
live FXML/LINTIMJAMBI.xml | grep -q "PLACED BY HAND" || fail "the upgrade lost the content placed by hand"
[ ! -e "$root/var/lib/roadkiosk/content-before-releases" ] || fail "the upgrade left the old folders"
run dpkg --purge roadkiosk >/dev/null
[ ! -e "$root/var/lib/roadkiosk" ] || fail "purge left /var/lib/roadkiosk"
# The user stays, as files it owns elsewhere may.
[ "$(run getent passwd roadkiosk)" = "$made" ] || fail "purge changed or removed the kiosk's user"

# First install: the sample content is the first release, behind links beside the program.
install_deb "$deb" || { cat "$work/dpkg.log"; fail "the package does not install"; }
[ -L "$root/usr/lib/roadkiosk/FXML" ] || fail "FXML beside the program is no link"
[ "$(live FXML/LINTIMJAMBI.xml | md5sum)" = "$(md5sum <"$source_dir/sample-content/FXML/LINTIMJAMBI.xml")" ] ||
    fail "the sample content is not live after the first install"
run roadkiosk-tool check >/dev/null || fail "check of the installed content"
run roadkiosk-tool status | grep -q "from the sample content" || fail "status does not name the sample"
expect_kiosk_user "an install over the kept user"
[ "$(run getent passwd roadkiosk)" = "$made" ] || fail "an install changed the kiosk's user"

# The installed kiosk starts, as its user, with what the package and its dependencies brought: it
# writes nothing while it works and ends with status 1 and a message on a fault (a QML module
# missing, say), so it must still run, silent, when the timeout ends it.
status=0
run runuser -u roadkiosk -- env HOME=/var/lib/roadkiosk/home QT_QPA_PLATFORM=offscreen \
    timeout 5 /usr/bin/roadkiosk >"$work/kiosk.out" 2>"$work/kiosk.err" || status=$?
[ "$status" = 124 ] || { cat "$work/kiosk.err"; fail "the installed kiosk ended with status $status"; }
[ ! -s "$work/kiosk.err" ] && [ ! -s "$work/kiosk.out" ] || { cat "$work/kiosk.out" "$work/kiosk.err"; fail "the installed kiosk wrote"; }

# A member of roadkiosk-content publishes changed content without root.
changed="$work/changed"
cp -r "$source_dir/sample-content" "$changed"
sed -i '0,/<titikawal>[^<]*</s//<titikawal>SIMPANG BARU - TELUK INDAH</' "$changed/FXML/LINTIMJAMBI.xml"
cp -r "$changed" "$root/tmp/changed"
chmod -R a+rX "$root/tmp/changed"
run useradd --create-home --gid users --groups roadkiosk-content editor
run runuser -u editor -- roadkiosk-tool publish /tmp/changed >"$work/publish.log" 2>&1 ||
    { cat "$work/publish.log"; fail "a member of roadkiosk-content cannot publish"; }
live FXML/LINTIMJAMBI.xml | grep -q "SIMPANG BARU - TELUK INDAH" || fail "the published content is not live"
run runuser -u nobody -- cat /usr/lib/roadkiosk/FXML/LINTIMJAMBI.xml >/dev/null || fail "another user cannot read it"

# Reinstall, remove and install again: the published content stays live.
# A user that an older package put in the groups of a login session leaves them.
run adduser roadkiosk input >/dev/null
run adduser roadkiosk audio >/dev/null
install_deb "$deb" || { cat "$work/dpkg.log"; fail "reinstall"; }
live FXML/LINTIMJAMBI.xml | grep -q "SIMPANG BARU - TELUK INDAH" || fail "a reinstall replaced the published content"
expect_kiosk_user "a reinstall"
[ "$(run getent passwd roadkiosk)" = "$made" ] || fail "a reinstall changed the kiosk's user"
run dpkg -r roadkiosk >/dev/null
[ "$(run getent passwd roadkiosk)" = "$made" ] || fail "removing the package changed or removed the kiosk's user"
[ -d "$root/var/lib/roadkiosk/content/releases" ] || fail "removing the package removed the releases"
install_deb "$deb" || { cat "$work/dpkg.log"; fail "install after removal"; }
live FXML/LINTIMJAMBI.xml | grep -q "SIMPANG BARU - TELUK INDAH" || fail "install after removal replaced the content"

# A content package publishes on installation; a broken one leaves the good release live and
# itself unconfigured; a good later version mends it.
sed -i 's/SIMPANG BARU - TELUK INDAH/SIMPANG PACKED - TELUK INDAH/' "$changed/FXML/LINTIMJAMBI.xml"
"$tool" pack "$changed" --version 2 --out "$work/packages" >/dev/null || fail "pack"
install_deb "$work/packages/roadkiosk-content_2_all.deb" || { cat "$work/dpkg.log"; fail "the content package does not install"; }
live FXML/LINTIMJAMBI.xml | grep -q "SIMPANG PACKED" || fail "the content package's content is not live"
run roadkiosk-tool status | grep -q "roadkiosk-content 2" || fail "status does not name the content package"

broken="$work/broken"
cp -r "$changed" "$broken"
rm "$broken/FXML/LINTIMJAMBI.xml"
"$tool" pack "$broken" --version 3 --out "$work/packages" >/dev/null 2>&1 && fail "pack took content with errors"
"$tool" pack "$broken" --version 3 --out "$work/packages" --force >/dev/null 2>&1 || fail "pack --force"
install_deb "$work/packages/roadkiosk-content_3_all.deb" && fail "the broken content package configured"
live FXML/LINTIMJAMBI.xml | grep -q "SIMPANG PACKED" || fail "the broken content package changed the live content"
run dpkg-query -W -f='${Status}' roadkiosk-content | grep -q "half-configured" || fail "the broken package is not left unconfigured"
run roadkiosk-tool status >"$work/status" || fail "status after a content package failed"
grep -q "^from .*roadkiosk-content 2$\|from roadkiosk-content 2$" "$work/status" || { cat "$work/status"; fail "status does not name the release that stayed live"; }
grep -q "^content package: roadkiosk-content 3 is half-configured: it failed to publish, and the current release above stayed live" "$work/status" ||
    { cat "$work/status"; fail "status does not say the content package 3 failed"; }
sed -i 's/SIMPANG PACKED/SIMPANG MENDED/' "$changed/FXML/LINTIMJAMBI.xml"
"$tool" pack "$changed" --version 4 --out "$work/packages" >/dev/null || fail "pack 4"
install_deb "$work/packages/roadkiosk-content_4_all.deb" || { cat "$work/dpkg.log"; fail "a good version does not mend"; }
run dpkg-query -W -f='${Status}' roadkiosk-content | grep -q "install ok installed" || fail "not mended"
run roadkiosk-tool status | grep -q "^content package:" && fail "status still names a failed content package once mended"
live FXML/LINTIMJAMBI.xml | grep -q "SIMPANG MENDED" || fail "the mending version is not live"

# A member of the group publishes and rolls back over releases that root published, old ones
# pruned whoever made them.
for _ in 1 2 3; do
    run runuser -u editor -- roadkiosk-tool publish /tmp/changed >"$work/publish.log" 2>&1 ||
        { cat "$work/publish.log"; fail "a member of the group cannot publish over root's releases"; }
    grep -q "could not remove" "$work/publish.log" && { cat "$work/publish.log"; fail "old releases are not pruned"; }
done
[ "$(ls "$root/var/lib/roadkiosk/content/releases" | wc -l)" = 3 ] || fail "not three releases kept"
run runuser -u editor -- roadkiosk-tool rollback >/dev/null || fail "a member of the group cannot roll back"

# Purge removes the releases.
run dpkg --purge roadkiosk-content roadkiosk >/dev/null
[ ! -e "$root/var/lib/roadkiosk" ] || fail "purge left /var/lib/roadkiosk"
[ "$(run getent passwd roadkiosk)" = "$made" ] || fail "purge changed or removed the kiosk's user"
echo "the installed kiosk starts; the package makes its user once and keeps it; it keeps published content through reinstall and removal, and content packages publish it"
