#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time (seconds in $1, default 30),
# as many at once as the machine has cores (and memory for: each may take up to 2 GB). Every target
# runs its whole time; a target that finds a crash, a leak or undefined behaviour fails the script,
# which names the reproducer it saved and shows the report.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
memory_per_target_mb=2048
bash scripts/build.sh build-fuzz -DGX_FUZZ=ON -DGX_BENCH=OFF \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ --target=fuzz_targets
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
# clang 14's sanitizers misread glibc's dynamic TLS: LeakSanitizer then scanned a range at address 0
# and crashed (fuzz_stage, once the GL driver's libraries are loaded). Dynamic TLS goes unscanned.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}intercept_tls_get_addr=0"

available_mb=$(awk '/^MemAvailable:/ { print int($2 / 1024) }' /proc/meminfo)
jobs=$(nproc)
if [ $((available_mb / (memory_per_target_mb + 512))) -lt "$jobs" ]; then
  jobs=$((available_mb / (memory_per_target_mb + 512)))
fi
[ "$jobs" -ge 1 ] || jobs=1

# Runs one target; its status says whether it stopped on an input.
fuzz_one() {
  local target=$1 name corpus artifacts log seeds=()
  name=$(basename "$target")
  corpus="build-fuzz/fuzz/corpus/$name"
  artifacts="build-fuzz/fuzz/artifacts/$name"
  log="build-fuzz/fuzz/$name.log"
  mkdir -p "$corpus" "$artifacts"
  rm -f "$artifacts"/*
  [ -d "build-fuzz/fuzz/seeds/$name" ] && seeds=("build-fuzz/fuzz/seeds/$name")
  "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb="$memory_per_target_mb" -print_final_stats=1 \
    -artifact_prefix="$artifacts/" "$corpus" "${seeds[@]}" >"$log" 2>&1
}

shopt -s nullglob
targets=()
for target in build-fuzz/fuzz/fuzz_*; do
  [ -x "$target" ] && [ -f "$target" ] && targets+=("$target")
done
echo "fuzz: ${#targets[@]} targets for ${seconds}s each, $jobs at once"
declare -A running=()
failed=()
# Waits for one running target and reports it.
collect_one() {
  local finished status=0 name
  wait -n -p finished "${!running[@]}" || status=$?
  name=$(basename "${running[$finished]}")
  unset "running[$finished]"
  if [ "$status" -eq 0 ]; then
    echo "fuzz: $name done"
    tail -n 12 "build-fuzz/fuzz/$name.log"
  else
    local reproducers=("build-fuzz/fuzz/artifacts/$name"/*)
    echo "FUZZ FAILURE: $name stopped on an input; reproducer: ${reproducers[*]:-none saved}" >&2
    echo "  replay with: build-fuzz/fuzz/$name ${reproducers[0]:-}" >&2
    grep -n -m 1 -A 40 -E "ERROR: |runtime error:|==ERROR|deadly signal" "build-fuzz/fuzz/$name.log" >&2 ||
      tail -n 60 "build-fuzz/fuzz/$name.log" >&2
    failed+=("$name")
  fi
}
for target in "${targets[@]}"; do
  [ "${#running[@]}" -lt "$jobs" ] || collect_one
  fuzz_one "$target" &
  running[$!]=$target
done
while [ "${#running[@]}" -gt 0 ]; do
  collect_one
done
if [ "${#failed[@]}" -gt 0 ]; then
  echo "FUZZ FAILURE in: ${failed[*]} (logs in build-fuzz/fuzz/<target>.log)" >&2
  exit 1
fi
