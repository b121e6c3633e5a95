#!/bin/bash
# Measures the game's main screens at the 1125 x 2436 reference size with the developer command
# "ui-report" and summarises them (tools/a11y/summarise.py): text sizes, contrast, touch targets
# and what of the HUD and the tab bar lies in the safe-area bands.
#   tools/a11y/measure.sh [--build DIR] [--out DIR] [--safe-area TOP,BOTTOM] [--jobs N]
# Writes OUT/<screen>.jsonl and OUT/<screen>.png (looked at by a person), prints the summary.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="$root/build"
out="$(mktemp -d)/a11y"
safe="44,34"
jobs=4
while [ $# -gt 0 ]; do
    case "$1" in
        --build) build="$2"; shift 2 ;;
        --out) out="$2"; shift 2 ;;
        --safe-area) safe="$2"; shift 2 ;;
        --jobs) jobs="$2"; shift 2 ;;
        *) echo "usage: $0 [--build DIR] [--out DIR] [--safe-area TOP,BOTTOM] [--jobs N]" >&2; exit 2 ;;
    esac
done
game="$build/quillby"
[ -x "$game" ] || { echo "measure: no game at $game (build it first)" >&2; exit 1; }
mkdir -p "$out"

# A returning player with every in-play tutorial seen, so that screens open as a player meets them.
returning='record-set isGatchTutorial true
record-set isSkillTutorial true
record-set isBoostTutorial true
wait-seconds 1.5'
# A full board without a move, its warning already seen: the next swipe ends the game.
gameover='board-set 1 2 1 2 2 1 2 1 1 2 1 2 2 1 2 1
wait 2
record-set isCantMovePopup true
swipe upper-left
wait-seconds 4'
tabs=PlaySceneCanvas/PlaySceneUI/BottmTapMenu_UI
top=PlaySceneCanvas/PlaySceneUI/TabAnchor/InGameUIAnchor/TopUI

# screen name | scene ("" = the start-up scene) | script lines
screens=(
"signin||wait-seconds 1.5"
"play|GameScene|$returning"
"topmenu|GameScene|$returning
click $top/RIGHT/TopButton
wait-seconds 1"
"lottery|GameScene|$returning
click $tabs/TabButton3
wait-seconds 1"
"myrides|GameScene|$returning
click $tabs/TabButton1
wait-seconds 1"
"settings|GameScene|$returning
settings-tab
wait-seconds 0.5"
"language|GameScene|$returning
settings-tab
click PlaySceneCanvas/PlaySceneUI/TabAnchor/SettingTab/LANGUAGE_Button
wait-seconds 1"
"help|GameScene|$returning
help
wait-seconds 1"
"result|GameScene|$returning
$gameover
wait-seconds 4"
"startitems|GameScene|$returning
$gameover
wait-seconds 4
click ResultUI/Popup/BackgroundImage/RestartButton
wait-seconds 8"
"popup|GameScene|$returning
back
wait-seconds 1"
)

run_screen() {
    local entry="$1" name scene lines data script
    name="${entry%%|*}"; entry="${entry#*|}"
    scene="${entry%%|*}"; lines="${entry#*|}"
    data="$(mktemp -d)"
    script="$out/$name.txt"
    { printf '%s\n' "$lines"; echo "screenshot $out/$name.png"; echo "ui-report"; echo "quit"; } > "$script"
    local args=(--dev --window 1125x2436 --seed 7 --date 2027-05-12 --data-dir "$data" --safe-area "$safe" --script "$script")
    [ -n "$scene" ] && args+=(--scene "$scene" --no-tutorial)
    if ! SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$game" "${args[@]}" > "$out/$name.out" 2> "$out/$name.log"; then
        echo "measure: $name: the run failed (see $out/$name.log)" >&2
    fi
    grep '^{"kind":' "$out/$name.out" > "$out/$name.jsonl" || true
    rm -rf "$data"
}
export -f run_screen
export out game safe
printf '%s\0' "${screens[@]}" | xargs -0 -P "$jobs" -I{} bash -c 'run_screen "$1"' _ {}
names=()
for entry in "${screens[@]}"; do names+=("${entry%%|*}"); done
python3 "$here/summarise.py" --dir "$out" --safe-area "$safe" "${names[@]}"
echo "files: $out"
