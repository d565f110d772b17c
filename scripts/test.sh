#!/usr/bin/env bash
# Sets up the machine, builds everything (the program, the tests and the benchmarks) and runs every
# test headless, each test binary whole (scripts/ctest.sh build -R NAME runs single tests).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh build
bash scripts/ctest.sh build --whole -j "$(nproc)"
