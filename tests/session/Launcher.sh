#!/usr/bin/env bash
# The session's launcher on its own, with a stand-in kiosk: how each kind of end is noted (cage
# 0.1.4 exits 0 whatever its client did, so this note is the only record), the count of failures
# within seconds of a start that makes later starts wait, and a start on a PC with no display
# device, which ends at once with one clear line.
source "$(dirname "$0")/SessionCommon.sh"

state=$work/state
mkdir -m 700 "$state"
to=$work/kiosk
mkdir -p "$to"
sed "s#$(unit_program_dir)#$to#g" "$launcher" >"$to/kiosk-session"
chmod +x "$to/kiosk-session"
session() { env RUNTIME_DIRECTORY="$state" "$@"; }

# kiosk stand-in | what systemd says at ExecStopPost | the note
cases=(
    "exit 0|SERVICE_RESULT=success EXIT_CODE=exited EXIT_STATUS=0|KELUAR"
    "exit 7|SERVICE_RESULT=success EXIT_CODE=exited EXIT_STATUS=0|exit 7"
    "kill -SEGV \$\$|SERVICE_RESULT=success EXIT_CODE=exited EXIT_STATUS=0|crash SIGSEGV"
    "kill -KILL \$\$|SERVICE_RESULT=success EXIT_CODE=exited EXIT_STATUS=0|crash SIGKILL"
    "exit 1|SERVICE_RESULT=signal EXIT_CODE=killed EXIT_STATUS=KILL|crash cage SIGKILL"
    "sleep 0.2|SERVICE_RESULT=watchdog EXIT_CODE=killed EXIT_STATUS=KILL|watchdog"
    "touch $state/new-program; exit 0|SERVICE_RESULT=success EXIT_CODE=exited EXIT_STATUS=0|upgrade"
    "-|SERVICE_RESULT=exit-code EXIT_CODE=exited EXIT_STATUS=1|failed-start exit-code 1"
)
for row in "${cases[@]}"; do
    IFS='|' read -r does systemd_says expected <<<"$row"
    rm -f "$state/ends"
    date +%s >"$state/started"
    if [ "$does" != - ]; then
        printf '#!/bin/sh\n%s\n' "$does" >"$to/roadkiosk"
        chmod +x "$to/roadkiosk"
        session "$to/kiosk-session" kiosk || true
    fi
    # shellcheck disable=SC2086
    session env $systemd_says "$to/kiosk-session" ended 2>/dev/null
    noted=$(cut -d' ' -f3- "$state/ends")
    [ "$noted" = "$expected" ] || fail "a kiosk that does '$does', systemd saying $systemd_says: noted '$noted', not '$expected'"
done
[ ! -e "$state/new-program" ] || fail "the upgrade's request outlives the upgrade"

# A stop while the kiosk runs is a stop, whatever the kiosk's status, and waits for its compositor
# (here: the test) to see it end; after the kiosk ended by itself it is not (systemd runs ExecStop
# after cage ended, too).
printf '#!/bin/sh\nexec sleep 30\n' >"$to/roadkiosk"
chmod +x "$to/roadkiosk"
session "$to/kiosk-session" kiosk 2>/dev/null &
inner=$!
for _ in $(seq 300); do [ -s "$state/cage.pid" ] && break; sleep 0.1; done
[ -s "$state/cage.pid" ] || fail "the launcher never noted its compositor"
sleep 2 &
compositor=$!
echo "$compositor" >"$state/cage.pid"
session "$to/kiosk-session" stop
kill -0 "$compositor" 2>/dev/null && fail "the stop did not wait for the compositor's end"
wait "$inner" || true
rm -f "$state/ends"
session env SERVICE_RESULT=success EXIT_CODE=exited EXIT_STATUS=0 "$to/kiosk-session" ended 2>/dev/null
[ "$(cut -d' ' -f3- "$state/ends")" = stop ] || fail "a stop is noted as $(cat "$state/ends")"
printf '#!/bin/sh\nexit 0\n' >"$to/roadkiosk"
session "$to/kiosk-session" kiosk
session "$to/kiosk-session" stop
session env SERVICE_RESULT=success EXIT_CODE=exited EXIT_STATUS=0 "$to/kiosk-session" ended 2>/dev/null
[ "$(tail -n 1 "$state/ends" | cut -d' ' -f3-)" = KELUAR ] || fail "KELUAR after cage ended is noted as $(tail -n 1 "$state/ends")"

# Failures within seconds of the start are counted; KELUAR, a stop or a long run ends the count.
echo 0 >"$state/quick-failures"
printf '#!/bin/sh\nexit 3\n' >"$to/roadkiosk"
for _ in 1 2 3; do
    date +%s >"$state/started"
    session "$to/kiosk-session" kiosk || true
    session env SERVICE_RESULT=success "$to/kiosk-session" ended 2>/dev/null
done
[ "$(cat "$state/quick-failures")" = 3 ] || fail "three quick failures counted as $(cat "$state/quick-failures")"
echo $(($(date +%s) - 60)) >"$state/started"
session "$to/kiosk-session" kiosk || true
session env SERVICE_RESULT=success "$to/kiosk-session" ended 2>/dev/null
[ "$(cat "$state/quick-failures")" = 0 ] || fail "a failure a minute after the start counted as quick"

# No display device: one clear line, at once, and a failure.
if ! ls /dev/dri/card* >/dev/null 2>&1; then
    said=$(session "$to/kiosk-session" start 2>&1) && fail "a start without a display device succeeded"
    [ "$(echo "$said" | wc -l)" = 1 ] && echo "$said" | grep -q 'no display device' ||
        fail "a start without a display device says: $said"
fi
echo "the launcher notes every kind of end and counts quick failures"
