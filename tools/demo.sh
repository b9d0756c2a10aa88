#!/usr/bin/env bash
# Sets up, builds and runs the demo: a 7.1.4 mix in which every loudspeaker announces itself,
# rendered binaurally through the engine with the data set made from measured KEMAR responses
# (the build generates it into build/dataset when it is missing or stale), while the head turns
# slowly from 45 degrees left to 45 degrees right; then renders the same mix through the built VST3
# plug-in in our test host.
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

# The same mix through the built VST3 plug-in, loaded by our test host as a host loads it, with
# the same data set as its data folder and the preferences kept inside the demo folder; the host
# ramps the "Yaw" parameter from its audio thread and compensates the reported latency.
mkdir -p "$demo/share/Virelan"
ln -sfn "$build/dataset" "$demo/share/Virelan/OVRA"
bundle="$(find "$build/deliverable" -path '*/VST3/Virelan OVRA.vst3' -type d -print -quit)"
XDG_DATA_DIRS="$demo/share" XDG_CONFIG_HOME="$demo/config" "$build/tools/vst3host/vst3host" render "$bundle" \
    --in "$demo/announcements_7_1_4.wav" --out "$demo/binaural_vst3.wav" --outputs 2 --param Setup=7.1.4 \
    --block 512 --ramp Yaw=-45:45 --compensate-latency --expect-binaural
echo "binaural render through the VST3 plug-in: $demo/binaural_vst3.wav"
if [ -f "$build/dataset/localisation.png" ]; then
    echo "interaural differences per loudspeaker: $build/dataset/localisation.png"
fi
