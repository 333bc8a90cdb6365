# Debian packages the build, the tests and the programs need, and a function
# that installs those that are missing. Sourced by run.sh and test.sh.

# Per module: what building it, running it and testing it need.
# The document text helper (kvpdftext) reads PDFs with Poppler's C++ library
# and the compound files of Word 97–2003 documents with libgsf.
KV_CONVERT_BUILD=(libpoppler-cpp-dev libgsf-1-dev)
# The text extractor's converters, and the helper's libraries.
KV_CONVERT_RUN=(antiword catdoc libpoppler-cpp0v5 libgsf-1-114)
# Word mode's word processor, LibreOffice headless. Word mode is a setting of
# the programs, as Word was a product of its own: the tests install it, a
# machine that switches Word mode on installs this package too. zlib makes a
# test document (a PDF whose page inflates). pdftotext (poppler-utils) gives
# the text the PDF helper must match, and reads the PDFs the tests print.
KV_CONVERT_TEST=(libreoffice-writer-nogui zlib1g-dev poppler-utils)

KV_MAIL_BUILD=(libcurl4-openssl-dev libgmime-3.0-dev)
KV_MAIL_RUN=(libcurl4 libgmime-3.0-0 ca-certificates)
KV_MAIL_TEST=(dovecot-pop3d python3-aiosmtpd openssl)

# The server's message keys are SHA-256 digests from OpenSSL's libcrypto.
KV_SERVER_BUILD=(libssl-dev)
KV_SERVER_RUN=(libssl3)

# The windows: Qt 6 Widgets, and the fonts its offscreen platform draws with.
KV_GUI_BUILD=(qt6-base-dev)
KV_GUI_RUN=(libqt6widgets6 libqt6network6 libqt6svg6 libqt6printsupport6 xdg-utils fonts-dejavu-core)
KV_GUI_TEST=()

# The mail template editor's spell checker and its US English dictionary.
KV_SPELL_BUILD=(libhunspell-dev)
KV_SPELL_RUN=(libhunspell-1.7-0 hunspell-en-us)

# Data source browsing on the ODBC driver manager; the tests use the
# PostgreSQL and SQLite drivers.
KV_ODBC_BUILD=(unixodbc-dev)
KV_ODBC_RUN=(unixodbc)
KV_ODBC_TEST=(odbc-postgresql libsqliteodbc sqlite3)

KV_BUILD_PACKAGES=(
  g++ cmake ninja-build pkg-config libpq-dev ccache clang-format libicu-dev
  "${KV_CONVERT_BUILD[@]}" "${KV_MAIL_BUILD[@]}" "${KV_SERVER_BUILD[@]}" "${KV_GUI_BUILD[@]}"
  "${KV_SPELL_BUILD[@]}" "${KV_ODBC_BUILD[@]}"
)

KV_RUN_PACKAGES=(
  tzdata libpq5 postgresql-15 libicu72
  "${KV_CONVERT_RUN[@]}" "${KV_MAIL_RUN[@]}" "${KV_SERVER_RUN[@]}" "${KV_GUI_RUN[@]}"
  "${KV_SPELL_RUN[@]}" "${KV_ODBC_RUN[@]}"
)

KV_TEST_PACKAGES=(
  googletest libgtest-dev libgmock-dev
  "${KV_CONVERT_TEST[@]}" "${KV_MAIL_TEST[@]}" "${KV_GUI_TEST[@]}" "${KV_ODBC_TEST[@]}"
)

# Only tools/screenshots.sh installs these: the report tests take their
# pictures of the HTML reports with a headless browser when one is at hand.
KV_SCREENSHOT_PACKAGES=(
  chromium
)

# cjpeg makes the photos of the benchmarks' realistic inputs (bench/make-realistic-inputs.py).
KV_BENCH_PACKAGES=(
  libbenchmark-dev libjpeg-turbo-progs
)

# The libFuzzer targets of the mail and resume parsers (KV_BUILD_FUZZ in CMakeLists.txt).
KV_FUZZ_PACKAGES=(
  clang libclang-rt-14-dev
)

# kv_install_packages pkg...: apt-get installs the packages not installed yet.
kv_install_packages() {
  # One question to the package database for all of them: a dpkg-query a
  # package costs seconds on a busy machine.
  local -A installed=()
  local package status
  while IFS=' ' read -r package status; do
    [ "$status" = "installed" ] && installed[$package]=1
  done < <(dpkg-query -W -f='${Package} ${db:Status-Status}\n' "$@" 2>/dev/null)
  local missing=()
  for package in "$@"; do
    [ -n "${installed[$package]:-}" ] || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
