#!/usr/bin/env bash
# Builds the benchmarks (Release) and runs them against a throwaway database
# cluster. Extra arguments go to every benchmark program.
#
# KV_BENCH_BUILD names the build folder (default build/bench), KV_BENCH_DB_DIR
# the cluster's folder (default /tmp/kv-benchdb-<uid>; it is made afresh and
# removed at the end), KV_BENCH_TIMEOUT the seconds one program may take
# (default 3600). The parser, import and mail benchmarks also read realistic
# inputs, which bench/make-realistic-inputs.py makes into <build>/realistic-inputs
# (once: again only when the script changes) and KV_BENCH_REALISTIC names.
# Each program runs with a new $TMPDIR of its own, which must
# be empty when it ends. A program that fails, reports an error, runs too long
# or leaves files behind is named at the end, and the script fails; the
# others run all the same.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/packages.sh
kv_install_packages "${KV_BUILD_PACKAGES[@]}" "${KV_RUN_PACKAGES[@]}" "${KV_TEST_PACKAGES[@]}" "${KV_BENCH_PACKAGES[@]}"

build=${KV_BENCH_BUILD:-build/bench}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKV_BUILD_TESTS=ON -DKV_BUILD_BENCH=ON
cmake --build "$build" --target benchmarks

python3 bench/make-realistic-inputs.py "$build/realistic-inputs"
export KV_BENCH_REALISTIC
KV_BENCH_REALISTIC=$(realpath "$build/realistic-inputs")

# Qt's runtime folder, which Qt would otherwise make in each program's $TMPDIR.
runtime=$(mktemp -d)
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$runtime}
export KV_TESTDB_DIR=${KV_BENCH_DB_DIR:-/tmp/kv-benchdb-$(id -u)}
trap 'tools/testdb.sh stop; rm -rf -- "$runtime"' EXIT
KV_DBINSTALL="$build/bin/dbinstall" tools/testdb.sh start
eval "$(tools/testdb.sh env)"

failed=()
for program in "$build"/bin/*_bench; do
  name=$(basename "$program")
  echo "== $name"
  tmp=$(mktemp -d "${TMPDIR:-/tmp}/$name.XXXXXX")
  # Servers a benchmark starts under another user (Dovecot) look inside it.
  chmod 755 "$tmp"
  status=0
  TMPDIR=$tmp timeout --kill-after=30 "${KV_BENCH_TIMEOUT:-3600}" "$program" "$@" 2>&1 | tee "$tmp.out" ||
    status=$?
  left=$(find "$tmp" -mindepth 1 -maxdepth 1 -printf '%f ')
  if [ "$status" -ne 0 ]; then
    failed+=("$name (exit status $status)")
  elif grep -q "ERROR OCCURRED" "$tmp.out"; then
    failed+=("$name (a benchmark reported an error)")
  elif [ -n "$left" ]; then
    failed+=("$name (left behind in \$TMPDIR: $left)")
  fi
  rm -rf -- "$tmp" "$tmp.out"
done

if [ ${#failed[@]} -ne 0 ]; then
  printf 'FAILED: %s\n' "${failed[@]}" >&2
  exit 1
fi
