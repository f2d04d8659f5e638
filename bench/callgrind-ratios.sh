#!/usr/bin/env bash
# Instruction counts per call, under callgrind, for the ratios whose timings are too noisy on a
# busy machine: a section visit's parse against its bindings, and Qt's JPEG reader against
# decodeJpeg. Run after a build:  bench/callgrind-ratios.sh [build/default]
set -euo pipefail
build=${1:-build/default}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# Instructions per call of the function matching $2, over its calls from callers matching $3.
per_call() {
    callgrind_annotate --tree=caller --inclusive=yes "$1" 2>/dev/null | awk -v want="$2" -v from="$3" '
        /^ *[0-9,]+ .* < / { if ($0 ~ from) { n = $1; gsub(",", "", n); c = $0; sub(/.*\(/, "", c)
                                               sub(/x\).*/, "", c); ir += n; calls += c }
                             next }
        /^ *[0-9,]+ .* \* / { if (!done && $0 ~ want && calls > 0) { printf "%.0f\n", ir / calls; done = 1 } }
        { ir = 0; calls = 0 }'
}

valgrind --tool=callgrind --callgrind-out-file="$out/rule" "$build/bench/bench_record_rule" \
    --benchmark_filter='BM_Section(Parse|Bindings|Read)/' --benchmark_min_time=0.05 >/dev/null 2>&1
valgrind --tool=callgrind --callgrind-out-file="$out/picture" "$build/bench/bench_picture" \
    --benchmark_filter='BM_(QImageReaderFile|DecodeJpeg)/' --benchmark_min_time=0.05 >/dev/null 2>&1

parse=$(per_call "$out/rule" 'pugi::xml_document::load_buffer' 'bareParse')
bind=$(per_call "$out/rule" 'roadkiosk::applyBindings' '::bindings\(')
read=$(per_call "$out/rule" 'roadkiosk::readRegularFile' 'bareRead')
reader=$(per_call "$out/picture" 'QImageReader::read\(\)' 'BM_QImageReaderFile')
turbo=$(per_call "$out/picture" 'roadkiosk::decodeJpeg' 'BM_DecodeJpeg')

echo "instructions per call (callgrind)"
printf '  %-46s %12s\n' "LINMETRO.xml: bare parse" "$parse" "LINMETRO.xml: 16 bindings at record 10" "$bind" \
    "LINMETRO.xml: read (user space only)" "$read" "FOTO/001A.JPG: QImageReader::read" "$reader" \
    "FOTO/001A.JPG: decodeJpeg" "$turbo"
awk -v p="$parse" -v b="$bind" -v r="$read" -v q="$reader" -v t="$turbo" 'BEGIN {
    printf "  %-46s %12.2f\n", "section visit / parse", (r + p + b) / p
    printf "  %-46s %12.2f\n", "bindings / parse", b / p
    printf "  %-46s %12.2f\n", "QImageReader / decodeJpeg", q / t }'
