#!/usr/bin/env bash
# Installs what the tests need, builds a Debug tree with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test through CTest.
# Extra arguments go to ctest (for example: ./test.sh -L unit).
set -euo pipefail
cd "$(dirname "$0")"
source tools/packages.sh

kv_install_packages "${KV_BUILD_PACKAGES[@]}" "${KV_RUN_PACKAGES[@]}" "${KV_TEST_PACKAGES[@]}"

# The tree keeps its own format (.clang-format); only a git checkout lists its files.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror
fi

build=build/debug
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKV_SANITIZE=ON -DKV_BUILD_TESTS=ON
cmake --build "$build"

# The database tests share one throwaway PostgreSQL cluster, in a folder of
# this run's own; it goes away however the run ends, and the run's status
# stays ctest's.
KV_TESTDB_DIR=$(mktemp -d "/tmp/kv-testdb-$(id -u).XXXXXX")
export KV_TESTDB_DIR KV_TESTDB_OWNER=$$
stop_test_cluster() {
  local status=$?
  tools/testdb.sh stop || echo "test.sh: the test cluster did not stop cleanly" >&2
  exit "$status"
}
trap stop_test_cluster EXIT
tools/testdb.sh start "$build/bin/dbinstall"
eval "$(tools/testdb.sh env)"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" "$@"
