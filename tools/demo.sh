#!/usr/bin/env bash
# Sets up, builds and runs the demo.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${OVRA_BUILD_DIR:-$root/build}"
"$root/tools/build.sh" "$@"
"$build/tools/ovra_dsp_demo"
