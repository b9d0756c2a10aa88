#!/usr/bin/env bash
# Sets up, builds and runs the demo: a 7.1.4 mix in which every loudspeaker announces itself,
# rendered binaurally through the engine with the data set made from measured KEMAR responses
# (the build generates it into build/dataset when it is missing or stale), while the head turns
# slowly from 45 degrees left to 45 degrees right.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${OVRA_BUILD_DIR:-$root/build}"
"$root/tools/build.sh" "$@"
demo="$build/demo"
mkdir -p "$demo"
"$root/tools/dataset/make_demo_mix.sh" "$demo/announcements_7_1_4.wav" 48000
"$build/tools/ovra_render" --data "$build/dataset" --in "$demo/announcements_7_1_4.wav" --out "$demo/binaural.wav" \
    --setup 7_1_4 --block 512 --yaw -45 --yaw-sweep 4 --tail 1
echo "binaural render: $demo/binaural.wav"
if [ -f "$build/dataset/localisation.png" ]; then
    echo "interaural differences per loudspeaker: $build/dataset/localisation.png"
fi
