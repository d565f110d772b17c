#!/usr/bin/env bash
# Sets up the machine, builds everything (the program, the tests and the benchmarks) and runs every
# test headless, each test binary whole (scripts/ctest.sh build -R NAME runs single tests). Any
# failed test fails the run, also one that passes when run again on its own; a local run may forgive
# those with --allow-intermittent.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "$#" -gt 0 ] && [ "$*" != "--allow-intermittent" ]; then
  echo "usage: bash scripts/test.sh [--allow-intermittent]" >&2
  exit 2
fi
bash scripts/setup.sh
bash scripts/build.sh build
bash scripts/ctest.sh build --whole -j "$(nproc)" "$@"
