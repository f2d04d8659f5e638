#!/usr/bin/env bash
# publish, status, rollback and pack, run as the README shows them, with --content-root.
source "$(dirname "$0")/ReleaseCommon.sh"
kiosk() { cat "$root/current/$1"; } # what the kiosk reads through its links
releases() { find "$root/releases" -mindepth 1 -maxdepth 1 | sort; }

good="$work/good"
cp -r "$samples" "$good"
# The first section's starting point tells the releases apart; its name stays as its list shows it.
with_name() { sed -i "0,/<titikawal>[^<]*</s//<titikawal>KUALA JERAMIN $1</" "$good/FXML/LINTIMJAMBI.xml"; }

# A clean folder is published and is what the kiosk reads.
with_name "RELEASE ONE"
"$tool" publish "$good" --content-root "$root" >"$work/out" || fail "publish of clean content"
grep -q "^published release " "$work/out" || fail "publish says nothing"
kiosk FXML/LINTIMJAMBI.xml | grep -q "RELEASE ONE" || fail "the published content is not current"
[ "$(stat -c %a "$root/current/FXML/LINTIMJAMBI.xml")" = 644 ] || fail "a published file is not readable by all"
"$tool" status --content-root "$root" >"$work/status"
grep -q "^current release: " "$work/status" || fail "status names no release"
grep -q "^check: 0 errors, 0 warnings, 1 info" "$work/status" || { cat "$work/status"; fail "status has no check summary"; }

# Warnings are shown, the content is published, and status keeps them.
with_name "RELEASE TWO"
sed -i '0,/<panjang>[^<]*</s//<panjang>90.150</' "$good/FXML/LINTIMJAMBI.xml"
"$tool" publish "$good" --content-root "$root" >"$work/out" || fail "publish with a warning"
grep -q '^warning FXML/LINTIMJAMBI.xml' "$work/out" || fail "publish does not show the warning"
"$tool" status --content-root "$root" | grep -q 'warning FXML/LINTIMJAMBI.xml.*panjang "90.150"' ||
    fail "status does not keep the warning"

# Errors refuse it: the findings, exit status 1, the live release stays.
broken="$work/broken"
cp -r "$good" "$broken"
rm "$broken/PETA/P002A.JPG"
before=$(readlink "$root/current")
status=0
"$tool" publish "$broken" --content-root "$root" >"$work/out" 2>"$work/err" || status=$?
[ "$status" = 1 ] || fail "publish of content with an error gave $status"
grep -q '^error   PETA/P002A.JPG: is missing' "$work/out" || fail "the refusal does not show the finding"
grep -q 'nothing was published' "$work/err" || fail "the refusal does not say so"
[ "$(readlink "$root/current")" = "$before" ] || fail "refused content became current"
# --force publishes it and says so; status says it was forced.
"$tool" publish "$broken" --force --content-root "$root" >/dev/null 2>"$work/err" || fail "publish --force"
grep -q "in spite of 1 error" "$work/err" || fail "--force does not say it overrides an error"
"$tool" status --content-root "$root" | grep -q "published with --force" || fail "status does not say forced"

# Only the last three releases are kept; rollback goes back one at a time, then refuses.
with_name "RELEASE FOUR"
sed -i '0,/<panjang>90.150</s//<panjang>90,150</' "$good/FXML/LINTIMJAMBI.xml"
"$tool" publish "$good" --content-root "$root" >/dev/null
[ "$(releases | wc -l)" = 3 ] || { releases; fail "not three releases kept"; }
"$tool" rollback --content-root "$root" >"$work/out" || fail "rollback"
grep -q "^current release: .* (was " "$work/out" || fail "rollback does not say where it went"
[ -e "$root/current/PETA/P001A.JPG" ] && [ ! -e "$root/current/PETA/P002A.JPG" ] || fail "rollback did not reach the forced release"
"$tool" rollback --content-root "$root" >/dev/null
kiosk FXML/LINTIMJAMBI.xml | grep -q "RELEASE TWO" || fail "the second rollback is not at release two"
"$tool" rollback --content-root "$root" 2>"$work/err" && fail "rollback past the oldest release"
grep -q "oldest release" "$work/err" || fail "rollback at the oldest says nothing useful"
"$tool" rollback --content-root "$work/nowhere" 2>/dev/null && fail "rollback without releases"

