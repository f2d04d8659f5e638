#!/usr/bin/env bash
# The store's history and the moments of a publish, on a trial store: rollback by what was live,
# pruning that keeps rollback's releases, names that never grow, a publish killed while it prunes,
# the staged copy as what is checked, and a disk too small for one more release.
source "$(dirname "$0")/ReleaseCommon.sh"
cleanup() {
    [ -z "${paused:-}" ] || kill -KILL "$paused" 2>/dev/null || true
    umount "$work/small" 2>/dev/null || true
    rm -rf "$work"
}
folder() { # a copy of the sample whose first section is named $1
    rm -rf "$work/$1"
    cp -r "$samples" "$work/$1"
    sed -i "0,/<titikawal>[^<]*</s//<titikawal>KUALA JERAMIN $1</" "$work/$1/FXML/LINTIMJAMBI.xml"
}
publish() { "$tool" publish "$work/$1" --content-root "$root" >/dev/null 2>&1 || fail "publish $1"; }
rollback() { "$tool" rollback --content-root "$root" >/dev/null 2>&1; }
live() { sed -n 's/.*<titikawal>KUALA JERAMIN \([^<]*\)<.*/\1/p' "$root/current/FXML/LINTIMJAMBI.xml" | head -n 1; }
releases() { find "$root/releases" -mindepth 1 -maxdepth 1 ! -name '.*' -printf '%f\n' | sort; }
names_of() { for r in $(releases); do sed -n 's/.*<titikawal>KUALA JERAMIN \([^<]*\)<.*/\1/p' "$root/releases/$r/FXML/LINTIMJAMBI.xml" | head -n 1; done | sort | tr '\n' ' '; }
for v in V1 V2 V3 V4 V5; do folder $v; done

# Rollback goes by what was live, not by name: V1 V2 V3, back twice to V1, V4, back: V1 again,
# and pruning kept it.
for v in V1 V2 V3; do publish $v; done
rollback && rollback || fail "rollback twice"
[ "$(live)" = V1 ] || fail "two rollbacks from V3 reach $(live)"
publish V4
rollback || fail "rollback after V4"
[ "$(live)" = V1 ] || fail "rollback after V4 goes to $(live), not to V1 that was live before it"
"$tool" rollback --content-root "$root" 2>"$work/err" && fail "rollback past the first release"
grep -q "none before it" "$work/err" || fail "rollback at the first release says nothing useful"
"$tool" status --content-root "$root" | grep -q "^rollback goes to: none" || fail "status does not say where rollback goes"
# V1 live; V4 is newest. Publishing V5 keeps V5, V1 (rollback's release) and the newest other.
publish V5
[ "$(names_of)" = "V1 V4 V5 " ] || fail "after V5 the releases are $(names_of)"
rollback && [ "$(live)" = V1 ] || fail "rollback from V5 does not reach V1"
grep -c . "$root/history" >/dev/null || fail "no history"

# Names are a time and a counter: ten publishes in a row, a release named far in the future,
# and a file system's lost+found never make one grow, and lost+found is left alone.
mkdir "$root/releases/lost+found"
cp -r "$root/releases/$(releases | tail -n 1)" "$root/releases/2099-12-31T235959Z-02-02"
for n in $(seq 10); do publish V5; done
lengths=$(releases | grep -v '^2099' | grep -v lost | awk '{ print length($0) }' | sort -u)
[ "$lengths" = 25 ] || { releases; fail "release names grow: lengths $lengths"; }
[ -d "$root/releases/lost+found" ] || fail "lost+found was removed"
releases | grep -q lost || fail "lost+found is not in releases any more"
"$tool" status --content-root "$root" | grep -q "lost+found" && fail "status lists lost+found as a release"
rmdir "$root/releases/lost+found"

# A publish killed while it prunes leaves no half-removed release that status lists or rollback
# makes live; the next publish finishes the removal. The publish is held where it prunes.
for v in V1 V2 V3; do publish $v; done
(ROADKIOSK_PUBLISH_PAUSE=pruning exec "$tool" publish "$work/V4" --content-root "$root" >/dev/null 2>&1) &
front=$!
for _ in $(seq 200); do
    paused=$(awk '{ print $1 }' /proc/$front/task/$front/children 2>/dev/null || true)
    [ -n "$paused" ] && [ "$(awk '{ print $3 }' /proc/$paused/stat 2>/dev/null)" = T ] && break
    sleep 0.1
done
[ "$(awk '{ print $3 }' /proc/$paused/stat 2>/dev/null)" = T ] || fail "the publish never reached its pruning"
hidden=$(find "$root/releases" -mindepth 1 -maxdepth 1 -name '.deleting-*' -printf '%f\n')
[ -n "$hidden" ] || fail "pruning removes a release under its own name"
find "$root/releases/$hidden/FXML" -type f -name "LIN*" -delete # as if cut short halfway
kill -KILL "$paused"
wait "$front" || true
paused=
"$tool" status --content-root "$root" >"$work/status" || fail "status after a cut-short prune"
grep -q "${hidden#.deleting-}" "$work/status" && fail "status lists the release being removed"
[ "$(live)" = V4 ] || fail "the publish killed while pruning is not live"
for _ in 1 2 3; do
    rollback || break
    [ -f "$root/current/.release" ] && [ -f "$root/current/FXML/LINTIMJAMBI.xml" ] || fail "rollback made a partial release live"
done
publish V5
[ -z "$(find "$root/releases" -mindepth 1 -maxdepth 1 -name '.deleting-*')" ] || fail "the next publish left the half-removed release"

