#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time (seconds in $1, default 30).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
bash scripts/build.sh build-fuzz -DGX_FUZZ=ON -DGX_BENCH=OFF \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
shopt -s nullglob
for target in build-fuzz/fuzz/fuzz_*; do
  [ -x "$target" ] && [ -f "$target" ] || continue
  name=$(basename "$target")
  corpus="build-fuzz/fuzz/corpus/$name"
  mkdir -p "$corpus"
  seeds=()
  [ -d "build-fuzz/fuzz/seeds/$name" ] && seeds=("build-fuzz/fuzz/seeds/$name")
  echo "fuzz: $name for ${seconds}s"
  "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 "$corpus" "${seeds[@]}" 2>&1 | tail -n 12
done
