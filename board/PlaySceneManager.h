#pragma once
// The play scene's controller and the game's main loop. It turns pointer gestures and arrow keys
// into swipe directions, runs the turn sequence (move, wait 0.15 s, settle, refresh the item
// buttons), warns once when no move is left and ends the game at the next swipe that moves
// nothing, applies the MagicStick and Hammer items to the tapped tile while their mode is on,
// pays a special visitor whose balloon is tapped, paces the seasonal Santa visit, and answers the
// back key with a quit confirmation. _isInputEnable is the one guard against overlapping turns.
//
// Swipes: once a drag has moved more than 50 pixels from the press, the signs of the last drag
// step choose the direction: up-left Upper, down-left Left, up-right Right, down-right Lower; a
// step with a zero component chooses nothing and the gesture goes on.
//
// Screens (the HUD, the no-move warning, the result, the quit confirmation, the back-key stack)
// are reached through PlayBoardListener; the result's restart comes back through
// PlaySceneCommands, which this controller offers while it lives.
//
// Scene properties: `touchArea` (global path of the PointerArea that reports the board's
// presses and drags, default "TouchCanvas/TouchArea"). Presses that land on other screen UI
// (a panel, a button) never reach the board; world-space UI (tier labels) does not block it.
#include <array>
#include <string>

#include "board/Direction.h"
#include "board/PlaySceneCommands.h"
#include "engine/core/Component.h"
#include "engine/core/Input.h"
#include "engine/core/InstanceState.h"
#include "engine/util/Math.h"

class GameObject;
class PeopleController;
class PlayBoardController;
class PointerArea;
class RideController;
class TileController;
enum class ItemType : int32_t;

class PlaySceneManager : public Component, public PlaySceneCommands {
    QUILLBY_COMPONENT(PlaySceneManager)
public:
    static inline PlaySceneManager* _sharedInstance = nullptr;

    static constexpr float kSwipeDistance = 50;      // screen pixels from the press
    static constexpr float kTurnDelay = 0.15f;       // seconds from the move to its settlement
    static constexpr int kSantaCoolTimeMoves = 50;   // effective moves before Santa tries
    static constexpr float kSantaPercentage = 0.5f;  // chance of the first try
    static constexpr float kSantaPercentageStep = 0.05f;
    static constexpr float kItemDelay = 0.5f;            // seconds from a MagicStick / Hammer tap to its picture
    static constexpr float kResultDelay = 1.5f;          // seconds after the music fade-out
    static constexpr float kMusicFadeOutSeconds = 0.5f;  // the music's fade at the game's end
    static constexpr float kMusicFadeInDelay = 3.3f;     // seconds after the result opened
    static constexpr float kMusicFadeInSeconds = 1.0f;
    static constexpr float kResultBoardY = -2.5f;  // board height during the result celebration
    static constexpr int kDeveloperResultPopulation = 10000;
    static constexpr int kDeveloperCoins = 5000;

    PlaySceneManager() = default;

    void Load(const nlohmann::json& props, LoadContext& ctx) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    // A turn or item sequence that threw leaves the board taking swipes again.
    void OnSequenceFailed() override;

    // Touch area events, screen pixels (origin bottom left, y up).
    void PointerDown(Vec2 pointerPosition);  // starts a gesture when input is enabled
    void PointerUp(Vec2 pointerPosition);    // ends the gesture
    void OnDrag(Vec2 pointerPosition);       // detects the swipe
    // Input off, gesture ended, the turn sequence started for dir.
    void ProcessSwipe(Direction dir);

    void SetOnOffInput(bool enabled) override { _isInputEnable = enabled; }
    bool GetIsInputEnable() const { return _isInputEnable; }
    // Item modes (MagicStick raises the next tapped ride, Hammer demolishes it); each ends the gesture.
    void SetOnOffEvolveMode(bool isEvolveMode);
    void SetOnOffDestroyMode(bool isDestroyMode);
    bool GetIsEvolveMode() const { return _isEvolveMode; }
    bool GetIsDestroyMode() const { return _isDestroyMode; }
    bool GetIsSwipeStart() const { return _isSwipeStart; }
    void SetIsSwipeStart(bool isSwipeStart) { _isSwipeStart = isSwipeStart; }

