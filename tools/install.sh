#!/usr/bin/env bash
# Installs the built plug-in and a data set for a VST3 host on Linux:
#   tools/install.sh [--vst3 DIR] [--share DIR] [--dataset FOLDER]
# The bundle "Virelan OVRA.vst3" goes into DIR (default ~/.vst3, where VST3 hosts on Linux look
# for per-user plug-ins). The data set (default build/dataset: hpc.dat, one <rate>_pbrir.dat per
# sample rate and the guide "OVRA - Head Measurement.pdf") goes into SHARE/Virelan/OVRA, where
# the plug-in looks for it when SHARE is one of the folders of $XDG_DATA_DIRS (default
# /usr/local/share, which needs root).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${OVRA_BUILD_DIR:-$root/build}"
vst3="$HOME/.vst3"
share=/usr/local/share
dataset="$build/dataset"
while [ $# -gt 0 ]; do
    case "$1" in
        --vst3) vst3="${2:?--vst3 needs a folder}"; shift 2 ;;
        --share) share="${2:?--share needs a folder}"; shift 2 ;;
        --dataset) dataset="${2:?--dataset needs a folder}"; shift 2 ;;
        *) echo "usage: tools/install.sh [--vst3 DIR] [--share DIR] [--dataset FOLDER]" >&2; exit 2 ;;
    esac
done

bundle="$(find "$build/deliverable" -path '*/VST3/Virelan OVRA.vst3' -type d -print -quit 2>/dev/null || true)"
if [ -z "$bundle" ]; then
    echo "no built bundle under $build/deliverable: run tools/build.sh first" >&2
    exit 1
fi
if ! ls "$dataset"/hpc.dat "$dataset"/*_pbrir.dat > /dev/null 2>&1; then
    echo "no data set in $dataset (hpc.dat and <rate>_pbrir.dat)" >&2
    exit 1
fi

mkdir -p "$vst3"
rm -rf "$vst3/Virelan OVRA.vst3"
cp -R "$bundle" "$vst3/"
echo "plug-in: $vst3/Virelan OVRA.vst3"

data="$share/Virelan/OVRA"
mkdir -p "$data"
cp "$dataset"/hpc.dat "$dataset"/*_pbrir.dat "$data/"
if [ -f "$dataset/OVRA - Head Measurement.pdf" ]; then
    cp "$dataset/OVRA - Head Measurement.pdf" "$data/"
fi
echo "data set: $data"
case ":${XDG_DATA_DIRS:-/usr/local/share:/usr/share}:" in
    *":$share:"*) ;;
    *) echo "note: $share is not in XDG_DATA_DIRS; start the host with XDG_DATA_DIRS=$share:\${XDG_DATA_DIRS:-/usr/local/share:/usr/share}" ;;
esac
