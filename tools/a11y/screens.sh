# The game's screens as script steps, shared by tools/a11y/measure.sh and
# tools/contactsheet/contactsheet.sh (sourced, not run).
#   screen_entry NAME   prints "SCENE|LINES" for a screen ("" = the start-up scene)
#   run_screen NAME OUT WINDOW SAFE TAIL [LOCALE]
#     runs the game to the screen at WINDOW (WxH) with the safe-area insets SAFE, then the script
#     lines TAIL (e.g. a screenshot and "quit"); LOCALE (e.g. de_DE.UTF-8, given to the game as
#     LC_ALL) picks the language, the desktop's own otherwise. Writes OUT/NAME.txt (the script),
#     OUT/NAME.out (stdout) and OUT/NAME.log (stderr).
# Needs $game, the game's executable.

# Every screen, in the order the summaries list them.
screen_names=(signin guest tutorial play boosttutorial fever topmenu lottery myrides settings language help
    helpgame helpfever helpenergy helpskill sortoffer feverpopup result startitems popup)

_top=PlaySceneCanvas/PlaySceneUI/TabAnchor/InGameUIAnchor/TopUI
_tabs=PlaySceneCanvas/PlaySceneUI/BottmTapMenu_UI
_help=TutorialInfoCanvas/TutorialInfoUI
# A returning player with every in-play tutorial seen, so that screens open as a player meets them.
_returning='record-set isGatchTutorial true
record-set isSkillTutorial true
record-set isBoostTutorial true
wait-seconds 1.5'
# A full board without a move.
_stuck='board-set 1 2 1 2 2 1 2 1 1 2 1 2 2 1 2 1
wait 2'
# The stuck board with its warning already seen: the next swipe ends the game.
_gameover="$_stuck
record-set isCantMovePopup true
swipe upper-left
wait-seconds 8"

# The help index opened by a returning player, and a page opened from it.
_help_open="$_returning
help
wait-seconds 1"
_help_page() { printf 'click %s/HelpButtonUIAnchor/%s\nwait-seconds 1' "$_help" "$1"; }

screen_entry() {
    case "$1" in
        signin) echo "|wait-seconds 1.5" ;;
        # Play as guest asks first.
        guest) echo "|wait-seconds 1.5
click CICanvas/CISceneUI/Button_GuestLogin
wait-seconds 1" ;;
        # The first-play tutorial of a new guest, at its second bubble.
        tutorial) echo "|wait-seconds 1.5
click CICanvas/CISceneUI/Button_GuestLogin
wait-seconds 1
click PopupUI/Popup/OkButton
wait-seconds 6" ;;
        play) echo "GameScene|$_returning" ;;
        # The in-play fever tutorial at its last step: the fever button reads FREE.
        boosttutorial) echo "GameScene|record-set isGatchTutorial true
wait-seconds 3
click PlayingTutorialUI/Popup/NextButton
wait-seconds 1.5
click PlayingTutorialUI/Popup/NextButton
wait-seconds 1.5" ;;
        # The house video plays its 15 s, and its close button ends it with the reward: fever mode.
        fever) echo "GameScene|$_returning
click $_top/LEFT/Fever_Ads_View/Button_ViewAds
wait-seconds 1
click FeverPopupUI/Popup/AdViewButton
wait-seconds 16
click DesktopServiceOverlay/Video/CloseButton
wait-seconds 1.5" ;;
        topmenu) echo "GameScene|$_returning
click $_top/RIGHT/TopButton
wait-seconds 1" ;;
        lottery) echo "GameScene|$_returning
click $_tabs/TabButton3
wait-seconds 1" ;;
        myrides) echo "GameScene|$_returning
click $_tabs/TabButton1
wait-seconds 1" ;;
        settings) echo "GameScene|$_returning
settings-tab
wait-seconds 0.5" ;;
        language) echo "GameScene|$_returning
settings-tab
click PlaySceneCanvas/PlaySceneUI/TabAnchor/SettingTab/LANGUAGE_Button
wait-seconds 1" ;;
        # The help pages: the index, then a page opened from it (the energy page's next is the items page).
        help) echo "GameScene|$_help_open" ;;
        helpgame) echo "GameScene|$_help_open
$(_help_page TopAnchor/GameInfoHelpButton)" ;;
        helpfever) echo "GameScene|$_help_open
$(_help_page TopAnchor/FeverInfoHelpButton)" ;;
        helpenergy) echo "GameScene|$_help_open
$(_help_page BottomAnchor/SkillInfoHelpButton)" ;;
        helpskill) echo "GameScene|$_help_open
$(_help_page BottomAnchor/SkillInfoHelpButton)
click $_help/SkillInfoTutorialAnchor/BottomAnchor/EnergyInfo/NextButton
wait-seconds 1" ;;
        # The no-move warning's OK slides the ad-paid sort offer in.
        sortoffer) echo "GameScene|$_returning
$_stuck
swipe upper-left
wait-seconds 2
click GameOverUI/Popup/OkButton
wait-seconds 1.5" ;;
        feverpopup) echo "GameScene|$_returning
click $_top/LEFT/Fever_Ads_View/Button_ViewAds
wait-seconds 1" ;;
        result) echo "GameScene|$_returning
$_gameover" ;;
        startitems) echo "GameScene|$_returning
$_gameover
click ResultUI/Popup/BackgroundImage/RestartButton
wait-seconds 8" ;;
        popup) echo "GameScene|$_returning
back
wait-seconds 1" ;;
        *) return 1 ;;
    esac
}

run_screen() {
    local name="$1" out="$2" window="$3" safe="$4" tail="$5" locale="${6:-}" entry scene lines data
    entry="$(screen_entry "$name")" || { echo "screens: no screen \"$name\"" >&2; return 1; }
    scene="${entry%%|*}"; lines="${entry#*|}"
    data="$(mktemp -d)"
    { printf '%s\n' "$lines"; printf '%s\n' "$tail"; } > "$out/$name.txt"
    local args=(--dev --window "$window" --seed 7 --date 2027-05-12 --data-dir "$data" --safe-area "$safe"
        --script "$out/$name.txt")
    [ -n "$scene" ] && args+=(--scene "$scene" --no-tutorial)
    local rc=0
    env ${locale:+LC_ALL="$locale"} SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$game" "${args[@]}" > "$out/$name.out" 2> "$out/$name.log" || rc=$?
    rm -rf "$data"
    [ "$rc" -eq 0 ] || echo "screens: $name: the run failed (see $out/$name.log)" >&2
    return "$rc"
}
