#!/usr/bin/env bash
# A throwaway PostgreSQL cluster for the database tests.
#
#   tools/testdb.sh start [DBINSTALL]   (re)create and start the cluster, then
#                                       create the template database with the
#                                       schema installed by DBINSTALL (default
#                                       $KV_DBINSTALL, else build/debug/bin/dbinstall)
#   tools/testdb.sh env                 print the settings the tests read, as
#                                       `export` lines for eval
#   tools/testdb.sh stop                stop the cluster and remove its folder
#
# The cluster lives in $KV_TESTDB_DIR, by default /tmp/kv-testdb-<uid>. It
# listens only on a Unix socket inside that folder and trades durability for
# speed. A second, durable cluster (fsync and synchronous_commit on) lives in
# its "durable" subfolder, for the fault tests that stop the database or kill
# the server: on the fast one a lost commit cannot be told from a fault of
# ours. Run as root, the server runs as the `postgres` OS user and root gets a
# database role of its own (peer authentication).
#
# test.sh gives each run a folder of its own, /tmp/kv-testdb-<uid>.XXXXXX, so
# that runs at the same time never meet, and holds an flock on the folder's
# lock file (.kv-testdb.lock) for as long as the run lives. `start` also
# removes such folders whose lock it can take: clusters of killed runs. A
# lock is seen from every process namespace, where the owner's pid may not
# be; a folder without a lock file falls back to its owner's pid
# (KV_TESTDB_OWNER; by default the caller of this script).
set -euo pipefail

readonly top=$(cd "$(dirname "$0")/.." && pwd)
readonly pg_bin=${KV_PG_BIN:-/usr/lib/postgresql/15/bin}
readonly port=${KV_TESTDB_PORT:-5439}
readonly template=kvtest_template
# A login that may create databases but is no superuser (see TestCluster.h).
readonly creator_role=kvtest_creator
readonly run_dir_prefix=/tmp/kv-testdb-$(id -u).
readonly lock_name=.kv-testdb.lock

# The folders of one cluster; use_cluster sets them.
cluster_dir= data_dir= socket_dir= log_file= marker=

use_cluster() {
  cluster_dir=$1
  data_dir=$cluster_dir/data
  socket_dir=$cluster_dir/socket
  log_file=$cluster_dir/postgres.log
  marker=$cluster_dir/.kv-testdb
}

fail() {
  echo "testdb.sh: $*" >&2
  exit 1
}

is_root() {
  [ "$(id -u)" -eq 0 ]
}

# Runs a command as the owner of the cluster: `postgres` when we are root,
# from a folder that user can read.
as_owner() {
  if is_root; then
    (cd / && runuser -u postgres -- "$@")
  else
    "$@"
  fi
}

# psql on the cluster's "postgres" database as the cluster's owner; the SQL
# comes on standard input so that psql variables (-v) are interpolated.
owner_psql() {
  as_owner "$pg_bin/psql" -X -q -v ON_ERROR_STOP=1 -h "$socket_dir" -p "$port" -d postgres "$@"
}

# The pid of a server running on our data folder, if any. The pid file alone
# is not trusted: after a killed run it may name a process that is no server
# of ours any more. A server works in its data folder.
running_server_pid() {
  local pid_file=$data_dir/postmaster.pid pid
  [ -f "$pid_file" ] || return 0
  pid=$(head -n 1 "$pid_file")
  [[ "$pid" =~ ^[0-9]+$ ]] || return 0
  if [ "$(readlink "/proc/$pid/cwd" 2>/dev/null)" = "$(cd "$data_dir" && pwd -P)" ]; then
    echo "$pid"
  fi
}

stop_server() {
  [ -n "$(running_server_pid)" ] || return 0
  as_owner "$pg_bin/pg_ctl" stop -D "$data_dir" -m fast -w -s ||
    as_owner "$pg_bin/pg_ctl" stop -D "$data_dir" -m immediate -w -s
}

# Fails unless the cluster folder is one this script made, or holds nothing
# but its lock file.
check_cluster_dir() {
  if [ ! -f "$marker" ] && [ -n "$(find "$cluster_dir" -mindepth 1 -maxdepth 1 ! -name "$lock_name" -print -quit)" ]; then
    fail "$cluster_dir holds files that are not a test cluster; not removing it"
  fi
}

