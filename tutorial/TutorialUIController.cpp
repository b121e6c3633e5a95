#include "tutorial/TutorialUIController.h"

#include <array>

#include "board/Constants.h"
#include "board/Direction.h"
#include "board/ItemType.h"
#include "board/PlayBoardController.h"
#include "data/GameDataManager.h"
#include "engine/core/AnimationPlayer.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/io/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerArea.h"
#include "engine/util/Log.h"
#include "gameui/AndroidBackButtonManager.h"
#include "gameui/HudListener.h"
#include "platform/PlatformServices.h"
#include "services/TesselAudioManager.h"
#include "services/TextLocalizationController.h"

QUILLBY_REGISTER_COMPONENT(TutorialUIController)

namespace {
constexpr const char* kBackButtonEvent = "BackButtonEvent";
constexpr std::array<ItemType, 4> kItems = {ItemType::Undo, ItemType::Cleaner, ItemType::Hammer, ItemType::MagicStick};

struct ScriptMove {
    Direction _direction;
    int _row, _column;  // the tier-1 ride placed after the move
};
// Phases 0 to 5: the swipe accepted and where the next ride appears.
constexpr std::array<ScriptMove, 6> kScript = {{
    {Direction::Lower, 0, 2},
    {Direction::Left, 3, 2},
    {Direction::Left, 2, 2},
    {Direction::Lower, 1, 0},
    {Direction::Right, 0, 2},
    {Direction::Right, 1, 3},
}};

PlayBoardController* Board() { return PlayBoardController::_sharedInstance; }
HudListener& Hud() { return HudListener::GetSharedInstance(); }
PlayerStatistics& Record() { return GameDataManager::GetSharedInstance()._playerStat; }

void PlayBgm(BgmType type) {
    if (TesselAudioManager* audio = TesselAudioManager::_sharedInstance) audio->PlayBgm(type);
}

void SetActive(GameObject* object, bool isActive) {
    if (object) object->SetActive(isActive);
}
}  // namespace

Direction TutorialUIController::GetExpectedDirection(int phase) {
    if (phase < 0 || phase >= static_cast<int>(kScript.size())) return Direction::None;
    return kScript[static_cast<size_t>(phase)]._direction;
}

void TutorialUIController::Awake() {
    ClaimSharedInstance();
    GameObject* self = GetGameObject();
    _tutorialSpeechBubbleObj = self->RequireObject("SpeechBubbleImage");
    _speechBubbleAni = self->RequireComponent<AnimationPlayer>("SpeechBubbleImage/Image_Bubble");
    _speechText = self->RequireComponent<TextLocalizationController>("SpeechBubbleImage/Image_Bubble/Text");
    _tutorialObj = self->RequireObject("TutorialObj");
    _leftArrow = self->RequireObject("TutorialObj/LeftArrow");
    _rightArrow = self->RequireObject("TutorialObj/RightArrow");
    _hand = self->RequireObject("TutorialObj/Hand");
    _handAni = self->RequireComponent<AnimationPlayer>("TutorialObj/Hand");
    _tutorialUndoButton = self->RequireComponent<Button>("TutorialUndoButton");
    _touchArea = self->RequireComponent<PointerArea>("TouchArea");
    Button::Bind(_tutorialUndoButton, "TutorialUndoButton", [this] { OnTutorialUndoButton(); });
    if (_touchArea) {
        _touchArea->AddPointerDownListener([this](Vec2 point) { PointerDown(point); });
        _touchArea->AddDragListener([this](Vec2 point) { OnDrag(point); });
        _touchArea->AddPointerUpListener([this](Vec2 point) { PointerUp(point); });
    }
}

void TutorialUIController::Start() {
    // Closed before the first frame, unless the board opened it already.
    if (!_isOpened) CloseUI();
}

void TutorialUIController::OnDestroy() { ReleaseSharedInstance(); }

void TutorialUIController::SetOnUI(bool isFirstTutorial) {
    _isOpened = true;
    _isFirstTutorial = isFirstTutorial;
    SetActive(_tutorialSpeechBubbleObj, false);
    ShowGauge(0);
    SetAllItemButtonsInteractable(false);
    GameObject* self = GetGameObject();
    self->SetLocalPosition({0, 0, 0});
    self->SetActive(true);
    StopSequence(_scriptHandle);
    _scriptHandle = StartSequence(TutorialSequence());
    PlayBgm(BgmType::TutorialBgm);
    Hud().SetOnOffSpecialGiftUI(false);
    // The back key does nothing while the tutorial runs: its handler only puts itself back.
    PushBackButtonEvent();
}