# A link out of the folder is refused by name, forced or not, and nothing changes; check reports
# it. A link inside is copied as what it points to.
linked="$work/linked"
cp -r "$good" "$linked"
echo "secret" >"$work/secret.txt"
ln -sf "$work/secret.txt" "$linked/FOTO/001A.JPG"
before=$(readlink "$root/current")
status=0
"$tool" publish "$linked" --force --content-root "$root" >"$work/out" 2>"$work/err" || status=$?
[ "$status" = 1 ] && grep -q "^error   FOTO/001A.JPG: is a link to $work/secret.txt, outside the content folder" "$work/out" ||
    { cat "$work/out" "$work/err"; fail "publish of a link out of the folder gave $status"; }
[ "$(readlink "$root/current")" = "$before" ] || fail "a link out of the folder was published"
"$tool" check "$linked" >"$work/out" && fail "check passed a link out of the folder"
grep -q "^error   FOTO/001A.JPG: is a link to $work/secret.txt, outside the content folder" "$work/out" ||
    fail "check does not report a link out of the folder"
ln -sf 002A.JPG "$linked/FOTO/001A.JPG"
"$tool" publish "$linked" --content-root "$root" >/dev/null 2>&1 || fail "publish of a link inside the folder"
[ -f "$root/current/FOTO/001A.JPG" ] && [ ! -L "$root/current/FOTO/001A.JPG" ] &&
    cmp -s "$root/current/FOTO/001A.JPG" "$good/FOTO/002A.JPG" || fail "a link inside is not copied as its file"

# A copy that fails (here: the disk is full for it) leaves no release behind.
"$tool" publish "$good" --content-root "$root" >/dev/null
before=$(readlink "$root/current")
listed=$(releases)
status=0
(trap '' XFSZ; ulimit -f 64; "$tool" publish "$good" --content-root "$root" >/dev/null 2>"$work/err") || status=$?
[ "$status" = 1 ] || fail "a publish that could not write gave $status"
grep -q "the live release stays" "$work/err" || { cat "$work/err"; fail "a failed copy does not say the live release stays"; }
[ "$(readlink "$root/current")" = "$before" ] || fail "a failed copy changed current"
[ "$(releases)" = "$listed" ] || { releases; fail "a failed copy left a release"; }

# An interrupted publish leaves either no new release or a whole one, never a part.
for delay in 0.05 0.1 0.2 0.3 0.5; do
    before=$(readlink "$root/current")
    "$tool" publish "$good" --content-root "$root" >/dev/null 2>&1 &
    publisher=$!
    sleep "$delay"
    kill -INT "$publisher" 2>/dev/null || true
    status=0
    wait "$publisher" || status=$?
    if [ "$status" = 0 ]; then
        diff -r "$good/FXML" "$root/current/FXML" >/dev/null || fail "a publish that finished is not whole"
    else
        [ "$(readlink "$root/current")" = "$before" ] || fail "an interrupted publish changed current"
    fi
    [ -z "$(find "$root/releases" -maxdepth 1 -name '.incoming-*')" ] || fail "an interrupted publish left a part"
    for release in $(releases); do
        [ -f "$release/.release" ] || fail "a release without its notes: $release"
    done
done

