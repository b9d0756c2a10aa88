#!/usr/bin/env bash
# Sets up, builds and runs the demo: a generated 7.1.4 test mix rendered binaurally through the
# engine with the synthetic medium data folder, while the head turns.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${OVRA_BUILD_DIR:-$root/build}"
"$root/tools/build.sh" "$@"
demo="$build/demo"
mkdir -p "$demo"
"$build/tools/datfolder" --size medium "$demo/data"
"$build/tools/ovra_make_test_mix" --setup 7_1_4 --rate 48000 --out "$demo/mix_7_1_4.wav"
"$build/tools/ovra_render" --data "$demo/data" --in "$demo/mix_7_1_4.wav" --out "$demo/binaural.wav" \
    --setup 7_1_4 --block 512 --yaw-sweep 30 --tail 1
echo "binaural render: $demo/binaural.wav"
