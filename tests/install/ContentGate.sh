#!/usr/bin/env bash
# What breaks a screen for visitors is refused by publish and pack, on the faults a maintainer
# makes: a phone photo saved over a section photo, a section pasted at the top of a corridor file.
# Mended as the check's own lines say, the folder passes.
source "$(dirname "$0")/ReleaseCommon.sh"
python=/usr/bin/python3
export DEBFULLNAME="Kiosk Content Team" DEBEMAIL="content@province.example"

"$tool" publish "$samples" --content-root "$root" >/dev/null || fail "publish of the sample"
live=$(readlink "$root/current")

# Refused by both gates, with the finding shown and nothing published or packed.
refused() { # folder, what it holds
    local status=0
    "$tool" publish "$1" --content-root "$root" >"$work/out" 2>"$work/err" || status=$?
    [ "$status" = 1 ] || { cat "$work/out" "$work/err"; fail "publish of $2 gave $status"; }
    grep -q "nothing was published" "$work/err" || fail "the refusal of $2 does not say so"
    [ "$(readlink "$root/current")" = "$live" ] || fail "$2 went live"
    status=0
    "$tool" pack "$1" --version 2 --out "$work/packages" >"$work/packed" 2>&1 || status=$?
    [ "$status" = 1 ] || { cat "$work/packed"; fail "pack of $2 gave $status"; }
    [ -z "$(find "$work/packages" -name '*.deb' 2>/dev/null)" ] || fail "pack made a package of $2"
}

# A 4000 x 3000 photo straight from a phone.
photo="$work/photo"
cp -r "$samples" "$photo"
"$python" -c 'import sys; from PIL import Image
Image.new("RGB", (4000, 3000), (120, 140, 90)).save(sys.argv[1], "JPEG", quality=85)' "$photo/FOTO/001A.JPG"
"$tool" check "$photo" >"$work/check" && fail "check passed the phone photo"
grep -q '^error   FOTO/001A.JPG: is 4000 x 3000 pixels: .* on ft1 lies over the buttons "DATA RUAS" (BTIN11001), "PETA" (BTPT11001), "SURVEI" (BTS11001) and "KELUAR" (BTX001), .* and under the picture FOTO/001B.JPG, .*; at most 572 x 407 pixels fit this slot, on the stage and over nothing, and 400 x 300 fill its frame$' "$work/check" ||
    { cat "$work/check"; fail "check does not give the phone photo as an error naming what it hides"; }
grep -q 'FOTO/001B.JPG' <(grep -v '^error   FOTO/001A.JPG' "$work/check") &&
    { cat "$work/check"; fail "the photo below, which did not change, is blamed too"; }
refused "$photo" "the phone photo"
# Made as large as the line allows, keeping its shape, as an editor's "fit in W x H" does.
fit=$(sed -n 's/^error   FOTO\/001A.JPG: .*at most \([0-9]*\) x \([0-9]*\) pixels fit this slot.*/\1 \2/p' "$work/check")
[ -n "$fit" ] || { cat "$work/check"; fail "the error gives no size that fits"; }
"$python" -c 'import sys; from PIL import Image
picture = Image.open(sys.argv[1]); picture.thumbnail((int(sys.argv[2]), int(sys.argv[3]))); picture.save(sys.argv[1], "JPEG")' \
    "$photo/FOTO/001A.JPG" $fit
"$tool" check "$photo" >"$work/check" || { cat "$work/check"; fail "the photo made as the check said is still refused"; }
"$tool" publish "$photo" --content-root "$root" >/dev/null || fail "publish of the mended photo"
live=$(readlink "$root/current")

# A new section pasted at the top of a corridor file: every entry of its list opens the one before.
pasted="$work/pasted"
cp -r "$samples" "$pasted"
"$python" - "$pasted/FXML/LINTIMJAMBI.xml" <<'EOF'
import sys
path = sys.argv[1]
text = open(path, encoding="utf-8").read()
first = text.index("\t<inforuas>")
end = text.index("</inforuas>", first) + len("</inforuas>\n")
new = text[first:end].replace("001.", "000.").replace("KUALA JERAMIN - PEMATANG JERAMIN", "SIMPANG BARU - KUALA JERAMIN")
open(path, "w", encoding="utf-8").write(text[:first] + new + text[first:])
EOF
"$tool" check "$pasted" >"$work/check" && fail "check passed the pasted section"
for entry in 1 2 3; do
    grep -q "^error   FXML/LINTIMJAMBI.xml:[0-9]*:[0-9]*: record index $((entry - 1)): the list ruaslintim shows the entry BTR$entry as " "$work/check" ||
        { cat "$work/check"; fail "the entry BTR$entry that opens another section is no error"; }
done
refused "$pasted" "the pasted section"