# Removes the cluster folder, but only one this script made (or an empty one).
remove_cluster_dir() {
  [ -e "$cluster_dir" ] || return 0
  check_cluster_dir
  rm -rf -- "$cluster_dir"
}

# Empties the cluster folder for a new cluster. Its lock file stays: the
# run's lock is held on that very file.
empty_cluster_dir() {
  [ -e "$cluster_dir" ] || return 0
  check_cluster_dir
  find "$cluster_dir" -mindepth 1 -maxdepth 1 ! -name "$lock_name" -exec rm -rf -- {} +
}

durable_dir() {
  echo "$cluster_dir/durable"
}

stop_servers() {
  (use_cluster "$(durable_dir)" && stop_server)
  stop_server
}

stop_cluster() {
  stop_servers
  remove_cluster_dir
}

# Stops and removes a per-run cluster whose run has ended. Its lock is held
# meanwhile, so that two starts never remove one folder together.
remove_if_abandoned() {
  local dir=$1 owner lock
  if [ -f "$dir/$lock_name" ]; then
    exec {lock}<"$dir/$lock_name" || return 0
    flock --nonblock "$lock" || return 0
  else
    owner=$(sed -n 's/^owner \([0-9][0-9]*\)$/\1/p' "$dir/.kv-testdb")
    [ -n "$owner" ] && [ ! -d "/proc/$owner" ] || return 0
  fi
  use_cluster "$dir"
  stop_cluster
}

remove_abandoned_clusters() {
  local dir
  for dir in "$run_dir_prefix"*; do
    [ -f "$dir/.kv-testdb" ] || continue
    [ "$dir" = "$cluster_dir" ] && continue
    (remove_if_abandoned "$dir") || echo "testdb.sh: could not remove $dir" >&2
  done
}

# The run's lock reaches this script on an inherited descriptor. A server
# started here must not keep it open, or the folder of a killed run would
# never be seen as abandoned.
close_inherited_locks() {
  local fd target
  for fd in "/proc/$$/fd/"*; do
    target=$(readlink -- "$fd" 2>/dev/null) || continue
    if [[ "$target" == */"$lock_name" ]]; then
      eval "exec ${fd##*/}>&-"
    fi
  done
}

