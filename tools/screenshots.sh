#!/usr/bin/env bash
# Builds the Debug tree as test.sh does and runs the window tests (ctest -L gui)
# with every window they show saved as a PNG in build/screenshots/, which is
# emptied first; the HTML reports are pictured with a headless Chromium, which
# only this script installs. Extra arguments go to ctest (for example: -R manager_search_gui).
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/packages.sh
source tools/debugtree.sh

kv_install_test_packages
kv_install_packages "${KV_SCREENSHOT_PACKAGES[@]}"
kv_build_debug_tree

shots=$PWD/build/screenshots
rm -rf -- "$shots"
mkdir -p -- "$shots"

kv_start_test_cluster
kv_export_sanitizer_options
status=0
KV_SCREENSHOT_DIR=$shots ctest --test-dir "$KV_DEBUG_BUILD" --output-on-failure -j "$(nproc)" -L gui "$@" || status=$?
echo "screenshots.sh: $(find "$shots" -name '*.png' | wc -l) window pictures saved in $shots"
exit "$status"
