#!/usr/bin/env bash
# Instruction counts per call, under callgrind, for the ratios whose timings are too noisy on a
# busy machine: a section's and the bridge file's visit against a bare parse by the same parser, and Qt's JPEG reader against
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

# One run per file, as both files go through the same functions.
for file in Section Bridge; do
    valgrind --tool=callgrind --callgrind-out-file="$out/$file" "$build/bench/bench_record_rule" \
        --benchmark_filter="BM_$file(Parse|RuleParse|Read)/" --benchmark_min_time=0.05 >/dev/null 2>&1
done
valgrind --tool=callgrind --callgrind-out-file="$out/picture" "$build/bench/bench_picture" \
    --benchmark_filter='BM_(QImageReaderFile|DecodeJpeg)/' --benchmark_min_time=0.05 >/dev/null 2>&1

parse=$(per_call "$out/Section" 'xmlCtxtReadMemory' 'bareParse')
bind=$(per_call "$out/Section" 'roadkiosk::applyBindings' 'ruleParse')
read=$(per_call "$out/Section" 'roadkiosk::readRegularFile' 'bareRead')
bridgeParse=$(per_call "$out/Bridge" 'xmlCtxtReadMemory' 'bareParse')
bridgeRule=$(per_call "$out/Bridge" 'roadkiosk::applyBindings' 'ruleParse')
bridgeRead=$(per_call "$out/Bridge" 'roadkiosk::readRegularFile' 'bareRead')
reader=$(per_call "$out/picture" 'QImageReader::read\(\)' 'BM_QImageReaderFile')
turbo=$(per_call "$out/picture" 'roadkiosk::decodeJpeg' 'BM_DecodeJpeg')

echo "instructions per call (callgrind)"
printf '  %-46s %12s\n' "LINMETRO.xml: bare parse" "$parse" "LINMETRO.xml: parse with 16 bindings at record 10" "$bind" \
    "LINMETRO.xml: read (user space only)" "$read" "DATAJEMBATAN.xml: bare parse" "$bridgeParse" \
    "DATAJEMBATAN.xml: parse with 19 bindings" "$bridgeRule" "DATAJEMBATAN.xml: read (user space only)" "$bridgeRead" \
    "FOTO/001A.JPG: QImageReader::read" "$reader" \
    "FOTO/001A.JPG: decodeJpeg" "$turbo"
awk -v p="$parse" -v b="$bind" -v r="$read" -v bp="$bridgeParse" -v bb="$bridgeRule" -v br="$bridgeRead" \
    -v q="$reader" -v t="$turbo" 'BEGIN {
    printf "  %-46s %12.2f\n", "section visit / bare parse", (r + b) / p
    printf "  %-46s %12.2f\n", "bridge visit / bare parse", (br + bb) / bp
    printf "  %-46s %12.2f\n", "QImageReader / decodeJpeg", q / t }'
