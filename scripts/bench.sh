#!/usr/bin/env bash
# The speed figures side by side in one run, each beside its target: the play screen idle and in
# play in a window under Xvfb with SDL's software renderer (CPU per frame, every thread), the
# per-turn save, the board model's listed move beside a plain compaction loop of the same rule
# on the same boards, and the balance simulator's whole games per second beside a plain
# byte-per-cell game that moves once per turn. Medians of three runs. Not part of the test run.
#   scripts/bench.sh [BUILD_DIR]      (default ./build; builds quillby_bench there)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD="${1:-build}"
cmake --build "$BUILD" -j4 --target quillby_bench >/dev/null
OUT="$(mktemp)"
trap 'rm -f "$OUT"' EXIT

FILTER='BM_FramePlayScreenSoftware_|BM_SaveProgress|BM_ByteLoopMove|BM_BoardModelMoveListed|BM_SimulatorGame|BM_ByteLoopGame'
SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x1024x24" "$BUILD/tests/quillby_bench" \
  --benchmark_filter="$FILTER" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true \
  --benchmark_min_time=0.5 --benchmark_format=json --benchmark_out="$OUT" >/dev/null 2>&1 || {
  echo "bench: the benchmark run failed"
  exit 1
}

python3 - "$OUT" <<'EOF'
import json, os, sys

runs = json.load(open(sys.argv[1]))
median = {}
for b in runs["benchmarks"]:
    if b.get("aggregate_name") == "median":
        median[b["run_name"].split("/iterations")[0].split("/process_time")[0]] = b

def get(name):
    if name not in median:
        sys.exit("bench: no figure for " + name)
    return median[name]

def ms(name, key="cpu_time"):
    b = get(name)
    return b[key] * {"ns": 1e-6, "us": 1e-3, "ms": 1.0}[b["time_unit"]]

rows = []
def row(what, figure, target, ok):
    rows.append((what, figure, target, "yes" if ok else "NO"))

print(f"cores: {os.cpu_count()}")
for season in ("summer", "winter"):
    idle = ms(f"BM_FramePlayScreenSoftware_Idle/{season}")
    play = ms(f"BM_FramePlayScreenSoftware_Play/{season}")
    row(f"play screen idle ({season}), CPU per frame", f"{idle:.3f} ms", "<= 1.0 ms", idle <= 1.0)
    row(f"play screen in play ({season}), CPU per frame", f"{play:.3f} ms", "<= 1.5 ms", play <= 1.5)
# CPU, with the wall time beside it (the store's periodic checkpoint waits for the disk).
save, saveWall = ms("BM_SaveProgress") * 1e3, ms("BM_SaveProgress", "real_time") * 1e3
row("per-turn save, CPU (wall)", f"{save:.1f} ({saveWall:.1f}) us", "<= 30 us", save <= 30)
listed, byte = ms("BM_BoardModelMoveListed") * 1e6, ms("BM_ByteLoopMove") * 1e6
row("listed move / compaction loop", f"{listed:.1f} / {byte:.1f} ns", "listed <= loop", listed <= byte)
for label in ("random", "greedy"):
    sim = get(f"BM_SimulatorGame/{label}")["items_per_second"]
    game = get(f"BM_ByteLoopGame/{label}")["items_per_second"]
    row(f"simulator / byte game, {label} games/s", f"{sim / 1e3:.1f}k / {game / 1e3:.1f}k", "simulator >= byte",
        sim >= game)
width = max(len(r[0]) for r in rows)
for what, figure, target, ok in rows:
    print(f"{what:<{width}}  {figure:>22}  target {target:<18} met: {ok}")
EOF
