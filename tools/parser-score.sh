#!/usr/bin/env bash
# Scores the resume parser on resume documents written as people and their
# tools write them, each with a truth file made by hand beside it
# (parsing/tests/world): the fields right of all, per kind of field and per
# document, and every wrong field with what was expected and what came.
#
#   tools/parser-score.sh [--only TEXT] [CORPUS_FOLDER]
#
# Builds the scorer in the Debug tree, then uses the test cluster that runs
# (the settings of `eval "$(tools/testdb.sh env)"`, or the cluster of
# tools/testdb.sh's default folder), or starts a throwaway one for the run.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/packages.sh
source tools/debugtree.sh

if [ ! -f "$KV_DEBUG_BUILD/build.ninja" ]; then
  cmake -S . -B "$KV_DEBUG_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKV_SANITIZE=ON -DKV_BUILD_TESTS=ON \
    -DKV_BUILD_BENCH=ON >/dev/null
fi
cmake --build "$KV_DEBUG_BUILD" -j4 --target parsing_score dbinstall >/dev/null

if [ -z "${KV_TEST_PGHOST:-}" ]; then
  if settings=$(tools/testdb.sh env 2>/dev/null); then
    eval "$settings"
  else
    kv_start_test_cluster >/dev/null
  fi
fi
kv_export_sanitizer_options

last=${*: -1}
if [ $# -eq 0 ] || [ ! -d "$last" ]; then
  set -- "$@" parsing/tests/world
fi
"$KV_DEBUG_BUILD/bin/parsing_score" "$@"