# What is checked is the staged copy. Content broken when copied and mended before the check is
# refused; content good when copied and broken afterwards goes live whole, status true of it.
held_publish() { # $1 folder, $2 what to do while the publish is held after its copy; gives the status
    (ROADKIOSK_PUBLISH_PAUSE=copied exec "$tool" publish "$work/$1" --content-root "$root" >"$work/out" 2>&1) &
    front=$!
    for _ in $(seq 200); do
        paused=$(awk '{ print $1 }' /proc/$front/task/$front/children 2>/dev/null || true)
        [ -n "$paused" ] && [ "$(awk '{ print $3 }' /proc/$paused/stat 2>/dev/null)" = T ] && break
        sleep 0.1
    done
    eval "$2"
    kill -CONT "$paused"
    paused=
    status=0
    wait "$front" || status=$?
}
before=$(readlink "$root/current")
mv "$work/V1/PETA/P002A.JPG" "$work/P002A.JPG"
held_publish V1 'mv "$work/P002A.JPG" "$work/V1/PETA/P002A.JPG"'
[ "$status" = 1 ] && grep -q "PETA/P002A.JPG: is missing" "$work/out" || { cat "$work/out"; fail "content mended after its copy was published ($status)"; }
[ "$(readlink "$root/current")" = "$before" ] || fail "the refused staged copy went live"
held_publish V2 'rm "$work/V2/PETA/P002A.JPG"'
[ "$status" = 0 ] || { cat "$work/out"; fail "content broken after its copy was refused"; }
[ -f "$root/current/PETA/P002A.JPG" ] && [ "$(live)" = V2 ] || fail "the live release is not the copy that was checked"
"$tool" status --content-root "$root" | grep -q "^check: 0 errors, 0 warnings" || fail "status does not describe the live copy"

# The store's side takes from a stream only what a release may hold: a stream made by hand that
# names a place outside the four folders, climbs out, repeats a file or ends early is refused,
# and leaves neither a copy nor a file outside.
python3 - "$work" <<'PY'
import struct, sys
def text(t): return struct.pack(">Q", len(t)) + t
def stream(records, cut=0):
    data = b"roadkiosk-content-stream 1\n" + text(b"by hand") + text(b"nobody") + struct.pack(">QQ", 10, 3)
    data += b"".join(records) + b"E"
    return data[:len(data) - cut]
def folder(p): return b"D" + text(p)
def file(p, data): return b"F" + text(p) + struct.pack(">Q", len(data)) + data
cases = {
    "up": stream([folder(b"FXML"), file(b"FXML/../../planted", b"x")]),
    "absolute": stream([file(b"/" + sys.argv[1].encode() + b"/planted", b"x")]),
    "other": stream([folder(b"etc"), file(b"etc/planted", b"x")]),
    "empty-name": stream([folder(b"FXML"), file(b"FXML//planted", b"x")]),
    "twice": stream([folder(b"FXML"), file(b"FXML/a", b"x"), file(b"FXML/a", b"y")]),
    "before-folder": stream([file(b"FOTO/a", b"x")]),
    "short": stream([folder(b"FXML"), b"F" + text(b"FXML/a") + struct.pack(">Q", 100) + b"x"], cut=1),
    "huge-name": stream([folder(b"FXML"), file(b"FXML/" + b"a" * 300, b"x")]),
    "no-stream": b"FXML/LINTIMJAMBI.xml\n",
}
for name, data in cases.items():
    open(f"{sys.argv[1]}/{name}.stream", "wb").write(data)
PY
before=$(readlink "$root/current")
for name in up absolute other empty-name twice before-folder short huge-name no-stream; do
    status=0
    "$tool" publish - --content-root "$root" <"$work/$name.stream" >"$work/out" 2>&1 || status=$?
    [ "$status" != 0 ] && grep -q "nothing was published" "$work/out" || { cat "$work/out"; fail "a stream by hand ($name) gave $status"; }
done
[ "$(readlink "$root/current")" = "$before" ] || fail "a stream by hand changed current"
[ -z "$(find "$root/releases" -mindepth 1 -maxdepth 1 -name '.*')" ] || fail "a stream by hand left a copy"
[ -z "$(find "$work" "$root" -name planted)" ] || fail "a stream by hand wrote a file"

# A disk too small for one more release: publish says how much it needs and which releases can go.
mkdir "$work/small"
if mount -t tmpfs -o size=5m tmpfs "$work/small" 2>/dev/null; then
    small="$work/small/content"
    for v in V1 V3 V4 V5; do
        "$tool" publish "$work/$v" --content-root "$small" >/dev/null 2>"$work/err" || break
    done
    grep -q "not enough disk space in $small: this release needs about [0-9]* MB, [0-9]* MB are free" "$work/err" ||
        { cat "$work/err"; fail "a full disk gives no hint"; }
    grep -q "Old releases that can go: 20.*-00000[0-9] ([0-9]* MB)" "$work/err" || { cat "$work/err"; fail "the hint names no old release"; }
    [ -z "$(find "$small/releases" -mindepth 1 -maxdepth 1 -name '.*')" ] || fail "a publish refused for space left its copy"
    [ -f "$small/current/.release" ] || fail "the live release is gone"
else
    echo "no tmpfs here (not root?): the full-disk case is not tried"
fi
echo "rollback follows history, pruning keeps it, names never grow, a cut prune hides its release, the staged copy is checked, a full disk is explained"
