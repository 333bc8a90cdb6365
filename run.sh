#!/usr/bin/env bash
# Installs what the system needs, builds it (Release), registers its libraries
# in the user's registry and starts it.
set -euo pipefail
cd "$(dirname "$0")"
source tools/packages.sh

kv_install_packages "${KV_BUILD_PACKAGES[@]}" "${KV_RUN_PACKAGES[@]}"

build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKV_BUILD_TESTS=OFF
cmake --build "$build"

# Every shared library of the build is a COM library of the system.
shopt -s nullglob
libraries=()
for library in "$build"/lib/lib*.so; do
  case "$(basename "$library")" in
    libkvcom.so|libkvregistry.so) ;;
    *) libraries+=("$library") ;;
  esac
done
if [ ${#libraries[@]} -gt 0 ]; then
  "$build/bin/regsvr" "${libraries[@]}"
fi

programs=()
for program in KVServer Manager; do
  [ -x "$build/bin/$program" ] && programs+=("$build/bin/$program")
done
if [ ${#programs[@]} -eq 0 ]; then
  echo "The build holds no program yet: the libraries are built and registered, nothing is started."
  exit 0
fi
for program in "${programs[@]}"; do
  "$program" &
done
wait
