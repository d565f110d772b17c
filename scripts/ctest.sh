#!/usr/bin/env bash
# Runs ctest on a build folder with the given extra arguments. When tests fail, their whole output
# (its last 200 lines) is printed again after the summary, so that it is at hand at the end of a long
# log, and the failed tests run once more on their own, to tell a failure that comes back from one
# that does not. Either fails the run; with --allow-intermittent (a local run's choice), a failure
# that does not come back is only named as intermittent.
#
# With --whole after the folder (bash scripts/ctest.sh build --whole [-j N] [--shuffled] [-L LABEL]),
# each test binary runs whole instead, one process per binary rather than per test, which is several
# times cheaper; failures are reported and run again on their own the same way. With --shuffled as
# well, each binary runs its tests in a shuffled order, and a failed binary runs again whole in the
# same order: order dependence shows there, where a test run on its own would pass.
set -uo pipefail
dir="$1"
shift
if [ "${1:-}" = "--whole" ]; then
  shift
  exec python3 "$(dirname "$0")/run_test_binaries.py" "$dir" "$@"
fi
allow_intermittent=false
arguments=()
for argument in "$@"; do
  if [ "$argument" = "--allow-intermittent" ]; then
    allow_intermittent=true
  else
    arguments+=("$argument")
  fi
done
ctest --test-dir "$dir" --output-on-failure "${arguments[@]}"
status=$?
[ "$status" -eq 0 ] && exit 0

failed="$dir/Testing/Temporary/LastTestsFailed.log"
log="$dir/Testing/Temporary/LastTest.log"
[ -f "$failed" ] && [ -f "$log" ] || exit "$status"
names="$(cut -d: -f2- "$failed")"
while IFS= read -r name; do
  echo "==== output of the failed test $name"
  awk -v name="$name" '
    !on && index($0, "Testing: ") && substr($0, index($0, "Testing: ") + 9) == name { on = 1 }
    on { print }
    on && index($0, "\"" name "\" time elapsed") == 1 { exit }
  ' "$log" | tail -n 200
done <<< "$names"

echo "==== running the failed tests once more"
ctest --test-dir "$dir" --output-on-failure --rerun-failed || exit 1
if [ "$allow_intermittent" = true ]; then
  echo "==== intermittent (forgiven by --allow-intermittent): these failed once and passed when run again:"
  echo "$names"
  exit 0
fi
echo "==== these failed once and passed when run again; the run fails all the same (a local run may forgive"
echo "     them with --allow-intermittent):"
echo "$names"
exit 1
