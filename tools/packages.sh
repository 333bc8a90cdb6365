# Debian packages the build, the tests and the programs need, and a function
# that installs those that are missing. Sourced by run.sh and test.sh.

KV_BUILD_PACKAGES=(
  g++ cmake ninja-build pkg-config libpq-dev
)

KV_RUN_PACKAGES=(
  tzdata libpq5 postgresql-15
)

KV_TEST_PACKAGES=(
  googletest libgtest-dev libgmock-dev
)

KV_BENCH_PACKAGES=(
  libbenchmark-dev
)

# kv_install_packages pkg...: apt-get installs the packages not installed yet.
kv_install_packages() {
  local missing=()
  local package
  for package in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$package")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