    // Santa pacing: the next try comes 50 effective moves from now (the gift was collected).
    void StartSantaCoolTime() override;
    // One effective move: counts it and, in season when a try is due, tries a Santa visit.
    void CountMove();
    // A try with the uniform draw given: a visit when the chance is greater (tries stop until
    // the gift is collected), otherwise the chance grows by 0.05.
    void TrySantaVisit(float randomValue);
    // The winter season (local month November, December or January) with a try due.
    bool IsSantaTryDue() const;
    int GetMoveCount() const { return _moveCount; }
    int GetSantaCoolTime() const { return _santaCoolTime; }
    float GetSantaPercentage() const { return _santaPercentage; }

    // Resets the per-game state (input on, move count, Santa pacing unless a gift waits) and
    // shows the counters and the item buttons' availability.
    void RegenerateGame();
    // The result's restart: the result celebration off, RegenerateGame, the board rebuilt.
    void RestartGame() override;
    void SlideParkForTab(TabState tabState) override;
    // The back key's root handler: the quit confirmation, whose Yes saves and quits.
    void QuitBackButtonEvent();
    // After an item is used: its "skill" event to the app-event log and the analytics client,
    // then its achievement for a player signed in to the game services.
    static void ReportItemUse(ItemType itemType);

private:
    Sequence TurnSequence(Direction dir);
    Sequence GameOverSequence(bool isAdViewSort);
    // The daily free draw, granted at the end of a game when it is due.
    void GrantFreeGatchaIfDue();
    // A result left unpaid by a stopped app, opened when the scene starts.
    Sequence PendingResultSequence();
    Sequence ShowRideTierSequence(RideController* ride);
    Sequence HammerSequence(RideController* ride);
    bool IsItemModeOn() const { return _isEvolveMode || _isDestroyMode; }
    // The press or release at this screen point reaches the board: not taken by screen UI other
    // than the touch area.
    bool IsBoardPointer(Vec2 screenPoint) const;
    GameObject* GetFirstObjectUnder(Vec2 screenPoint) const;
    void HandleItemTouch();
    void ApplyItem(TileController* tile);
    void HandleKeyboard();
    bool WasKeyReleased(Key key);
    void BindTouchArea(bool isChecked);
    void SizeCamera();
    static void SendAppEvent(const std::string& name, const std::string& field, const std::string& appEventText,
                             const nlohmann::ordered_json& analyticsValue);
    void SetBgmVolume(float volume);
    void SetOnOffResultActionObj(bool isOn);

    // Board operations of the turn settlement, the items and the result; each names the board
    // operation it stands for.
    void Respawn(int tier);                  // PlayBoardController::Respawn
    void RegenerateBoard();                  // PlayBoardController::RegenerateBoard
    void SaveCurrentRideState();             // PlayBoardController::SaveCurrentRideState
    void SetOffMode();                       // PlayBoardController::SetOffMode
    void DestroyRide(RideController* ride);  // PlayBoardController::DestroyRide
    void SetResultPeople();                  // PlayBoardController::SetResultPeople
    void SavePrevTileData();                 // PlayBoardController::SavePrevTileData

    // Settings, copied by Instantiate.
    float _gameCameraSizeMultiplier = 0.196f;
    std::string _touchAreaPath = "TouchCanvas/TouchArea";

    // Per-instance state; a copy starts from zero, and Awake gives it the starting values that
    // are not zero (input on, the Santa pacing).
    InstanceState<Vec3> _startPos;
    InstanceState<Vec3> _oldPos;
    InstanceState<bool> _isInputEnable{true};
    InstanceState<bool> _isSwipeStart;
    InstanceState<bool> _isEvolveMode;
    InstanceState<bool> _isDestroyMode;
    InstanceState<TileController*> _touchedTile;
    InstanceState<bool> _skillModeTouchDown;
    InstanceState<int> _moveCount;
    InstanceState<int> _santaCoolTime{kSantaCoolTimeMoves};
    InstanceState<float> _santaPercentage{kSantaPercentage};
    InstanceState<PointerArea*> _touchArea;
    InstanceState<std::array<bool, 4>> _developerKeyHeldList;  // E, O, M, N as of the previous frame
};
