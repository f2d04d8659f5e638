#!/usr/bin/env bash
# roadkiosk-tool shows the website screen with the address of the kiosk's settings file, as the
# kiosk does: its QR code, read back with zbarimg, holds the file's address; an address the kiosk
# would not use is said, and the built-in one shown, as in the kiosk.
#   ToolWebsiteAddress.sh BUILD BUILT_IN_ADDRESS
set -euo pipefail
build=$1
built_in=$2
tool=$build/app/roadkiosk-tool
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }
export QT_QPA_PLATFORM=offscreen

website_code() { # SETTINGS SHOT: the QR code's text on the drive's shot of the website screen
    printf 'show situs1 "Scene 14" stop\nsettle\nshot %s\n' "$2" |
        "$tool" drive "$build/app" --settings "$1" >"$work/drive.out" 2>"$work/drive.err"
    zbarimg --quiet --raw "$2" 2>/dev/null || true
}

address="https://jalan.example.go.id/kios?wilayah=15&lang=id"
printf '[kiosk]\nwebsite-address=%s\n' "$address" >"$work/good.conf"
[ "$(website_code "$work/good.conf" "$work/good.png")" = "$address" ] || fail "the code does not hold the file's address"
! grep -q '^roadkiosk-tool' "$work/drive.err" || fail "a good address: $(cat "$work/drive.err")"

printf '[kiosk]\nwebsite-address=javascript:alert(1)\n' >"$work/bad.conf"
[ "$(website_code "$work/bad.conf" "$work/bad.png")" = "$built_in" ] || fail "an address the kiosk refuses is shown"
grep -q '^roadkiosk-tool drive: .*bad.conf: kiosk/website-address = "javascript:alert(1)"' "$work/drive.err" ||
    fail "the refused address is not said: $(cat "$work/drive.err")"

# The atlas, as the README has the maintainers look at every screen.
"$tool" atlas "$build/app" --out "$work/atlas" --settings "$work/good.conf" >/dev/null 2>&1 || fail "the atlas"
shot=$(ls "$work/atlas"/*-situs1.png)
[ "$(zbarimg --quiet --raw "$shot" 2>/dev/null)" = "$address" ] || fail "the atlas's website screen does not hold the file's address"
mkdir -p "$build/tests/session"
cp "$shot" "$build/tests/session/website-from-settings.png"
echo "drive and atlas show kiosk.conf's website address in the QR code"
