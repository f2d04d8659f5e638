#!/usr/bin/env bash
# Runs one fuzzer for a bounded time on a working corpus that starts from its seeds. libFuzzer writes
# what it finds into the first corpus folder only, so the committed seeds are read and never written.
#   run-fuzzer.sh [--fresh] NAME SECONDS WORK_DIR FUZZ_BUILD_DIR
# --fresh: start from the seeds alone, with no earlier findings. Exit 200: no fuzz build to run.
set -euo pipefail
fresh=0
if [ "${1:-}" = --fresh ]; then
    fresh=1
    shift
fi
name=$1 seconds=$2 work=$3 build=$4
here=$(cd "$(dirname "$0")" && pwd)
binary=$build/tests/fuzz/fuzz_$name
seeds=$here/corpus/$name

if [ ! -x "$binary" ]; then
    echo "skipped: no fuzzer at $binary; build it with 'cmake --preset fuzz && cmake --build --preset fuzz' (./dev test does)"
    exit 200
fi

corpus=$work/corpus
artifacts=$work/artifacts
[ "$fresh" -eq 1 ] && rm -rf "$corpus" "$artifacts"
mkdir -p "$corpus" "$artifacts"
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}

# The seeds stay whole: a prebuilt decoder gives libFuzzer little coverage to keep them by. One
# allocation far beyond the largest picture allowed means a limit was not applied before allocating.
options=(-max_total_time="$seconds" -timeout=10 -malloc_limit_mb=512 -keep_seed=1 -print_final_stats=1
         -artifact_prefix="$artifacts/")
[ -f "$here/$name.dict" ] && options+=(-dict="$here/$name.dict")
status=0
"$binary" "${options[@]}" "$corpus" "$seeds" || status=$?
if [ "$status" -ne 0 ]; then
    echo "fuzz_$name failed with status $status; the input that broke it is in $artifacts/:"
    ls -l "$artifacts"
    exit 1
fi
echo "fuzz_$name: nothing broke in $seconds s; working corpus $corpus"
