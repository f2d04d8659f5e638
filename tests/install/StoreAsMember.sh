#!/usr/bin/env bash
# The store in the Debian root with the package installed, tried as a member of roadkiosk-content
# who wants more than to change the content, as root publishing a colleague's folder, and as a
# user outside the group. Each attempt is refused with a clear message and changes nothing.
source "$(dirname "$0")/StoreCommon.sh"

install_deb "$deb" || { cat "$work/dpkg.log"; fail "the package does not install"; }
run useradd --create-home --gid users --groups roadkiosk-content mallory
run useradd --create-home --gid users --groups roadkiosk-content colleague
run useradd --create-home --gid users outsider
run mkdir -p /srv/x
content_folder /home/mallory/content "MALLORY'S RELEASE"
as mallory roadkiosk-tool publish /home/mallory/content >"$work/out" 2>&1 || { cat "$work/out"; fail "a member cannot publish"; }
shadow=$(run stat -c '%a %U %G' /etc/shadow)

# 1. The member cannot write in the store at all: not the lock, not releases, not a release.
for attempt in "ln -sf /etc/shadow $store/.lock" "mv $store/releases $store/old" "ln -s /home $store/releases-x" \
    "mkdir $store/releases/.incoming-x" "touch $store/current/FXML/planted" "rm -rf $store/current/FOTO" \
    "ln -sfn /etc $store/current"; do
    as mallory sh -c "$attempt" 2>/dev/null && fail "a member could: $attempt"
done
[ -z "$(run find $store -perm /022 ! -type l)" ] || fail "something in the store is writable by others than its user"
[ "$(run stat -c %U $store $store/releases $store/current/FXML/LINTIMJAMBI.xml | sort -u)" = roadkiosk-store ] ||
    fail "the store is not its user's own"

# The member cannot plant a link in a release while it is being copied either: a root publish
# (as a content package's) held halfway through its copy.
run env ROADKIOSK_PUBLISH_PAUSE=halfway roadkiosk-tool publish /home/mallory/content >"$work/held.out" 2>&1 &
held=$!
for _ in $(seq 300); do
    # this root's, not another test's
    copier=
    for p in $(pgrep -f 'roadkiosk-tool publish -' || true); do
        if [ "$(readlink /proc/$p/root 2>/dev/null || true)" = "$root" ] &&
            [ "$(awk '{ print $3 }' /proc/$p/stat 2>/dev/null || true)" = T ]; then
            copier=$p
        fi
    done
    [ -n "$copier" ] && break
    sleep 0.1
done
[ -n "$copier" ] || { cat "$work/held.out"; fail "the publish was never held halfway"; }
[ "$(awk '/^Uid:/ { print $2 $3 $4 $5 }' /proc/$copier/status)" = "$(run id -u roadkiosk-store | sed 's/.*/&&&&/')" ] ||
    fail "root's publish copies as another user than the store's"
incoming=$(run sh -c "ls -d $store/releases/.incoming-*")
for attempt in "ln -s /srv/x '$incoming/FOTO JBT/planted'" "mv '$incoming/FOTO JBT' '$incoming/moved'" \
    "ln -s /srv/x '$incoming/planted'" "rm -rf '$incoming/FXML'"; do
    as mallory sh -c "$attempt" 2>/dev/null && fail "a member could, in a release being copied: $attempt"
done
kill -CONT "$copier"
wait "$held" || { cat "$work/held.out"; fail "the held publish failed"; }
[ -z "$(run find $store/releases -type l)" ] || fail "a release holds a link"

# 2. A store whose parts are not what the tools made (as a member could leave one under 0.1.0,
# here made by the store's user itself) is refused, by the member's publish and rollback and by
# root's (a content package's), and nothing changes: not /etc/shadow, not /home, not the store.
as_store() { run setpriv --reuid roadkiosk-store --regid roadkiosk-store --clear-groups -- "$@"; }
expect_refused() {
    local what=$1 said=$2 before after
    before=$(snapshot)
    for caller in mallory root; do
        for verb in "publish /home/mallory/content" rollback; do
            status=0
            if [ $caller = root ]; then
                run roadkiosk-tool $verb >"$work/out" 2>&1 || status=$?
            else
                as $caller roadkiosk-tool $verb >"$work/out" 2>&1 || status=$?
            fi
            [ "$status" = 2 ] || { cat "$work/out"; fail "$what: $caller's $verb gave $status"; }
            grep -q "$said" "$work/out" && grep -q "nothing was changed" "$work/out" ||
                { cat "$work/out"; fail "$what: $caller's $verb does not say what is wrong"; }
        done
    done
    run roadkiosk-tool status >"$work/out" 2>&1 && fail "$what: status took the store"
    grep -q "$said" "$work/out" || { cat "$work/out"; fail "$what: status does not say what is wrong"; }
    after=$(snapshot)
    [ "$before" = "$after" ] || { diff <(echo "$before") <(echo "$after"); fail "$what: something changed"; }
    [ "$(run stat -c '%a %U %G' /etc/shadow)" = "$shadow" ] || fail "$what: /etc/shadow changed"
}
as_store sh -c "rm $store/.lock && ln -s /etc/shadow $store/.lock"
expect_refused "the lock a link to /etc/shadow" ".lock in $store is a link"
as_store sh -c "rm $store/.lock && touch $store/.lock"

