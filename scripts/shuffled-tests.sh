#!/usr/bin/env bash
# Runs every test binary of a build folder whole, once, in a shuffled order, with the environment
# CTest gives the tests and in the folder CTest runs them in. Tests that pass one per process can
# still lean on what an earlier test left behind; a whole shuffled run shows it. The binaries run in
# parallel (JOBS at a time, one per core by default); the output of every failed binary is printed at
# the end, with the seed that gives the same orders again (GX_SHUFFLE_SEED=SEED).
set -uo pipefail
dir="${1:?usage: scripts/shuffled-tests.sh BUILD_DIR [JOBS]}"
jobs="${2:-$(nproc)}"
list="$dir/test-binaries"
if [ ! -d "$list" ] || [ ! -f "$dir/test-environment.sh" ]; then
  echo "shuffled-tests: $dir has no test binaries (configure and build it first)" >&2
  exit 2
fi
# shellcheck source=/dev/null
source "$dir/test-environment.sh"
logs="$(mktemp -d)"
trap 'rm -rf "$logs"' EXIT

# One seed for the whole run, printed so that a failure can be replayed.
seed="${GX_SHUFFLE_SEED:-$((RANDOM % 99999 + 1))}"
echo "shuffled-tests: seed $seed"

run_one() {
  local name="$1" binary folder
  { read -r binary; read -r folder; } < "$list/$name"
  if [ ! -x "$binary" ]; then
    echo "not built: $binary" > "$logs/$name.failed"
    return
  fi
  if ! (cd "$folder" && timeout 900 "$binary" --gtest_shuffle --gtest_random_seed="$seed" --gtest_brief=1) \
      > "$logs/$name.log" 2>&1; then
    mv "$logs/$name.log" "$logs/$name.failed"
  fi
}
export -f run_one
export list logs seed

mapfile -t names < <(ls "$list")
printf '%s\n' "${names[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one {}'

failed=0
for name in "${names[@]}"; do
  [ -f "$logs/$name.failed" ] || continue
  failed=$((failed + 1))
  echo "==== $name failed when run whole and shuffled (GX_SHUFFLE_SEED=$seed replays the order):"
  tail -n 80 "$logs/$name.failed"
done
echo "shuffled-tests: ${#names[@]} binaries, $failed failed"
[ "$failed" -eq 0 ]
