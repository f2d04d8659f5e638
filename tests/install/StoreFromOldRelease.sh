#!/usr/bin/env bash
# An upgrade from 0.1.0, whose store the group wrote in directly, in the Debian root: the
# releases stay and the live one stays live, what a member planted there goes without being
# followed, and the store is its own user's. A store the tools cannot take after that is left as
# it is and refused with a clear error.
#   StoreFromOldRelease.sh BUILD SOURCE_DIR PACKAGE_FOLDER
old_deb=$(bash "$(dirname "$0")/OldPackage.sh" "$2" v0.1.0 409814a6a3d62b0a5f22682933c199ee52e22e1d)
# 0.1.0 needs what this version no longer does (its session was a native Wayland client).
root_also_fits=("$old_deb")
source "$(dirname "$0")/StoreCommon.sh"
install_deb "$old_deb" || { cat "$work/dpkg.log"; fail "0.1.0 does not install"; }
[ "$(run dpkg-query -W -f='${Version}' roadkiosk)" = 0.1.0 ] || fail "this is not 0.1.0"
run useradd --create-home --gid users --groups roadkiosk-content mallory
for n in 1 2 3; do
    content_folder "/home/mallory/v$n" "OLD RELEASE $n"
    as mallory roadkiosk-tool publish "/home/mallory/v$n" >"$work/out" 2>&1 || { cat "$work/out"; fail "0.1.0's publish $n"; }
done
as mallory roadkiosk-tool rollback >/dev/null || fail "0.1.0's rollback"
live FXML/LINTIMJAMBI.xml | grep -q "OLD RELEASE 2" || fail "0.1.0 did not roll back"
kept=$(run ls $store/releases)
live_release=$(run readlink $store/current)
live_bytes=$(live FXML/LINTIMJAMBI.xml | md5sum)
[ "$(run stat -c '%G %a' $store/releases)" = "roadkiosk-content 2775" ] || fail "0.1.0's store is not group-writable"

# What a member of the group could leave in 0.1.0's store, for root's next tool to follow.
shadow=$(run stat -c '%a %U %G' /etc/shadow)
as mallory sh -c "rm -f $store/.lock && ln -s /etc/shadow $store/.lock"
release=$store/$live_release
as mallory ln -s /etc/shadow "$release/FOTO/planted.JPG"
as mallory ln -s /srv "$release/FOTO JBT/planted"
as mallory mkfifo "$release/FXML/planted"
as mallory sh -c "echo mine >/home/mallory/own && ln /home/mallory/own $release/PETA/hardlinked.JPG"
as mallory chmod 0777 "$release/FOTO"
as mallory mkdir "$store/releases/.incoming-2026-01-01T000000Z"

install_deb "$deb" || { cat "$work/dpkg.log"; fail "the upgrade from 0.1.0"; }
[ "$(run stat -c '%a %U %G' /etc/shadow)" = "$shadow" ] || fail "the upgrade changed /etc/shadow"
[ "$(run ls $store/releases)" = "$kept" ] || { run ls -la $store/releases; fail "the upgrade did not keep the releases"; }
[ "$(run readlink $store/current)" = "$live_release" ] || fail "the upgrade changed the live release"
[ "$(live FXML/LINTIMJAMBI.xml | md5sum)" = "$live_bytes" ] || fail "the live content changed"
[ -z "$(run find $store \( ! -user roadkiosk-store -o ! -group roadkiosk-store \))" ] ||
    { run find $store \( ! -user roadkiosk-store -o ! -group roadkiosk-store \) -ls; fail "the store is not its user's own"; }
[ -z "$(run find $store -perm /022 ! -type l)" ] || { run find $store -perm /022 ! -type l -ls; fail "something stays writable by others"; }
[ -z "$(run find $store/releases -type l -o -type p -o -links +1 -type f)" ] || fail "what the member planted stayed"
grep -q "removed .*FOTO/planted.JPG" "$work/dpkg.log" || { cat "$work/dpkg.log"; fail "the upgrade does not say what it removed"; }
run test -f /home/mallory/own || fail "the upgrade removed the member's own file through a hard link"
for attempt in "ln -sf /etc/shadow $store/.lock" "touch $store/current/FXML/planted" "mkdir $store/releases/x"; do
    as mallory sh -c "$attempt" 2>/dev/null && fail "after the upgrade a member could: $attempt"
done
as mallory roadkiosk-tool status >"$work/out" || { cat "$work/out"; fail "status of the moved store"; }
grep -q "^current release: ${live_release#releases/}" "$work/out" || fail "status names another release"

# The tools go on from the history they find: publish, then rollback to what was live.
content_folder /home/mallory/v4 "NEW RELEASE 4"
as mallory roadkiosk-tool publish /home/mallory/v4 >"$work/out" 2>&1 || { cat "$work/out"; fail "publish after the upgrade"; }
live FXML/LINTIMJAMBI.xml | grep -q "NEW RELEASE 4" || fail "the first publish after the upgrade is not live"
as mallory roadkiosk-tool rollback >/dev/null || fail "rollback after the upgrade"
live FXML/LINTIMJAMBI.xml | grep -q "OLD RELEASE 2" || fail "rollback after the upgrade did not go to what was live"

# A store 0.1.0 left in a form no tool made (current a link out of it): the upgrade installs,
# says so, and leaves it; publish and status refuse it clearly.
run dpkg --purge roadkiosk >/dev/null
install_deb "$old_deb" || { cat "$work/dpkg.log"; fail "0.1.0 again"; }
as mallory ln -sfn /etc "$store/current"
install_deb "$deb" || { cat "$work/dpkg.log"; fail "the upgrade over a store no tool made"; }
grep -q "the content store needs a look: .*current in $store is not what the tools made" "$work/dpkg.log" ||
    { cat "$work/dpkg.log"; fail "the upgrade does not say the store needs a look"; }
[ "$(run readlink $store/current)" = /etc ] || fail "the upgrade changed a store it could not take"
status=0
as mallory roadkiosk-tool publish /home/mallory/v4 >"$work/out" 2>&1 || status=$?
[ "$status" = 2 ] && grep -q "current in $store is not what the tools made (a link to a release): it is a link to /etc" "$work/out" ||
    { cat "$work/out"; fail "publish into a store no tool made gave $status"; }
echo "an upgrade from 0.1.0 keeps the releases and the live one, drops what a member planted, and refuses a store it cannot take"
