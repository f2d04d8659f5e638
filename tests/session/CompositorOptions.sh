#!/usr/bin/env bash
# The launcher's start step turns kiosk.conf into cage's options by asking the program itself
# (--compositor-options), with an older drop-in's ROADKIOSK_QUARTER_TURNS where the file sets no
# rotation. The real program and the real launcher; cage, the display device and the seat are
# stand-ins. What the program cannot use is the kiosk's to name: the launcher adds no line.
source "$(dirname "$0")/SessionCommon.sh"

to=$work/kiosk
mkdir -p "$to" "$work/dri"
state=$work/state
mkdir -m 700 "$state"
touch "$work/dri/card0"
/usr/bin/python3 -c 'import socket, sys, time; s = socket.socket(socket.AF_UNIX); s.bind(sys.argv[1]); time.sleep(600)' \
    "$work/seatd.sock" &
pids+=($!)
for _ in $(seq 50); do [ -S "$work/seatd.sock" ] && break; sleep 0.1; done
sed -e "s#$(unit_program_dir)#$to#g" -e "s#/usr/bin/cage#$to/cage#" -e "s#/dev/dri/card#$work/dri/card#g" \
    -e "s#/run/seatd.sock#$work/seatd.sock#" "$launcher" >"$to/kiosk-session"
chmod +x "$to/kiosk-session"
grep -q "$to/cage" "$to/kiosk-session" || fail "the launcher no longer starts /usr/bin/cage"
# The program as built, on a settings file of the test's.
printf '#!/bin/sh\nexec %s --settings %s "$@"\n' "$program" "$work/kiosk.conf" >"$to/roadkiosk"
printf '#!/bin/sh\nprintf "%%s\\n" "$*" >%s\n' "$work/cage-arguments" >"$to/cage"
chmod +x "$to/roadkiosk" "$to/cage"

# kiosk.conf | ROADKIOSK_QUARTER_TURNS | cage's options before "--"
cases=(
    "|-|-d"
    "[display]\nrotation=90|-|-d -r"
    "[display]\nrotation=180\noutputs=last|-|-d -m last -r -r"
    "[display]\noutputs=last|-|-d -m last"
    "[display]\nrotation=270|-|-d -r -r -r"
    "[display]\nrotation=0|3|-d"
    "|1|-d -r"
    "[display]\nrotation=180|1|-d -r -r"
    "[display]\nrotation=sideways\noutputs=all|-|-d"
    "[display]\nrotation=sideways|3|-d -r -r -r"
    "|seven|-d"
    "[kiosk]\nwebsite-address=https://kiosk.example/\nidle-return-seconds=60|-|-d"
)
for row in "${cases[@]}"; do
    IFS='|' read -r file turns expected <<<"$row"
    printf "$file\n" >"$work/kiosk.conf"
    rm -f "$work/cage-arguments"
    environment=(RUNTIME_DIRECTORY="$state" QT_QPA_PLATFORM=offscreen)
    [ "$turns" = - ] || environment+=(ROADKIOSK_QUARTER_TURNS="$turns")
    env "${environment[@]}" "$to/kiosk-session" start 2>"$work/said" || fail "the start with '$file' failed: $(cat "$work/said")"
    [ -f "$work/cage-arguments" ] || fail "with '$file' cage was not started: $(cat "$work/said")"
    given=$(sed 's/ -- .*//' "$work/cage-arguments")
    [ "$given" = "$expected" ] || fail "with '$file' and ROADKIOSK_QUARTER_TURNS '$turns', cage got '$given', not '$expected'"
    [ "$(sed 's/.* -- //' "$work/cage-arguments")" = "$to/kiosk-session kiosk" ] || fail "cage's client is $(cat "$work/cage-arguments")"
    # One line, the launcher's; the program's words about the file are the kiosk's to say.
    [ "$(wc -l <"$work/said")" = 1 ] && grep -q '^roadkiosk: starting on ' "$work/said" ||
        fail "with '$file' the launcher said: $(cat "$work/said")"
    options=${expected#-d}
    [ -z "$options" ] || grep -q "(cage${options})\$" "$work/said" || fail "the start does not say cage's options: $(cat "$work/said")"
done

# By hand, --compositor-options says what it cannot use, and prints only options.
printf '[display]\nrotation=sideways\n' >"$work/kiosk.conf"
out=$(QT_QPA_PLATFORM=offscreen "$to/roadkiosk" --compositor-options 2>"$work/said")
[ -z "$out" ] || fail "a rotation it cannot use gives options: $out"
grep -q 'display/rotation = "sideways"' "$work/said" || fail "--compositor-options by hand says: $(cat "$work/said")"
echo "the launcher starts cage with the program's options for kiosk.conf and an older drop-in's quarter turns"
