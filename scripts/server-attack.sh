#!/usr/bin/env bash
# Load and attack on the game-data server, on this machine only, for a bounded time:
#   SQLite:     one server on a fresh file;
#   PostgreSQL: several server processes on one fresh database (a throwaway cluster in a
#               temporary folder), each honest client's writes and reads spread over them.
# Honest clients check every value; slow clients hold connections sending a byte a second.
# Exits non-zero when an honest request failed or a value was lost.
#   usage: server-attack.sh [--seconds 30] [--honest 50] [--slow 200] [--servers 2]
#                           [--engine sqlite|postgresql|both] [--request-timeout 5000]
# The servers cut a request that has not arrived whole within --request-timeout ms (the game
# itself waits 5 s for an answer).
# For CI: server-attack.sh --seconds 10
set -euo pipefail
cd "$(dirname "$0")/.."

SECONDS_TO_RUN=30 HONEST=50 SLOW=200 SERVERS=2 ENGINE=both REQUEST_TIMEOUT=5000
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) SECONDS_TO_RUN="$2"; shift 2 ;;
    --honest) HONEST="$2"; shift 2 ;;
    --slow) SLOW="$2"; shift 2 ;;
    --servers) SERVERS="$2"; shift 2 ;;
    --engine) ENGINE="$2"; shift 2 ;;
    --request-timeout) REQUEST_TIMEOUT="$2"; shift 2 ;;
    *) echo "server-attack: unknown option $1" >&2; exit 2 ;;
  esac
done
case "$SERVERS" in [1-8]) ;; *) echo "server-attack: --servers is 1 to 8" >&2; exit 2 ;; esac

./scripts/build.sh >/dev/null
BIN=build/tools/gamedata-server
KEY=ATTACK
WORK=$(mktemp -d /tmp/quillby-attack-XXXXXX)
chmod 711 "$WORK"  # the cluster's owner must reach its folder inside
SERVER_PIDS=()
PG_BIN="" PG_AS=()

cleanup() {
  for pid in "${SERVER_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${SERVER_PIDS[@]}"; do wait "$pid" 2>/dev/null || true; done
  SERVER_PIDS=()
  if [ -n "$PG_BIN" ] && [ -f "$WORK/pg/data/postmaster.pid" ]; then
    "${PG_AS[@]}" "$PG_BIN/pg_ctl" -D "$WORK/pg/data" -s -w -m fast stop >/dev/null 2>&1 || true
  fi
}
trap 'cleanup; rm -rf "$WORK"' EXIT

# Starts a server on a free port with the store address $1; sets PORT.
start_server() {
  local log="$WORK/server${#SERVER_PIDS[@]}.log"
  "$BIN/gamedata-server" --app-key "$KEY" --port 0 --db "$1" --rate 0 --request-timeout "$REQUEST_TIMEOUT" \
    --access-log "$WORK/access${#SERVER_PIDS[@]}.log" 2>"$log" &
  SERVER_PIDS+=($!)
  PORT=""
  for _ in $(seq 100); do
    PORT=$(grep -o 'listening on http://127.0.0.1:[0-9]*' "$log" | grep -o '[0-9]*$' || true)
    [ -n "$PORT" ] && return 0
    sleep 0.05
  done
  echo "server-attack: the server did not start:" >&2; cat "$log" >&2; return 1
}

attack() {
  "$BIN/gamedata-attack" --key "$KEY" --seconds "$SECONDS_TO_RUN" --honest "$HONEST" --slow "$SLOW" "$@"
}

status=0
echo "server-attack: $(nproc) cores"
if [ "$ENGINE" = sqlite ] || [ "$ENGINE" = both ]; then
  echo "== SQLite, one server"
  start_server "$WORK/gamedata.sqlite"
  attack --target "127.0.0.1:$PORT" || status=1
  cleanup
fi

if [ "$ENGINE" = postgresql ] || [ "$ENGINE" = both ]; then
  PG_BIN=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)
  if [ -z "$PG_BIN" ]; then echo "server-attack: PostgreSQL is not installed (scripts/setup.sh)" >&2; exit 1; fi
  mkdir "$WORK/pg"
  # PostgreSQL refuses to run as root: under root the cluster belongs to nobody.
  if [ "$(id -u)" -eq 0 ]; then chown nobody "$WORK/pg"; PG_AS=(runuser -u nobody --); else PG_AS=(env); fi
  (cd / && "${PG_AS[@]}" "$PG_BIN/initdb" -D "$WORK/pg/data" -A trust -U quillby -E UTF8 --no-instructions >/dev/null)
  (cd / && "${PG_AS[@]}" "$PG_BIN/pg_ctl" -D "$WORK/pg/data" -s -w -l "$WORK/pg/server.log" \
     -o "-k $WORK/pg -c listen_addresses= -c max_connections=200" start)
  echo "== PostgreSQL, $SERVERS server processes on one database"
  TARGETS=()
  for _ in $(seq "$SERVERS"); do
    start_server "postgresql:///postgres?host=$WORK/pg&user=quillby"
    TARGETS+=(--target "127.0.0.1:$PORT")
  done
  attack "${TARGETS[@]}" || status=1
  cleanup
fi
exit $status
