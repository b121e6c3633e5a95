#!/bin/bash
# Contact sheets: each screen in every language at phone size, one sheet per screen with the
# languages labelled, for a person to look over (text out of its frame, over its icon, clipped).
#   tools/contactsheet/contactsheet.sh [--build DIR] [--out DIR] [--jobs N] [--window WxH]
#       [--safe-area TOP,BOTTOM] [--languages "en de ..."] [SCREEN...]
# SCREEN is a name of tools/a11y/screens.sh (default: the screens below). Writes
# OUT/shots/SCREEN/LANG.png and OUT/SCREEN.png, the sheet. Not part of CI: a looking tool.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="$root/build"
out="$root/build/contactsheets"
jobs=6
window=450x975
safe=0,0
# code and the locale that picks it (Malay has no locale of its own: the game reads it for Hebrew).
languages=(en:en_US ko:ko_KR ja:ja_JP zh-Hans:zh_CN zh-Hant:zh_TW de:de_DE ru:ru_RU es:es_ES fr:fr_FR
    it:it_IT pt:pt_PT th:th_TH vi:vi_VN id:id_ID sv:sv_SE da:da_DK nb:nb_NO ms:he_IL)
chosen=()
screens=()
usage="usage: $0 [--build DIR] [--out DIR] [--jobs N] [--window WxH] [--safe-area T,B] [--languages \"en de ...\"] [SCREEN...]"
while [ $# -gt 0 ]; do
    case "$1" in
        --build) build="$2"; shift 2 ;;
        --out) out="$2"; shift 2 ;;
        --jobs) jobs="$2"; shift 2 ;;
        --window) window="$2"; shift 2 ;;
        --safe-area) safe="$2"; shift 2 ;;
        --languages) read -ra chosen <<< "$2"; shift 2 ;;
        -*) echo "$usage" >&2; exit 2 ;;
        *) screens+=("$1"); shift ;;
    esac
done
[ ${#screens[@]} -gt 0 ] || screens=(signin guest tutorial play boosttutorial sortoffer feverpopup topmenu help
    helpgame helpfever helpenergy helpskill result startitems myrides)
game="$build/quillby"
[ -x "$game" ] || { echo "contactsheet: no game at $game (build it first)" >&2; exit 1; }
source "$root/tools/a11y/screens.sh"
for s in "${screens[@]}"; do screen_entry "$s" > /dev/null || { echo "contactsheet: no screen \"$s\"" >&2; exit 2; }; done
if [ ${#chosen[@]} -gt 0 ]; then
    picked=()
    for code in "${chosen[@]}"; do
        match=""
        for l in "${languages[@]}"; do [ "${l%%:*}" = "$code" ] && match="$l"; done
        [ -n "$match" ] || { echo "contactsheet: no language \"$code\"" >&2; exit 2; }
        picked+=("$match")
    done
    languages=("${picked[@]}")
fi

# One run: a screen in a language, its screenshot at OUT/shots/SCREEN/LANG.png.
shoot() {
    local screen="$1" code="${2%%:*}" locale="${2#*:}.UTF-8" dir="$out/shots/$1/runs/${2%%:*}"
    mkdir -p "$dir"
    run_screen "$screen" "$dir" "$window" "$safe" "screenshot $out/shots/$screen/$code.png
quit" "$locale" || true
    [ -f "$out/shots/$screen/$code.png" ] || echo "contactsheet: $screen ($code): no screenshot (see $dir)" >&2
}
export -f shoot
export root out game window safe
mkdir -p "$out"
for s in "${screens[@]}"; do rm -rf "$out/shots/$s"; mkdir -p "$out/shots/$s"; done
start=$SECONDS
for s in "${screens[@]}"; do for l in "${languages[@]}"; do printf '%s\0%s\0' "$s" "$l"; done; done |
    xargs -0 -n 2 -P "$jobs" bash -c 'source "$root/tools/a11y/screens.sh"; shoot "$1" "$2"' _
codes=()
for l in "${languages[@]}"; do codes+=("${l%%:*}"); done
for s in "${screens[@]}"; do
    /usr/bin/python3 "$here/assemble.py" --title "$s" --out "$out/$s.png" "$out/shots/$s" "${codes[@]}"
done
echo "contactsheet: ${#screens[@]} sheets of ${#languages[@]} languages in $((SECONDS - start)) s: $out"
