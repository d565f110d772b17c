#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time (seconds in $1, default 30).
# Every target runs; a target that finds a crash, a leak or undefined behaviour fails the script, which
# names the reproducer it saved and shows the report.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
bash scripts/build.sh build-fuzz -DGX_FUZZ=ON -DGX_BENCH=OFF \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
shopt -s nullglob
failed=()
for target in build-fuzz/fuzz/fuzz_*; do
  [ -x "$target" ] && [ -f "$target" ] || continue
  name=$(basename "$target")
  corpus="build-fuzz/fuzz/corpus/$name"
  artifacts="build-fuzz/fuzz/artifacts/$name"
  log="build-fuzz/fuzz/$name.log"
  mkdir -p "$corpus" "$artifacts"
  rm -f "$artifacts"/*
  seeds=()
  [ -d "build-fuzz/fuzz/seeds/$name" ] && seeds=("build-fuzz/fuzz/seeds/$name")
  echo "fuzz: $name for ${seconds}s"
  if "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
       -artifact_prefix="$artifacts/" "$corpus" "${seeds[@]}" >"$log" 2>&1; then
    tail -n 12 "$log"
  else
    reproducers=("$artifacts"/*)
    echo "FUZZ FAILURE: $name stopped on an input; reproducer: ${reproducers[*]:-none saved}" >&2
    echo "  replay with: $target ${reproducers[0]:-}" >&2
    grep -n -m 1 -A 40 -E "ERROR: |runtime error:|==ERROR|deadly signal" "$log" >&2 || tail -n 60 "$log" >&2
    failed+=("$name")
  fi
done
if [ "${#failed[@]}" -gt 0 ]; then
  echo "FUZZ FAILURE in: ${failed[*]} (logs in build-fuzz/fuzz/<target>.log)" >&2
  exit 1
fi
