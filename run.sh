#!/usr/bin/env bash
# Installs what the system needs, builds it (Release), registers its libraries
# in the user's registry and starts it.
set -euo pipefail
cd "$(dirname "$0")"
source tools/packages.sh

build=build/release
# A start remembers in stamps what it did and on what it depended; a later
# start with nothing changed skips that work.
stamps=$build/run-stamps
mkdir -p "$stamps"
stamp_matches() { [ -f "$1" ] && [ "$(<"$1")" = "$2" ]; }

# The package database changes its time with every install or removal.
packages=("${KV_BUILD_PACKAGES[@]}" "${KV_RUN_PACKAGES[@]}")
packages_key() { echo "${packages[*]} $(stat -c %Y /var/lib/dpkg/status)"; }
if ! stamp_matches "$stamps/packages" "$(packages_key)"; then
  kv_install_packages "${packages[@]}"
  packages_key >"$stamps/packages"
fi

# Configured once: later builds configure again by themselves when a CMake file changed.
if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKV_BUILD_TESTS=OFF
fi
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
# Registered again when a library or regsvr changed, the registry is another
# one, or it lacks a library (regsvr writes each one's full path).
if [ -n "${KV_REGISTRY:-}" ]; then
  registry=$KV_REGISTRY
elif [[ ${XDG_CONFIG_HOME:-} == /* ]]; then
  registry=$XDG_CONFIG_HOME/hirobe/registry.reg
else
  registry=${HOME:-}/.config/hirobe/registry.reg
fi
registered() {
  [ -f "$registry" ] || return 1
  local text library
  text=$(<"$registry")
  for library in "${libraries[@]}"; do
    [[ $text == *"@=\"$(pwd -P)/$library\""* ]] || return 1
  done
}
if [ ${#libraries[@]} -gt 0 ]; then
  registration_key="$registry $(stat -c '%n %s %Y' "$build/bin/regsvr" "${libraries[@]}")"
  if ! stamp_matches "$stamps/regsvr" "$registration_key" || ! registered; then
    "$build/bin/regsvr" "${libraries[@]}"
    echo "$registration_key" >"$stamps/regsvr"
  fi
fi

# The private database instance (MsdeControl keeps it in this folder), and the
# system's database on it, made with its seed data and first administrator
# (KV_ADMIN_PASSWORD, else asked) when it does not exist yet.
if [ -n "${KV_DATABASE_DIR:-}" ]; then
  instance=$KV_DATABASE_DIR
elif [ "$(id -u)" -eq 0 ]; then
  instance=/var/lib/hirobe/database
else
  instance=${KV_HOME:-${XDG_DATA_HOME:-$HOME/.local/share}/hirobe}/database
fi
database=${KV_DATABASE_NAME:-hirobe}
setup_logs=${KV_HOME:-${XDG_DATA_HOME:-$HOME/.local/share}/hirobe}/setup
# DbAttach writes its log only in a folder that nobody else can write to.
mkdir -p "$setup_logs"
chmod 0700 "$setup_logs"

"$build/bin/MsdeControl" 1
if [ ! -S "$instance/.s.PGSQL.5432" ]; then
  echo "run.sh: the database instance in $instance did not start (see $instance/postgres.log)" >&2
  exit 1
fi
# psql reads the SQL from standard input, where it interpolates :'name'.
database_oid() {
  psql -X -q -At -h "$instance" -d postgres -v name="$database" \
    <<< "SELECT oid FROM pg_database WHERE datname = :'name'"
}
# The stamp in the instance folder names the database, its folder in the
# instance (gone when the database is dropped) and the dbinstall that made or
# upgraded it: while all three hold, the schema is this build's.
database_stamp=$instance/run.stamp
database_key() { echo "$database $1 $(stat -c '%s %Y' "$build/bin/dbinstall")"; }
stamped_oid=
[ -f "$database_stamp" ] && read -r _ stamped_oid _ <"$database_stamp"
if [ -z "$stamped_oid" ] || [ ! -d "$instance/data/base/$stamped_oid" ] ||
  ! stamp_matches "$database_stamp" "$(database_key "$stamped_oid")"; then
  oid=$(database_oid) || oid=
  if [ -z "$oid" ]; then
    "$build/bin/DbAttach" "$instance; ; ;$database;-;-;$setup_logs/DbAttach.log;1"
    oid=$(database_oid) || oid=
    if [ -z "$oid" ]; then
      echo "run.sh: the database $database was not made (see $setup_logs/DbAttach.log)" >&2
      exit 1
    fi
  else
    # A database an older build made gets this build's schema, its rows kept.
    if ! "$build/bin/dbinstall" --host "$instance" --dbname "$database" --upgrade >/dev/null; then
      echo "run.sh: the database $database could not be brought up to this build's schema" >&2
      exit 1
    fi
  fi
  database_key "$oid" >"$database_stamp"
fi
"$build/bin/DbSettings" "$instance;$database; ; ;1; ; "
"$build/bin/MachineName" 1

# KVServer runs in the background, Manager in the foreground: run.sh returns
# when Manager is closed and stops KVServer then, as on Ctrl-C or SIGTERM
# (KVServer ends at its next safe point, finishing the job it is on). The
# database instance keeps running; `MsdeControl -1` stops it. Without a
# desktop KVServer runs alone and without windows, until Ctrl-C or SIGTERM.
server=$build/bin/KVServer
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run.sh: Manager needs a desktop (neither DISPLAY nor WAYLAND_DISPLAY is set); KVServer runs alone, Ctrl-C stops it."
  exec "$server" --headless
fi

server_pid= manager_pid=
stop_programs() {
  trap - INT TERM EXIT
  [ -n "$manager_pid" ] && kill -TERM "$manager_pid" 2>/dev/null || true
  if [ -n "$server_pid" ] && kill -TERM "$server_pid" 2>/dev/null; then
    echo "run.sh: stopping KVServer (it finishes the job it is on first)"
    wait "$server_pid" || true
  fi
}
trap 'stop_programs; exit 130' INT
trap 'stop_programs; exit 143' TERM
trap stop_programs EXIT

"$server" &
server_pid=$!
# Started in the background and waited for, so that a signal to run.sh is
# handled at once, not only after Manager has closed.
"$build/bin/Manager" &
manager_pid=$!
status=0
wait "$manager_pid" || status=$?
manager_pid=
exit "$status"