void TutorialUIController::PushBackButtonEvent() {
    // One entry at most, so closing removes it for good.
    AndroidBackButtonManager& backButton = AndroidBackButtonManager::GetSharedInstance();
    const AndroidBackButtonManager::VoidCallback handler{this, kBackButtonEvent, [this] { BackButtonEvent(); }};
    backButton.RemoveBackButtonEvent(handler);
    backButton.SetBackButtonEvent(handler);
}

void TutorialUIController::BackButtonEvent() {
    // A handler left behind by a tutorial already closed lets the key go on to the next one.
    if (GetIsActive()) PushBackButtonEvent();
}

void TutorialUIController::CloseUI() {
    GameObject* self = GetGameObject();
    self->SetActive(false);
    self->SetLocalPosition({0, kParkedY, 0});
    if (AndroidBackButtonManager::_sharedInstance)
        AndroidBackButtonManager::_sharedInstance->RemoveBackButtonEvent({this, kBackButtonEvent, nullptr});
}

bool TutorialUIController::GetIsActive() const { return GetGameObject()->IsActiveSelf(); }

void TutorialUIController::SetSpeechText(const char* key, bool isAnimated) {
    SetActive(_tutorialSpeechBubbleObj, true);
    if (isAnimated && _speechBubbleAni) _speechBubbleAni->Play(kBubbleClip);
    if (_speechText) _speechText->SetLocalizationString(key);
}

void TutorialUIController::ShowHand(const char* clip) {
    _isInputEnable = true;
    SetActive(_hand, true);
    if (_handAni) _handAni->Play(clip);
}

void TutorialUIController::SetAllItemButtonsInteractable(bool isInteractable) {
    for (ItemType item : kItems) Hud().SetOnOffItemButtonInteractable(item, isInteractable);
}

void TutorialUIController::ShowGauge(float skillPoint) { Hud().SetSkillUI(skillPoint); }

Sequence TutorialUIController::TutorialSequence() {
    auto waitForPhase = [this](int phase) { return WaitUntil([this, phase] { return _inputPhase != phase; }); };
    const float cell = static_cast<float>(Constants::_skillPointValue);

    SetSpeechText("Tutorial_Text01", false);
    SetActive(_leftArrow, false);
    SetActive(_rightArrow, false);
    SetActive(_hand, false);
    if (_tutorialUndoButton) _tutorialUndoButton->GetGameObject()->SetActive(false);
    if (_rightArrow) _rightArrow->SetLocalScale({-3, 3, 3});
    _inputPhase = 0;
    _isInputEnable = false;
    _isSwipeStart = false;
    SetActive(_tutorialObj, true);
    co_await Wait(2);

    if (Board()) {
        Board()->FixedConstructRide(2, 3, 1);
        Board()->FixedConstructRide(0, 1, 1);
    }
    co_await Wait(0.5f);
    SetSpeechText("Tutorial_Text02");
    co_await Wait(2);
    SetSpeechText("Tutorial_Text03");
    SetActive(_leftArrow, true);
    co_await Wait(0.5f);
    ShowHand("TutorialFingerAnimation0");
    co_await waitForPhase(0);

    SetSpeechText("Tutorial_Text04");
    SetActive(_leftArrow, false);
    SetActive(_rightArrow, true);
    SetActive(_hand, false);
    co_await Wait(0.5f);
    ShowHand("TutorialFingerAnimation1");
    co_await waitForPhase(1);

    SetSpeechText("Tutorial_Text05");
    SetActive(_hand, false);
    co_await Wait(0.5f);
    ShowHand("TutorialFingerAnimation1");
    co_await waitForPhase(2);

    SetSpeechText("Tutorial_Text06");
    SetActive(_rightArrow, false);
    SetActive(_leftArrow, true);
    SetActive(_hand, false);
    co_await Wait(0.5f);
    ShowHand("TutorialFingerAnimation0");
    co_await waitForPhase(3);

    SetSpeechText("Tutorial_Text07");
    SetActive(_leftArrow, false);
    SetActive(_hand, false);
    if (_rightArrow) _rightArrow->SetLocalScale({3, -3, 3});
    SetActive(_rightArrow, true);
    co_await Wait(0.5f);
    ShowHand("TutorialFingerAnimation2");
    co_await waitForPhase(4);

    ShowGauge(0.8f * cell);
    if (Board()) Board()->PlayGetSkillPointEffect();
    SetSpeechText("Tutorial_Text08");
    SetActive(_hand, false);
    co_await Wait(0.5f);
    ShowHand("TutorialFingerAnimation2");
    co_await waitForPhase(5);

    ShowGauge(cell);
    if (Board()) Board()->PlayGetSkillPointEffect();
    Hud().SetOnOffItemButtonInteractable(ItemType::Undo, true);
    SetSpeechText("Tutorial_Text09");
    co_await Wait(0.5f);
    SetActive(_rightArrow, false);
    SetActive(_hand, false);
    if (_tutorialUndoButton) _tutorialUndoButton->GetGameObject()->SetActive(true);
    co_await waitForPhase(6);

    SetSpeechText("Tutorial_Text10");
    co_await Wait(2);
    SetSpeechText("Tutorial_Text11");
    Record()._isTutorialClear = true;
    co_await Wait(2);
    Finish();
}

