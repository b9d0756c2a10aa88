#!/usr/bin/env bash
# Sets up, builds and runs every test. Exits non-zero when any test fails.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${OVRA_BUILD_DIR:-$root/build}"
"$root/tools/build.sh" "$@"
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)"
