#!/usr/bin/env bash
# Configures and builds into build/ (or the folder given as $1) with Ninja. Further arguments go to
# CMake's configure step, except --target=NAME, which builds only that target and what it needs. A
# folder configured before is only configured again when arguments for CMake are given: the build
# itself reconfigures when a CMakeLists.txt changes.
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
cache="$build_dir/CMakeCache.txt"
if [ -f "$cache" ] && ! grep -qx "CMAKE_GENERATOR:INTERNAL=Ninja" "$cache"; then
  # A folder made with another build tool cannot change tools in place.
  echo "build: $build_dir/ was made for another build tool: configuring it again for Ninja"
  rm -rf "$cache" "$build_dir/CMakeFiles"
fi
if [ ! -f "$cache" ]; then
  echo "build: configuring $build_dir/ for the first time (checks the compilers and libraries; up to half a minute)"
  cmake -S . -B "$build_dir" -G Ninja "${configure_arguments[@]}" >/dev/null
elif [ "${#configure_arguments[@]}" -gt 0 ]; then
  echo "build: configuring $build_dir/"
  cmake -S . -B "$build_dir" "${configure_arguments[@]}" >/dev/null
fi
echo "build: building ${target_names[*]:-everything} in $build_dir/"
cmake --build "$build_dir" -j "$(nproc)" "${targets[@]}"
