#!/usr/bin/env bash
# Sets up the machine, builds the program and its resources (only those: scripts/test.sh builds the
# tests) and runs it; the program takes the resource folder the build lays out beside it
# (build/generated-resources). Without a display, or when the display does not answer, it runs
# headless: without --frames it stops at the game's first screen and leaves its picture. Arguments go to
# the program (try --help); it runs in the folder this script is started from, so relative paths
# (--screenshot shot.png, SOUNDKIT_WAV_FILE=out.wav, the first screen's picture) land there.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh" build --target=oruk

program=("$root/build/oruk")
# The program's status when no window can be opened.
no_window=3
if [[ " $* " == *" --headless "* ]]; then
  exec "${program[@]}" "$@"
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run: no display (DISPLAY and WAYLAND_DISPLAY are unset): running headless"
  exec "${program[@]}" --headless "$@"
fi
status=0
"${program[@]}" "$@" || status=$?
if [ "$status" -eq "$no_window" ]; then
  echo "run: no window could be opened: running headless"
  exec "${program[@]}" --headless "$@"
fi
exit "$status"
