# What test.sh and tools/screenshots.sh share: the Debug tree with the
# sanitizers, the throwaway test cluster of one run and the sanitizers'
# options. Sourced from the top of the tree, after tools/packages.sh.

KV_DEBUG_BUILD=build/debug

# The benchmarks are built with the tests: each runs once at a small size as
# a test of its own (label bench).
kv_install_test_packages() {
  kv_install_packages "${KV_BUILD_PACKAGES[@]}" "${KV_RUN_PACKAGES[@]}" "${KV_TEST_PACKAGES[@]}" \
    "${KV_BENCH_PACKAGES[@]}"
}

# Builds the Debug tree with AddressSanitizer and UndefinedBehaviorSanitizer,
# the benchmarks included.
kv_build_debug_tree() {
  cmake -S . -B "$KV_DEBUG_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKV_SANITIZE=ON -DKV_BUILD_TESTS=ON \
    -DKV_BUILD_BENCH=ON
  cmake --build "$KV_DEBUG_BUILD"
}

# The database tests share one throwaway PostgreSQL cluster, in a folder of
# this run's own; it goes away however the run ends, and the run's status
# stays its own. While the run lives it holds the lock of the folder, which
# tells other runs (in any process namespace) that the cluster is in use.
# Exports the settings the tests read.
kv_start_test_cluster() {
  KV_TESTDB_DIR=$(mktemp -d "/tmp/kv-testdb-$(id -u).XXXXXX")
  export KV_TESTDB_DIR KV_TESTDB_OWNER=$$
  exec {kv_testdb_lock}>"$KV_TESTDB_DIR/.kv-testdb.lock"
  flock --nonblock "$kv_testdb_lock"
  trap kv_stop_test_cluster EXIT
  tools/testdb.sh start "$KV_DEBUG_BUILD/bin/dbinstall"
  eval "$(tools/testdb.sh env)"
}

kv_stop_test_cluster() {
  local status=$?
  tools/testdb.sh stop || echo "$(basename "$0"): the test cluster did not stop cleanly" >&2
  exit "$status"
}

# Leaks inside system libraries are suppressed by tools/lsan.supp (a path of
# its own in LSAN_OPTIONS still wins: later options override earlier ones).
kv_export_sanitizer_options() {
  export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
  export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
  export LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
}
