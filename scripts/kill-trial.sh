#!/usr/bin/env bash
# Kills the game (SIGKILL) at random moments of scripted play and saving, restarts it on the
# same data folder and checks that the record reads back and at most the turn under way is lost.
# Prints the trials and losses; fails on any loss.   scripts/kill-trial.sh [N]   (default 50)
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
./scripts/build.sh >/dev/null
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
exec python3 tools/killtrial/kill_trial.py "${1:-50}"
