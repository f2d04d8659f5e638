#!/usr/bin/env bash
# A reader reads through the kiosk's links while content is published over and over: every file
# it reads is whole, from one release or the other, never a mix or a part.
source "$(dirname "$0")/ReleaseCommon.sh"
reader=
cleanup() { [ -z "$reader" ] || kill "$reader" 2>/dev/null || true; rm -rf "$work"; }

# Two versions that differ at the start and at the end of the largest file.
for version in a b; do
    cp -r "$samples" "$work/$version"
    file="$work/$version/FXML/DATAJEMBATAN.xml"
    sed -i "0,/<namaruasjbt>[^<]*</s//<namaruasjbt>VERSION $version FIRST</" "$file"
    tac "$file" | sed "0,/<namaruasjbt>[^<]*</s//<namaruasjbt>VERSION $version LAST</" | tac >"$file.new"
    mv "$file.new" "$file"
done
cmp -s "$work/a/FXML/DATAJEMBATAN.xml" "$work/b/FXML/DATAJEMBATAN.xml" && fail "the two versions are the same"
"$tool" publish "$work/a" --content-root "$root" >/dev/null

# The kiosk's folder, linked as the package links it.
mkdir "$work/kiosk"
for folder in FXML FOTO PETA "FOTO JBT"; do ln -s "$root/current/$folder" "$work/kiosk/$folder"; done

: >"$work/seen"
(
    while [ ! -e "$work/stop" ]; do
        cat "$work/kiosk/FXML/DATAJEMBATAN.xml" >"$work/read"
        if cmp -s "$work/read" "$work/a/FXML/DATAJEMBATAN.xml"; then echo a
        elif cmp -s "$work/read" "$work/b/FXML/DATAJEMBATAN.xml"; then echo b
        else echo mixed; cp "$work/read" "$work/mixed"; fi
    done >>"$work/seen"
) &
reader=$!
for round in 1 2 3 4 5 6; do
    for version in b a; do "$tool" publish "$work/$version" --content-root "$root" >/dev/null; done
done
touch "$work/stop"
wait "$reader"
grep -q mixed "$work/seen" && fail "the reader saw a mixed or partial file"
grep -q a "$work/seen" && grep -q b "$work/seen" || fail "the reader never saw both releases ($(sort "$work/seen" | uniq -c | tr '\n' ' '))"
echo "the reader saw $(wc -l <"$work/seen") whole files, from both releases, and no mixed one"
