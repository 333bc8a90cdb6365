#!/usr/bin/env bash
# Builds the benchmarks (Release) and runs them against a throwaway database
# cluster. Extra arguments go to every benchmark program.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/packages.sh
kv_install_packages "${KV_BUILD_PACKAGES[@]}" "${KV_RUN_PACKAGES[@]}" "${KV_TEST_PACKAGES[@]}" "${KV_BENCH_PACKAGES[@]}"

build=build/bench
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKV_BUILD_TESTS=ON -DKV_BUILD_BENCH=ON
cmake --build "$build"

export KV_TESTDB_DIR=/tmp/kv-benchdb-$(id -u)
KV_DBINSTALL="$build/bin/dbinstall" tools/testdb.sh start
trap 'tools/testdb.sh stop' EXIT
eval "$(tools/testdb.sh env)"

for program in "$build"/bin/*_bench; do
  echo "== $(basename "$program")"
  "$program" "$@"
done