# Ctrl-C at each moment of a publish, held there so that the signal lands inside that phase (a
# terminal sends it to the reading side and the store's side alike): before the switch nothing
# changes and nothing is left; from the switch on the new release is whole and live.
with_name "INTERRUPTED"
for phase in staging halfway copied checked switched; do
    before=$(readlink "$root/current")
    listed=$(releases)
    (ROADKIOSK_PUBLISH_PAUSE=$phase exec "$tool" publish "$good" --content-root "$root" >/dev/null 2>"$work/err") &
    front=$!
    held=
    for _ in $(seq 300); do
        for pid in $front $(cat /proc/$front/task/$front/children 2>/dev/null); do
            [ "$(awk '{ print $3 }' /proc/$pid/stat 2>/dev/null)" = T ] && held=$pid
        done
        [ -n "$held" ] && break
        sleep 0.1
    done
    [ -n "$held" ] || fail "a publish never reached its phase $phase"
    kill -INT $front $(cat /proc/$front/task/$front/children 2>/dev/null) 2>/dev/null || true
    kill -CONT "$held"
    status=0
    wait "$front" || status=$?
    [ -z "$(find "$root/releases" -maxdepth 1 -name '.incoming-*')" ] || fail "Ctrl-C at $phase left a part"
    if [ "$phase" = switched ]; then
        [ "$(readlink "$root/current")" != "$before" ] || fail "Ctrl-C after the switch took the switch back"
        kiosk FXML/LINTIMJAMBI.xml | grep -q INTERRUPTED || fail "Ctrl-C after the switch left another release live"
        diff -r "$good/FXML" "$root/current/FXML" >/dev/null || fail "Ctrl-C after the switch left the release not whole"
    else
        [ "$status" != 0 ] || fail "Ctrl-C at $phase: the publish says it succeeded"
        [ "$(readlink "$root/current")" = "$before" ] || fail "Ctrl-C at $phase changed current"
        [ "$(releases)" = "$listed" ] || { releases; fail "Ctrl-C at $phase left a release"; }
    fi
    for release in $(releases); do
        [ -f "$release/.release" ] || fail "a release without its notes after Ctrl-C at $phase: $release"
    done
done

# Two publishes at once: the second waits for the first; both end whole.
exec 8>"$root/.lock"
flock 8
"$tool" publish "$good" --content-root "$root" >/dev/null 2>"$work/err" &
waiting=$!
for _ in $(seq 100); do grep -q "waiting for it" "$work/err" && break; sleep 0.1; done
grep -q "another publish or rollback is running" "$work/err" || fail "a second publish does not say it waits"
flock -u 8
wait "$waiting" || fail "the waiting publish failed"
exec 8>&-

# pack: a package of clean content, a proper Debian package; content with errors only with --force.
export DEBFULLNAME="Kiosk Content Team" DEBEMAIL="content@province.example"
"$tool" pack "$good" --version 2024.3 --out "$work/packages" >/dev/null || fail "pack"
deb="$work/packages/roadkiosk-content_2024.3_all.deb"
[ "$(dpkg-deb -f "$deb" Package Version Architecture Maintainer Depends | tr '\n' ' ')" = \
  "Package: roadkiosk-content Version: 2024.3 Architecture: all Maintainer: Kiosk Content Team <content@province.example> Depends: roadkiosk (>= 0.2.0) " ] ||
    { dpkg-deb -f "$deb"; fail "the package's control"; }
lintian --fail-on error "$deb" >"$work/lintian.log" 2>&1 || { cat "$work/lintian.log"; fail "lintian finds errors in a content package"; }
dpkg-deb -c "$deb" >"$work/listing"
grep -q "usr/share/roadkiosk-content/FXML/LINTIMJAMBI.xml" "$work/listing" || fail "the package lacks the content"
grep -q "usr/share/roadkiosk-content/FOTO JBT/" "$work/listing" || fail "the package lacks the folder with a space"
dpkg-deb -I "$deb" postinst >"$work/postinst"
grep -q "roadkiosk-tool publish" "$work/postinst" || fail "the package does not publish"
# DEBEMAIL may carry the name itself, as dch takes it; an option wins over both.
DEBFULLNAME= DEBEMAIL="Ani Wijaya <ani@province.example>" "$tool" pack "$good" --version 2024.3.1 --out "$work/packages" >/dev/null ||
    fail "pack with the name in DEBEMAIL"
[ "$(dpkg-deb -f "$work/packages/roadkiosk-content_2024.3.1_all.deb" Maintainer)" = "Ani Wijaya <ani@province.example>" ] ||
    fail "the maintainer from DEBEMAIL"
