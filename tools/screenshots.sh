#!/usr/bin/env bash
# Makes the README's pictures of the editor (docs/editor-*.png): the plug-in of a build in the test
# host's windows on an Xvfb server with twm, with the tiny synthetic data folder and fresh
# preferences. Needs a build of the plug-in, the test host and datfolder (./tools/build.sh).
#   tools/screenshots.sh [OUT_DIR]    (default docs/; OVRA_BUILD_DIR picks the build folder)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${OVRA_BUILD_DIR:-$root/build}"
out="$(realpath -m "${1:-$root/docs}")"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

mkdir -p "$out"
"$build/tools/datfolder" --size tiny "$scratch/share/Virelan/OVRA" >/dev/null
"$root/tests/window/run.sh" /usr/bin/python3 "$root/tests/window/screenshots.py" \
    --host "$build/tools/vst3host/vst3host" \
    --bundle "$build/deliverable/OVRA_artefacts/Release/VST3/Virelan OVRA.vst3" \
    --data "$scratch/share" --config "$scratch/config" \
    --layouts "$root/resources/layouts" --out "$out"
