#!/usr/bin/env bash
# Runs a command beside a throwaway PostgreSQL server: a cluster in a temporary folder,
# reached through a Unix socket there only, started before the command and stopped and
# removed after it, whatever the command does. The command finds the server in
# TV82_TEST_POSTGRES (a postgresql:// address of an empty database), and a script that
# stops and starts it again in TV82_TEST_POSTGRES_SERVER. The server never
# runs as root: as root, it runs as the postgres account (or nobody).
set -euo pipefail

bindir=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1 || true)
if [ -z "$bindir" ] || [ ! -x "$bindir/initdb" ]; then
    echo "with-postgres.sh: no PostgreSQL server is installed (bash scripts/install-deps.sh)" >&2
    exit 1
fi

dir=$(mktemp -d "${TMPDIR:-/tmp}/tv82-postgres.XXXXXX")
as=()
if [ "$(id -u)" -eq 0 ]; then
    account=postgres
    id "$account" >/dev/null 2>&1 || account=nobody
    chown "$account" "$dir"
    as=(setpriv --reuid="$account" --regid="$(id -g "$account")" --clear-groups --)
fi
chmod 755 "$dir"

stop() {
    "${as[@]}" "$bindir/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null 2>&1 || true
    rm -rf "$dir"
}
trap stop EXIT

# A port of its own even though only the socket listens: the socket's name carries it.
port=$((20000 + RANDOM % 20000))
(cd "$dir" && "${as[@]}" "$bindir/initdb" -D "$dir/data" -U tv82 --auth=trust -E UTF8 --locale=C >"$dir/initdb.log" 2>&1) || {
    cat "$dir/initdb.log" >&2
    exit 1
}
(cd "$dir" && "${as[@]}" "$bindir/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w \
    -o "-c listen_addresses='' -k $dir -p $port -c fsync=off" start >/dev/null) || {
    cat "$dir/server.log" >&2
    exit 1
}
"$bindir/createdb" -h "$dir" -p "$port" -U tv82 tv82test

# "server stop" and "server start": a test that takes the server away and brings it back.
runas=""
if [ "${#as[@]}" -gt 0 ]; then runas=$(printf '%q ' "${as[@]}"); fi
{
    echo '#!/usr/bin/env bash'
    printf 'cd %q || exit 1\n' "$dir"
    echo 'case "$1" in'
    printf 'stop) exec %s%q -D %q -m immediate -w stop >/dev/null ;;\n' "$runas" "$bindir/pg_ctl" "$dir/data"
    printf 'start) exec %s%q -D %q -l %q -w -o %q start >/dev/null ;;\n' "$runas" "$bindir/pg_ctl" "$dir/data" \
        "$dir/server.log" "-c listen_addresses='' -k $dir -p $port -c fsync=off"
    echo '*) exit 2 ;;'
    echo 'esac'
} >"$dir/server"
export TV82_TEST_POSTGRES_SERVER="$dir/server"

socket=$(python3 -c 'import sys, urllib.parse; print(urllib.parse.quote(sys.argv[1], safe=""))' "$dir")
export TV82_TEST_POSTGRES="postgresql://tv82@$socket:$port/tv82test"
status=0
"$@" || status=$?
exit "$status"
