#!/usr/bin/env bash
# The program itself with --settings: a key it cannot use is named once on standard error (the
# journal, in the kiosk session), with the file and the key, and the kiosk starts all the same;
# good settings and the package's own file write nothing.
#   SettingsOnStart.sh PROGRAM
set -euo pipefail
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }

# Runs the program for a few seconds on a settings file; it must still be running when stopped.
run_with() {
    local status=0
    timeout 4 "$program" --settings "$1" >"$work/out" 2>"$work/err" || status=$?
    [ "$status" -eq 124 ] || { cat "$work/err"; fail "with $1 the kiosk ended with status $status"; }
}

printf '[kiosk]\nidle-return-seconds=soon\n' >"$work/bad.conf"
run_with "$work/bad.conf"
[ "$(grep -c 'kiosk/idle-return-seconds' "$work/err")" -eq 1 ] || { cat "$work/err"; fail "the bad key is not named exactly once"; }
grep -q "$work/bad.conf" "$work/err" || fail "the file is not named"
[ "$(wc -l <"$work/err")" -eq 1 ] || { cat "$work/err"; fail "more than the one line"; }
echo "a bad key: $(cat "$work/err")"

# Each key the kiosk cannot use is its own line, once: the address, the output, the rotation, and
# an older drop-in's quarter turns where the file sets no rotation.
printf '[kiosk]\nwebsite-address=ftp://example.org/\n[display]\noutputs=both\nrotation=sideways\n' >"$work/display.conf"
run_with "$work/display.conf"
for key in kiosk/website-address display/outputs display/rotation; do
    [ "$(grep -c "$key = " "$work/err")" -eq 1 ] || { cat "$work/err"; fail "$key is not named exactly once"; }
done
[ "$(wc -l <"$work/err")" -eq 3 ] || { cat "$work/err"; fail "not one line for each of the three keys"; }
printf '[kiosk]\nidle-return-seconds=60\n' >"$work/unturned.conf"
status=0
ROADKIOSK_QUARTER_TURNS=7 timeout 4 "$program" --settings "$work/unturned.conf" >"$work/out" 2>"$work/err" || status=$?
[ "$status" -eq 124 ] || fail "with ROADKIOSK_QUARTER_TURNS=7 the kiosk ended with status $status"
[ "$(wc -l <"$work/err")" -eq 1 ] && grep -q 'ROADKIOSK_QUARTER_TURNS=7' "$work/err" ||
    { cat "$work/err"; fail "an older drop-in's quarter turns it cannot use are not named once"; }

run_with "$work/missing.conf"
grep -q "missing.conf" "$work/err" || fail "a named file that is not there is not said"

printf '[kiosk]\nidle-return-seconds=60\n' >"$work/good.conf"
run_with "$work/good.conf"
[ ! -s "$work/err" ] || { cat "$work/err"; fail "good settings wrote something"; }

for shipped in kiosk.conf kiosk-defaults.conf; do
    run_with "$(dirname "$0")/../../packaging/$shipped"
    [ ! -s "$work/err" ] || { cat "$work/err"; fail "the shipped $shipped wrote something"; }
done
echo "good settings and the shipped files: nothing written"

# The README's example for IT, as written, is taken whole and without a word.
sed -n '/^   ```ini$/,/^   ```$/p' "$(dirname "$0")/../../README.md" | sed '1d;$d;s/^   //' >"$work/readme.conf"
grep -q '^rotation=' "$work/readme.conf" || fail "no settings example in the README"
[ "$("$program" --compositor-options --settings "$work/readme.conf" 2>"$work/err" | tr '\n' ' ')" = "-m last -r " ] ||
    fail "the README's example gives other options"
[ ! -s "$work/err" ] || { cat "$work/err"; fail "the README's example is not taken as written"; }
echo "the README's settings example: taken as written"
