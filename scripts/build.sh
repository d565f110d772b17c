#!/usr/bin/env bash
# Configures and builds into build/ (or the folder given as $1). Further arguments go to CMake's
# configure step, except --target=NAME, which builds only that target and what it needs.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:-build}
shift || true
configure_arguments=()
targets=()
target_names=()
for argument in "$@"; do
  case "$argument" in
    --target=*)
      targets+=(--target "${argument#--target=}")
      target_names+=("${argument#--target=}")
      ;;
    *) configure_arguments+=("$argument") ;;
  esac
done
if [ -f "$build_dir/CMakeCache.txt" ]; then
  echo "build: configuring $build_dir/"
else
  echo "build: configuring $build_dir/ for the first time (checks the compilers and libraries; up to half a minute)"
fi
cmake -S . -B "$build_dir" "${configure_arguments[@]}" >/dev/null
echo "build: building ${target_names[*]:-everything} in $build_dir/"
cmake --build "$build_dir" -j "$(nproc)" "${targets[@]}"
