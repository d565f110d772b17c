#!/usr/bin/env bash
# Sets up the machine, builds, and runs the program on the bundled resources.
# Without a display it runs headless; arguments are passed to the program (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh build
headless=()
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [[ " $* " != *" --headless "* ]]; then
  echo "run: no display (DISPLAY and WAYLAND_DISPLAY are unset): running headless; stop it with Ctrl+C"
  headless=(--headless)
fi
exec build/platform/ios/oruk --resources "$PWD/resources" "${headless[@]}" "$@"
