#!/usr/bin/env bash
# Installs what the tests need, builds a Debug tree with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test through CTest.
# Extra arguments go to ctest (for example: ./test.sh -L unit).
set -euo pipefail
cd "$(dirname "$0")"
source tools/packages.sh
source tools/debugtree.sh

kv_install_test_packages

# The tree keeps its own format (.clang-format); only a git checkout lists its files.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror
fi

kv_build_debug_tree
kv_start_test_cluster
kv_export_sanitizer_options
ctest --test-dir "$KV_DEBUG_BUILD" --output-on-failure -j "$(nproc)" "$@"
