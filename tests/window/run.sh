#!/usr/bin/env bash
# Runs a command on an X server of its own: Xvfb at 1920 x 1200 x 24 with twm, since JUCE's
# windows fail with BadAtom where no window manager runs. Exits with the command's exit code.
#   tests/window/run.sh COMMAND [ARGUMENT]...
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# The drivers run from the source tree, which python must not write its caches into.
export PYTHONDONTWRITEBYTECODE=1

scratch="$(mktemp -d)"
xvfb=""
twm=""
cleanup() {
    [ -z "$twm" ] || kill "$twm" 2>/dev/null || true
    [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT

# Waits up to a minute for a command to succeed.
await() {
    local what="$1"
    shift
    for _ in $(seq 600); do
        if "$@" >/dev/null 2>&1; then
            return 0
        fi
        sleep 0.1
    done
    echo "run.sh: timed out waiting for $what" >&2
    for log in "$scratch"/*.log; do
        echo "--- $(basename "$log"):" >&2
        cat "$log" >&2
    done
    return 1
}

# Starts Xvfb on display $1 and waits until it answers; fails when another server holds that
# number, which the lock file Xvfb writes its process id into tells.
start_server() {
    Xvfb ":$1" -screen 0 1920x1200x24 -nolisten tcp >"$scratch/xvfb.log" 2>&1 &
    xvfb=$!
    for _ in $(seq 600); do
        if ! kill -0 "$xvfb" 2>/dev/null; then
            wait "$xvfb" 2>/dev/null || true
            xvfb=""
            return 1
        fi
        if [ "$({ tr -d ' \n' <"/tmp/.X$1-lock"; } 2>/dev/null)" = "$xvfb" ] && DISPLAY=":$1" xdpyinfo >/dev/null 2>&1; then
            return 0
        fi
        sleep 0.1
    done
    echo "run.sh: timed out waiting for Xvfb on :$1" >&2
    cat "$scratch/xvfb.log" >&2
    exit 1
}

# Display numbers from 100 up, never 0: a JUCE program without DISPLAY (every headless test) opens
# ":0.0" when a server holds it, and would lose its display when this run ends.
for number in $(seq 100 999); do
    if [ ! -e "/tmp/.X$number-lock" ] && start_server "$number"; then
        break
    fi
done
[ -n "$xvfb" ] || { echo "run.sh: no free display" >&2; exit 1; }
export DISPLAY=":$number"

twm -f "$here/twmrc" >"$scratch/twm.log" 2>&1 &
twm=$!
# twm makes its own windows (icon manager, menus) once it manages the screen.
await "twm to manage the screen" sh -c 'xwininfo -root -children | grep -q "^ *0x"'

# Where the kernel allows it, the command gets a network of its own, so that the head-tracking
# ports its editors bind (7001 by default) are never taken by another program or another test run.
# The X server stays outside, where its display number is unique on the machine; clients reach it
# through its socket file.
if unshare --map-root-user --net true 2>/dev/null; then
    unshare --map-root-user --net sh -c 'ip link set lo up && exec "$@"' run.sh "$@"
else
    echo "run.sh: no network namespace here; the OSC ports are the machine's" >&2
    "$@"
fi