void TutorialUIController::Finish() {
    SetActive(_tutorialSpeechBubbleObj, false);
    CloseUI();
    _isOpened = false;
    PlayBgm(BgmType::GameBgm);
    PlayBoardController* board = Board();
    if (_isFirstTutorial) {
        if (!Record()._isSpecialThirdGift) Hud().SetOnOffSpecialGiftUI(true);
        // The game goes on from the tutorial's board: it becomes the first snapshot of a new
        // history, so a restart resumes it, the first real turn has a board to undo to, and no
        // undo reaches a board from before the tutorial.
        PrevData& history = GameDataManager::GetSharedInstance()._prevData;
        history._prevRideIndexList.clear();
        history._prevScoreList.clear();
        if (board) board->SaveCurrentRideState();
        return;
    }
    if (board) {
        board->SaveCurrentRideState();
        board->UndoPlayBoard();
    }
    if (PlatformServices::GetDeviceInfo().GetPlatform() == PlatformKind::Android &&
        PlatformServices::GetGameServices().IsAuthenticated())
        PlatformServices::GetGameServices().ReportProgress(Settings::GetString("AchievementMagicPower"), 100);
    Hud().OpenHelp();
    ShowGauge(Record()._skillPoint);
    for (ItemType item : kItems) Hud().SetOnOffItemButtonInteractable(item, Hud().CheckItemAvailable(item));
}

void TutorialUIController::OnTutorialUndoButton() {
    if (_inputPhase != 6) return;
    TesselAudioManager::Cue(SfxType::Button);
    if (_tutorialUndoButton) _tutorialUndoButton->GetGameObject()->SetActive(false);
    _inputPhase = 7;
    if (PlayBoardController* board = Board()) {
        board->ClearAllRide();
        board->FixedConstructRide(0, 2, 1);
        board->FixedConstructRide(2, 0, 3);
        board->FixedConstructRide(3, 0, 2);
    }
    ShowGauge(0);
    SetAllItemButtonsInteractable(false);
}

void TutorialUIController::PointerDown(Vec2 point) {
    if (!_isInputEnable) return;
    _startPos = point;
    _oldPos = point;
    _isSwipeStart = true;
}

void TutorialUIController::PointerUp(Vec2 /*point*/) { _isSwipeStart = false; }

void TutorialUIController::OnDrag(Vec2 point) {
    if (!_isInputEnable || !_isSwipeStart) return;
    const Vec2 fromStart = point - _startPos.Get();
    if (fromStart.x * fromStart.x + fromStart.y * fromStart.y > kSwipeDistance * kSwipeDistance) {
        const Vec2 d = point - _oldPos.Get();
        Direction dir = Direction::None;
        if (d.x < 0 && d.y < 0) dir = Direction::Left;
        else if (d.x > 0 && d.y > 0) dir = Direction::Right;
        else if (d.x > 0 && d.y < 0) dir = Direction::Lower;
        else if (d.x < 0 && d.y > 0) dir = Direction::Upper;
        AcceptGesture(dir);
    }
    _oldPos = point;
}

bool TutorialUIController::AcceptGesture(Direction dir) {
    const int phase = _inputPhase;
    if (dir == Direction::None || dir != GetExpectedDirection(phase)) return false;
    _isInputEnable = false;
    _isSwipeStart = false;
    _inputPhase = phase + 1;
    StartSequence(MoveSequence(dir, phase + 1));
    return true;
}

void TutorialUIController::Update() {
    // The arrow keys stand for the swipes on the desktop, here as on the board.
    if (!_isInputEnable) return;
    if (Input::WasKeyPressed(Key::Up)) AcceptGesture(Direction::Upper);
    else if (Input::WasKeyPressed(Key::Down)) AcceptGesture(Direction::Lower);
    else if (Input::WasKeyPressed(Key::Left)) AcceptGesture(Direction::Left);
    else if (Input::WasKeyPressed(Key::Right)) AcceptGesture(Direction::Right);
}

Sequence TutorialUIController::MoveSequence(Direction dir, int phase) {
    PlayBoardController* board = Board();
    if (!board) co_return;
    board->MoveTileDirection(dir);
    board->SetMoveCount(0);
    co_await Wait(kMoveSettleSeconds);
    if (phase >= 1 && phase <= static_cast<int>(kScript.size())) {
        const ScriptMove& next = kScript[static_cast<size_t>(phase - 1)];
        if (PlayBoardController* now = Board()) now->TutorialRespawn(next._row, next._column);
    }
}
