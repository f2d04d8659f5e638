#!/usr/bin/env bash
# Valgrind's memcheck over a short tour of every screen family on the real stage, offscreen, with the
# QML JIT off so that memcheck can follow it. Prints memcheck's summary; exits non-zero on an error.
#   bench/memcheck.sh [build/default] [ROUNDS]
set -euo pipefail
build=${1:-build/default}
rounds=${2:-3}
script=$(mktemp)
trap 'rm -f "$script"' EXIT
{
    echo settle
    for _ in $(seq "$rounds"); do
        printf '%s\n' 'show ruasmetro1 "Scene 3" stop' 'click BTR41A' settle 'click BTH0041A' settle \
            'show rs1 "Scene 4" play' settle 'click BTFT4001' settle 'click BTPT11001' settle \
            'click BTS12001' settle 'click BTIN13001' settle 'show b001 "Scene 10" stop' \
            'click BTB001006' settle 'click BTFT16001006' settle 'click NA2001006' settle \
            'click NB1001006' settle 'click BTIN17001006' settle 'show peta10 "Scene 5" stop' \
            'zoom 1.2 1.2' 'pan 30 -10' 'click BTH9' settle
    done
} > "$script"
QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software QV4_FORCE_INTERPRETER=1 \
    valgrind --tool=memcheck --error-exitcode=3 --num-callers=30 \
    "$build/app/roadkiosk-tool" drive "$(dirname "$0")/../sample-content" < "$script" > /dev/null 2> "$script.log" || status=$?
grep -E 'ERROR SUMMARY|definitely lost|indirectly lost' "$script.log"
rm -f "$script.log"
exit "${status:-0}"