# releases a link to /home, where more folders lie than releases are kept: none is deleted.
run sh -c 'for n in 1 2 3 4 5; do mkdir -p /home/old$n; done'
as_store sh -c "mv $store/releases $store/kept && ln -s /home $store/releases"
expect_refused "releases a link to /home" "releases in $store is a link"
as_store sh -c "rm $store/releases && mv $store/kept $store/releases"
[ "$(run ls /home | wc -l)" = 8 ] || fail "folders in /home went"

as_store ln -s /srv/x "$store/releases/.incoming-2026-01-01T000000Z-000009"
expect_refused "an incoming folder a link" "releases/.incoming-2026-01-01T000000Z-000009 in $store is a link"
as_store rm "$store/releases/.incoming-2026-01-01T000000Z-000009"

live_release=$(run readlink $store/current)
as_store ln -sfn /etc "$store/current"
expect_refused "current a link to /etc" "current in $store is not what the tools made"
as_store ln -sfn "$live_release" "$store/current"

# A release-shaped name in releases that is a link: pruning would delete through it.
as_store ln -s /home "$store/releases/2020-01-01T000000Z"
expect_refused "a release that is a link" "releases/2020-01-01T000000Z in $store is a link"
as_store rm "$store/releases/2020-01-01T000000Z"
# A store taken from its user altogether.
run chown root "$store/releases"
expect_refused "releases not the store's user's" "releases in $store belongs to root"
run chown roadkiosk-store "$store/releases"
as mallory roadkiosk-tool status >/dev/null || fail "the store mended is not taken again"

# 3. Links in the folder: one leading out of it is refused by name, by publish (the member's and
# root's, as a content package's postinst or a sudo publish of a colleague's folder does), pack
# and check; the live content stays. One inside is copied as what it points to.
content_folder /home/colleague/content "COLLEAGUE'S RELEASE"
run ln -sf /etc/shadow "/home/colleague/content/FOTO/001A.JPG"
run ln -s /srv/x "/home/colleague/content/FOTO JBT/extra"
run chown -R colleague /home/colleague/content
before=$(snapshot)
for caller in root colleague; do
    status=0
    if [ $caller = root ]; then
        run roadkiosk-tool publish /home/colleague/content --force >"$work/out" 2>&1 || status=$?
    else
        as colleague roadkiosk-tool publish /home/colleague/content --force >"$work/out" 2>&1 || status=$?
    fi
    [ "$status" = 1 ] || { cat "$work/out"; fail "$caller's publish of links out of the folder gave $status"; }
    grep -q '^error   FOTO/001A.JPG: is a link to /etc/shadow, outside the content folder' "$work/out" &&
        grep -q '^error   FOTO JBT/extra: is a link to /srv/x, outside the content folder' "$work/out" &&
        grep -q "nothing was published" "$work/out" || { cat "$work/out"; fail "$caller's refusal does not name the links"; }
done
[ "$(snapshot)" = "$before" ] || fail "a refused publish of links changed something"
run roadkiosk-tool check /home/colleague/content >"$work/out" 2>&1 && fail "check passed links out of the folder"
grep -q '^error   FOTO/001A.JPG: is a link to /etc/shadow, outside the content folder' "$work/out" ||
    { cat "$work/out"; fail "check does not report the link"; }
status=0
as colleague env DEBFULLNAME=Colleague DEBEMAIL=colleague@province.example \
    roadkiosk-tool pack /home/colleague/content --version 9 --out /tmp/packed --force >"$work/out" 2>&1 || status=$?
[ "$status" = 1 ] && grep -q '^error   FOTO/001A.JPG: is a link to /etc/shadow' "$work/out" ||
    { cat "$work/out"; fail "pack took a link out of the folder"; }
[ -z "$(run find /tmp/packed -name '*.deb' 2>/dev/null)" ] || fail "pack built a package with a link out"
# Inside: copied as the file itself, no link in the release.
run rm "/home/colleague/content/FOTO/001A.JPG" "/home/colleague/content/FOTO JBT/extra"
run ln -s ../FOTO/002A.JPG "/home/colleague/content/FOTO/001A.JPG"
as colleague roadkiosk-tool publish /home/colleague/content >"$work/out" 2>&1 || { cat "$work/out"; fail "a link inside the folder"; }
[ -z "$(run find $store/releases -type l)" ] || fail "a release holds a link"
[ "$(live FOTO/001A.JPG | md5sum)" = "$(md5sum <"$source_dir/sample-content/FOTO/002A.JPG")" ] ||
    fail "a link inside the folder is not copied as what it points to"

