#!/usr/bin/env bash
# Kills the game (SIGKILL) at random moments of scripted play and saving, restarts it on the
# same data folder and checks that the record reads back and at most the turn under way is lost.
# Prints the trials and losses; fails on any loss.   scripts/kill-trial.sh [N] [--mode result]
# (default 50 trials of play; --mode result kills from a game's ending swipe through its result,
# the video doubling and the next game's first turn, and counts results lost and paid twice)
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
./scripts/build.sh >/dev/null
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
trials="${1:-50}"
shift || true
exec python3 tools/killtrial/kill_trial.py "$trials" "$@"
