#!/usr/bin/env bash
# Frame cost of the play screen with the real SDL renderer under Xvfb: CPU per frame (all the
# process's threads, the GL driver's included), peak resident memory and the time from start to
# the first frame. Not part of the test run.
#   scripts/perf-frame.sh [FRAMES]      (default 600; needs a build in ./build)
set -euo pipefail
cd "$(dirname "$0")/.."
FRAMES="${1:-600}"
BIN=./build/quillby
DATA="$(mktemp -d)"
trap 'rm -rf "$DATA"' EXIT

run() {
  # shellcheck disable=SC2086
  SDL_AUDIODRIVER=dummy /usr/bin/time -v -o "$DATA/time.txt" \
    xvfb-run -a -s "-screen 0 1280x1024x24" "$BIN" --data-dir "$DATA/data" --scene GameScene --seed 1 --timing "$@" 2>"$DATA/stderr.txt" \
    | grep '^timing:' || { echo "perf-frame: the run failed:"; tail -5 "$DATA/stderr.txt"; exit 1; }
}

echo "cores: $(nproc)"
line="$(run --frames "$FRAMES")"
rss_kb="$(awk -F': ' '/Maximum resident set size/ {print $2}' "$DATA/time.txt")"
start_line="$(run --frames 1)"
first_ms="$(sed -n 's/.*first-frame-ms=\([0-9.]*\).*/\1/p' <<<"$start_line")"
cpu_ms="$(sed -n 's/.*cpu-per-frame-ms=\([0-9.]*\).*/\1/p' <<<"$line")"
printf 'play screen, %s frames: CPU per frame %s ms (target 3), peak RSS %s MiB (target 120), start to first frame %s ms (target 300)\n' \
  "$FRAMES" "$cpu_ms" "$((rss_kb / 1024))" "$first_ms"
