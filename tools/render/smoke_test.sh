#!/usr/bin/env bash
# Renders a generated stereo mix through ovra_render with the tiny synthetic data folder and
# checks that a binaural file comes out: the offline path of the demo, end to end.
# usage: smoke_test.sh TOOLS_DIR WORK_DIR
set -euo pipefail
tools="$1"
work="$2"
rm -rf "$work"
mkdir -p "$work"
"$tools/datfolder" --size tiny "$work/data"
"$tools/ovra_make_test_mix" --setup Stereo --rate 48000 --burst-seconds 0.25 --out "$work/mix.wav"
"$tools/ovra_render" --data "$work/data" --in "$work/mix.wav" --out "$work/binaural.wav" --block 100 \
    --yaw-sweep 90 --ambience 50 --master-gain -3 --tail 0.1 > "$work/report.txt"
grep -q "latency: 128 samples" "$work/report.txt"
test -s "$work/binaural.wav"
# A block size below one is refused by name, a negative one included.
for block in 0 -1; do
    if "$tools/ovra_render" --data "$work/data" --in "$work/mix.wav" --out "$work/refused.wav" --block "$block" \
        2> "$work/refused.txt"; then
        exit 1
    fi
    grep -q -- "--block must be at least 1" "$work/refused.txt"
done