# The kiosk's own folders are links into the published releases, which are public already: the
# live content published again is taken, as files.
as mallory roadkiosk-tool publish /usr/lib/roadkiosk >"$work/out" 2>&1 || { cat "$work/out"; fail "publish of the kiosk's own folders"; }
[ -z "$(run find $store/releases -type l)" ] || fail "a release holds a link"

# 4. Read as the member: what the member cannot read is not published.
content_folder /home/mallory/secret "NOT HERS"
run chown -R colleague /home/mallory/secret
run chmod 0600 /home/mallory/secret/FXML/LINTIMJAMBI.xml
before=$(snapshot)
status=0
as mallory roadkiosk-tool publish /home/mallory/secret >"$work/out" 2>&1 || status=$?
[ "$status" != 0 ] && grep -q "cannot read FXML/LINTIMJAMBI.xml" "$work/out" ||
    { cat "$work/out"; fail "a member published a file she cannot read ($status)"; }
[ "$(snapshot)" = "$before" ] || fail "a publish of an unreadable file changed something"
live FXML/LINTIMJAMBI.xml | grep -q "NOT HERS" && fail "the unreadable file went live"

# 5. sudo lets a member run exactly publish's and rollback's store side, nothing else.
tool_path=/usr/lib/roadkiosk/roadkiosk-tool
for attempt in "/bin/sh -c id" "$tool_path publish /home/mallory/content" "$tool_path publish - --content-root /tmp/x" \
    "$tool_path status" "$tool_path pack /home/mallory/content --version 1 --out /tmp" "$tool_path rollback --content-root /tmp/x"; do
    as mallory sudo -n -u roadkiosk-store $attempt </dev/null >/dev/null 2>&1 && fail "sudo let a member run: $attempt"
done
as mallory sudo -n "$tool_path" publish - </dev/null >/dev/null 2>&1 && fail "sudo let a member publish as root"
# A stream made by hand that names places outside a release, or a link: refused, nothing left.
python3 - "$root/tmp" <<'PY'
import struct, sys
def text(t): return struct.pack(">Q", len(t)) + t
def stream(records):
    head = b"roadkiosk-content-stream 1\n" + text(b"by hand") + text(b"mallory") + struct.pack(">QQ", 10, 3)
    return head + b"".join(records) + b"E"
def folder(p): return b"D" + text(p)
def file(p, data): return b"F" + text(p) + struct.pack(">Q", len(data)) + data
cases = {
    "up": [folder(b"FXML"), file(b"FXML/../../../../../tmp/planted", b"x")],
    "absolute": [file(b"/tmp/planted", b"x")],
    "other": [folder(b"etc"), file(b"etc/planted", b"x")],
    "twice": [folder(b"FXML"), file(b"FXML/a", b"x"), file(b"FXML/a", b"y")],
    "short": [folder(b"FXML"), b"F" + text(b"FXML/a") + struct.pack(">Q", 100) + b"x"],
}
for name, records in cases.items():
    data = stream(records)
    if name == "short":
        data = data[:-1]
    open(f"{sys.argv[1]}/{name}.stream", "wb").write(data)
PY
before=$(snapshot)
for name in up absolute other twice short; do
    status=0
    as mallory sh -c "sudo -n -u roadkiosk-store $tool_path publish - </tmp/$name.stream" >"$work/out" 2>&1 || status=$?
    [ "$status" = 1 ] && grep -q "nothing was published" "$work/out" || { cat "$work/out"; fail "a stream by hand ($name) gave $status"; }
done
[ "$(snapshot)" = "$before" ] || { diff <(echo "$before") <(snapshot); fail "a stream by hand changed something"; }
[ ! -e "$root/tmp/planted" ] || fail "a stream by hand wrote outside the store"

# 6. Outside the group: told to join it and log in again, before any check runs; and one who
# joined after logging in is told to log in again.
content_folder /home/outsider/content "OUTSIDER"
rm "$root/home/outsider/content/PETA/P002A.JPG" # a check would find this
for verb in "publish /home/outsider/content" rollback; do
    status=0
    as outsider roadkiosk-tool $verb >"$work/out" 2>&1 || status=$?
    [ "$status" = 2 ] || { cat "$work/out"; fail "an outsider's $verb gave $status"; }
    grep -q "sudo adduser outsider roadkiosk-content), then log out and in again" "$work/out" ||
        { cat "$work/out"; fail "an outsider's $verb is not told to join the group"; }
    grep -q "P002A" "$work/out" && fail "an outsider's $verb ran the check"
done
run usermod -aG roadkiosk-content outsider
status=0
run setpriv --reuid outsider --regid users --clear-groups -- env HOME=/home/outsider \
    roadkiosk-tool publish /home/outsider/content >"$work/out" 2>&1 || status=$?
[ "$status" = 2 ] && grep -q "joined the group roadkiosk-content after this login began: log out and in again" "$work/out" ||
    { cat "$work/out"; fail "one who joined after logging in is not told to log in again"; }
echo "a member changes content and nothing else; links out of the folder, hand-made streams and stores not as the tools made them are refused"
