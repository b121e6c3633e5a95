#!/usr/bin/env bash
# Load and attack on the project's servers, on this machine only, for a bounded time, every
# server under its default options (rate limits, caps and deadlines on):
#   game data on SQLite: one server on a fresh file;
#   game data on PostgreSQL: several server processes on one fresh database (a throwaway cluster
#              in a temporary folder), each honest client's writes and reads spread over them;
#   the protocol server, and the document store (with its write and read keys).
# Honest clients pace themselves as the game does and check every answer; slow clients hold
# connections sending a byte a second from addresses in separate /24s; a flooding client sends
# the game's own requests with its key as fast as it can. Prints requests, answers, latency
# percentiles, losses and each server's memory (RSS) before and after; exits non-zero when fewer
# than 99 % of honest exchanges were answered, anything was lost, or a server's RSS grew by more
# than 20 MB.
#   usage: server-attack.sh [--seconds 30] [--honest 50] [--slow 200] [--slow-addresses 8]
#                           [--flood 1] [--servers 2] [--engine sqlite|postgresql|both]
#                           [--only gamedata|protocol|docstore|all]
# For CI: server-attack.sh --seconds 10 (about 10 s per server).
# The crowd that fills the total connection cap: --slow 1300 --slow-addresses 41.
set -euo pipefail
cd "$(dirname "$0")/.."

SECONDS_TO_RUN=30 HONEST=50 SLOW=200 SLOW_ADDRESSES=8 FLOOD=1 SERVERS=2 ENGINE=both ONLY=all
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) SECONDS_TO_RUN="$2"; shift 2 ;;
    --honest) HONEST="$2"; shift 2 ;;
    --slow) SLOW="$2"; shift 2 ;;
    --slow-addresses) SLOW_ADDRESSES="$2"; shift 2 ;;
    --flood) FLOOD="$2"; shift 2 ;;
    --servers) SERVERS="$2"; shift 2 ;;
    --engine) ENGINE="$2"; shift 2 ;;
    --only) ONLY="$2"; shift 2 ;;
    *) echo "server-attack: unknown option $1" >&2; exit 2 ;;
  esac
done
case "$SERVERS" in [1-8]) ;; *) echo "server-attack: --servers is 1 to 8" >&2; exit 2 ;; esac

./scripts/build.sh gamedata-server gamedata-attack reference-server >/dev/null
BIN=build/tools
KEY=ATTACK
READ_KEY=attack-reader
MAX_RSS_GROWTH_KB=20480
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

# Starts a server (the command line after the log's name) on a free port; sets PORT.
start_server() {
  local log="$WORK/server${#SERVER_PIDS[@]}.log"
  "$@" --port 0 --access-log "$WORK/access${#SERVER_PIDS[@]}.log" 2>"$log" &
  SERVER_PIDS+=($!)
  PORT=""
  for _ in $(seq 100); do
    PORT=$(grep -o 'listening on http://127.0.0.1:[0-9]*' "$log" | grep -o '[0-9]*$' || true)
    [ -n "$PORT" ] && return 0
    sleep 0.05
  done
  echo "server-attack: the server did not start:" >&2; cat "$log" >&2; return 1
}

rss_kb() { awk '/^VmRSS:/ {print $2}' "/proc/$1/status"; }

# Runs the attack on the started servers (targets given), then checks their memory.
attack() {
  local before=() pid ok=0
  for pid in "${SERVER_PIDS[@]}"; do before+=("$(rss_kb "$pid")"); done
  "$BIN/gamedata-server/gamedata-attack" --key "$KEY" --read-key "$READ_KEY" --seconds "$SECONDS_TO_RUN" \
    --honest "$HONEST" --slow "$SLOW" --slow-addresses "$SLOW_ADDRESSES" --flood "$FLOOD" "$@" || ok=1
  local i=0
  for pid in "${SERVER_PIDS[@]}"; do
    local after; after=$(rss_kb "$pid")
    echo "memory: server $i RSS ${before[$i]} kB before, $after kB after ($(( (after - before[i]) / 1024 )) MB more)"
    if [ $(( after - before[i] )) -gt $MAX_RSS_GROWTH_KB ]; then echo "memory: grew by more than 20 MB"; ok=1; fi
    i=$((i + 1))
  done
  return $ok
}

status=0
echo "server-attack: $(nproc) cores"
if [ "$ONLY" = gamedata ] || [ "$ONLY" = all ]; then
  if [ "$ENGINE" = sqlite ] || [ "$ENGINE" = both ]; then
    echo "== game data, SQLite, one server"
    start_server "$BIN/gamedata-server/gamedata-server" --app-key "$KEY" --db "$WORK/gamedata.sqlite"
    attack --kind gamedata --target "127.0.0.1:$PORT" || status=1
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
    echo "== game data, PostgreSQL, $SERVERS server processes on one database"
    TARGETS=()
    for _ in $(seq "$SERVERS"); do
      start_server "$BIN/gamedata-server/gamedata-server" --app-key "$KEY" --db "postgresql:///postgres?host=$WORK/pg&user=quillby"
      TARGETS+=(--target "127.0.0.1:$PORT")
    done
    attack --kind gamedata "${TARGETS[@]}" || status=1
    cleanup
  fi
fi

if [ "$ONLY" = protocol ] || [ "$ONLY" = all ]; then
  echo "== protocol server"
  start_server "$BIN/reference-server/reference-server" --role protocol
  attack --kind protocol --target "127.0.0.1:$PORT" || status=1
  cleanup
fi

if [ "$ONLY" = docstore ] || [ "$ONLY" = all ]; then
  echo "== document store, SQLite"
  start_server "$BIN/reference-server/reference-server" --role docstore --db "$WORK/documents.sqlite" \
    --write-key "$KEY" --read-key "$READ_KEY"
  attack --kind docstore --target "127.0.0.1:$PORT" || status=1
  cleanup
fi
exit $status