make_cluster_dir() {
  case "$cluster_dir" in
    /*) ;;
    *) fail "KV_TESTDB_DIR must be an absolute path: $cluster_dir" ;;
  esac
  case "$cluster_dir" in
    *"'"* | *'\'*) fail "KV_TESTDB_DIR must hold no quote or backslash: $cluster_dir" ;;
  esac
  mkdir -p -- "$cluster_dir" "$socket_dir"
  echo "owner ${KV_TESTDB_OWNER:-$PPID}" >"$marker"
  chmod 0755 -- "$cluster_dir" "$socket_dir"
  if is_root; then
    chown -R postgres: -- "$cluster_dir"
    as_owner test -w "$cluster_dir" || fail "the postgres user cannot reach $cluster_dir"
  fi
}

# init_cluster fast|durable
init_cluster() {
  local durability
  if [ "$1" = durable ]; then
    durability=$'fsync = on\nsynchronous_commit = on\nfull_page_writes = on'
  else
    durability=$'# Nothing here needs to survive a crash.\nfsync = off\nsynchronous_commit = off\nfull_page_writes = off'
  fi
  as_owner "$pg_bin/initdb" -D "$data_dir" --auth-local=peer --auth-host=reject \
    -E UTF8 --locale=C.UTF-8 --no-sync --no-instructions >"$cluster_dir/initdb.log" ||
    fail "initdb failed; see $cluster_dir/initdb.log"
  # Peer authentication, through a map that also lets the calling OS user
  # connect as the programs' roles (made by dbinstall).
  local caller
  caller=$(id -un)
  as_owner tee "$data_dir/pg_hba.conf" >/dev/null <<EOF
# Throwaway test cluster (tools/testdb.sh): the Unix socket only.
local all all peer map=kv
EOF
  as_owner tee "$data_dir/pg_ident.conf" >/dev/null <<EOF
# Every OS user as the role of its name; the caller also as the programs'
# roles and as the login that may create databases.
kv /^(.*)\$ \\1
kv $caller kv_client
kv $caller kv_server
kv $caller $creator_role
EOF
  # Later settings win over initdb's.
  as_owner tee -a "$data_dir/postgresql.conf" >/dev/null <<EOF

# Throwaway test cluster (tools/testdb.sh)
listen_addresses = ''
unix_socket_directories = '$socket_dir'
port = $port
max_connections = 200
$durability
# An autovacuum worker belongs to no test's role, so a test could not end it
# when it drops its database; what a test needs vacuumed, it vacuums.
autovacuum = off
EOF
}

start_server() {
  as_owner "$pg_bin/pg_ctl" start -D "$data_dir" -l "$log_file" -w -t 60 -s ||
    fail "the server did not start; see $log_file"
}

# A role for the calling user, so that peer authentication lets root in. It
# installs the schema (dbinstall), which takes rights on the instance's own
# functions and databases from every role and so needs a superuser, as the
# cluster's owner is when the tests do not run as root.
create_caller_role() {
  is_root || return 0
  owner_psql -v role="$(id -un)" <<'EOF'
CREATE ROLE :"role" LOGIN SUPERUSER;
EOF
}

# The login that may create databases and rename its own, but is no
# superuser: the installers must refuse it before they change anything. It
# may connect to "postgres", as on a server where no schema took that right
# from every role.
create_creator_role() {
  owner_psql -v role="$creator_role" <<'EOF'
CREATE ROLE :"role" LOGIN CREATEDB NOSUPERUSER;
GRANT CONNECT ON DATABASE postgres TO :"role";
EOF
}

create_template() {
  local dbinstall=$1
  "$dbinstall" --host "$socket_dir" --port "$port" --dbname "$template" --create >/dev/null ||
    fail "installing the schema into $template failed"
  # Copies are made from it while tests run; a session on it would stop them.
  "$pg_bin/psql" -X -q -v ON_ERROR_STOP=1 -h "$socket_dir" -p "$port" -d postgres \
    -v template="$template" <<'EOF'
ALTER DATABASE :"template" WITH IS_TEMPLATE true ALLOW_CONNECTIONS false;
EOF
}

start() {
  local dbinstall=${1:-${KV_DBINSTALL:-$top/build/debug/bin/dbinstall}}
  [ -x "$dbinstall" ] || fail "no dbinstall program at $dbinstall; build first (./test.sh does)"
  dbinstall=$(realpath -- "$dbinstall")
  [ -x "$pg_bin/initdb" ] || fail "no PostgreSQL 15 at $pg_bin (Debian package postgresql-15)"
  remove_abandoned_clusters
  stop_servers
  empty_cluster_dir
  make_cluster_dir
  init_cluster fast
  start_server
  create_caller_role
  create_creator_role
  # The durable cluster is made meanwhile, in a subshell of its own.
  (
    use_cluster "$(durable_dir)"
    make_cluster_dir
    init_cluster durable
    start_server
    create_caller_role
    create_template "$dbinstall"
  ) &
  local durable_pid=$!
  create_template "$dbinstall"
  wait "$durable_pid" || fail "the durable cluster did not start"
}

print_env() {
  [ -n "$(running_server_pid)" ] || fail "no test cluster runs in $cluster_dir; run: tools/testdb.sh start"
  printf 'export KV_TEST_PGHOST=%q KV_TEST_PGPORT=%q KV_TEST_TEMPLATE=%q\n' \
    "$socket_dir" "$port" "$template"
  (
    use_cluster "$(durable_dir)"
    [ -n "$(running_server_pid)" ] || fail "no durable test cluster runs in $cluster_dir; run: tools/testdb.sh start"
    printf 'export KV_TEST_DURABLE_PGHOST=%q\n' "$socket_dir"
  )
}

use_cluster "${KV_TESTDB_DIR:-/tmp/kv-testdb-$(id -u)}"
close_inherited_locks
case "${1:-}" in
  start) start "${2:-}" ;;
  stop) stop_cluster ;;
  env) print_env ;;
  *)
    echo "usage: tools/testdb.sh start [DBINSTALL] | stop | env" >&2
    exit 2
    ;;
esac