"$tool" pack "$good" --version 2024.3.2 --out "$work/packages" --maintainer "Budi <budi@province.example>" >/dev/null ||
    fail "pack --maintainer"
[ "$(dpkg-deb -f "$work/packages/roadkiosk-content_2024.3.2_all.deb" Maintainer)" = "Budi <budi@province.example>" ] ||
    fail "the maintainer from --maintainer"
# Nobody named: refused, before anything is built.
status=0
env -u DEBFULLNAME -u DEBEMAIL "$tool" pack "$good" --version 2024.3.3 --out "$work/packages" >/dev/null 2>"$work/err" || status=$?
[ "$status" = 2 ] && grep -q "DEBFULLNAME and DEBEMAIL" "$work/err" || { cat "$work/err"; fail "pack without a maintainer"; }
DEBEMAIL="nobody" "$tool" pack "$good" --version 2024.3.3 --out "$work/packages" >/dev/null 2>&1 && fail "pack took a bogus address"
[ ! -e "$work/packages/roadkiosk-content_2024.3.3_all.deb" ] || fail "a refused pack left a package"
# An existing package is kept unless --force.
before=$(md5sum <"$deb")
status=0
"$tool" pack "$good" --version 2024.3 --out "$work/packages" >/dev/null 2>"$work/err" || status=$?
[ "$status" = 2 ] && grep -q "exists" "$work/err" || { cat "$work/err"; fail "pack overwrote a package"; }
[ "$(md5sum <"$deb")" = "$before" ] || fail "a refused pack changed the package"
"$tool" pack "$good" --version 2024.3 --out "$work/packages" --force >/dev/null || fail "pack --force over a package"
status=0
"$tool" pack "$broken" --version 2024.4 --out "$work/packages" >/dev/null 2>&1 || status=$?
[ "$status" = 1 ] || fail "pack of content with errors gave $status"
[ ! -e "$work/packages/roadkiosk-content_2024.4_all.deb" ] || fail "pack built refused content"
"$tool" pack "$broken" --version 2024.4 --out "$work/packages" --force >/dev/null 2>&1 || fail "pack --force"
"$tool" pack "$good" --version "not a version" --out "$work/packages" 2>/dev/null && fail "pack took a bad version"
# A name with a line break cannot be in a package: refused, by name.
odd="$work/odd"
cp -r "$good" "$odd"
cp "$odd/FOTO/001A.JPG" "$odd/FOTO/new
line.JPG"
status=0
"$tool" pack "$odd" --version 2024.5 --out "$work/packages" >"$work/out" 2>&1 || status=$?
[ "$status" = 1 ] && grep -q 'FOTO/new?line.JPG: its name holds a line break' "$work/out" || { cat "$work/out"; fail "pack of a name with a line break"; }
# A killed pack leaves neither its folder nor a part; one killed outright is tidied by the next.
for signal in TERM INT; do
    for delay in 0.3 0.6 1 1.5; do
        "$tool" pack "$good" --version 2024.6 --out "$work/killed" --force >/dev/null 2>&1 &
        packer=$!
        sleep "$delay"
        kill -"$signal" "$packer" 2>/dev/null || true
        wait "$packer" || true
        [ -z "$(find "$work/killed" -mindepth 1 -name '.*' 2>/dev/null)" ] ||
            { ls -la "$work/killed"; fail "a pack killed by SIG$signal after $delay s left its work"; }
    done
done
"$tool" pack "$good" --version 2024.7 --out "$work/killed" >/dev/null 2>&1 &
packer=$!
sleep 1
{ kill -KILL "$packer"; wait "$packer"; } 2>/dev/null || true
"$tool" pack "$good" --version 2024.8 --out "$work/killed" >/dev/null || fail "pack after a pack killed outright"
[ -z "$(find "$work/killed" -mindepth 1 -name '.*')" ] || { ls -la "$work/killed"; fail "the next pack left what a killed one made"; }
echo "publish, status, rollback and pack work as the README shows them"
