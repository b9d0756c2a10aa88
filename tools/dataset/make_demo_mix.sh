#!/usr/bin/env bash
# Writes a 7.1.4 demo mix in which every loudspeaker announces itself in turn: the recorded
# channel announcements of alsa-utils where there is one, espeak-ng for the height channels, a
# low tone for the LFE. Channel order as in the setup document "speaker_setups.yml":
# L R C LFE LS RS LTF RTF LTR RTR LRS RRS.
#   make_demo_mix.sh OUT.wav [RATE]
set -euo pipefail
out="${1:?usage: make_demo_mix.sh OUT.wav [RATE]}"
rate="${2:-48000}"
sounds=/usr/share/sounds/alsa
slot=1.8 # seconds per announcement
count=12
total=$(awk -v s="$slot" -v n="$count" 'BEGIN { print s * n + 1 }')

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# channel index, recorded announcement (file name in $sounds, or "-"), spoken text
channels=(
    "0 Front_Left front left"
    "1 Front_Right front right"
    "2 Front_Center centre"
    "3 - LFE"
    "4 Side_Left side left"
    "5 Side_Right side right"
    "6 - top front left"
    "7 - top front right"
    "8 - top rear left"
    "9 - top rear right"
    "10 Rear_Left rear left"
    "11 Rear_Right rear right"
)

merge=()
for line in "${channels[@]}"; do
    read -r index recording text <<<"$line"
    source="$work/source_$index.wav"
    if [ "$text" = "LFE" ]; then
        # A voice would not survive the LFE channel's low-pass: a 50 Hz tone instead.
        sox -n -r "$rate" -c 1 "$source" synth 1.2 sine 50 fade h 0.1 1.2 0.3
    elif [ "$recording" != "-" ] && [ -f "$sounds/$recording.wav" ]; then
        cp "$sounds/$recording.wav" "$source"
    else
        espeak-ng -v en -s 150 -w "$source" "$text"
    fi
    start=$(awk -v s="$slot" -v i="$index" 'BEGIN { print s * i + 0.3 }')
    # -V1: trim cuts the end padding short, which sox would warn about.
    sox -V1 "$source" -r "$rate" -c 1 -b 32 -e floating-point "$work/channel_$index.wav" \
        norm -12 pad "$start" "$total" trim 0 "$total"
    merge+=("$work/channel_$index.wav")
done
sox -M "${merge[@]}" -b 24 -e signed-integer "$out"
echo "demo mix (7.1.4, $rate Hz, ${total} s): $out"
