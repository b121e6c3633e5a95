#include "board/PlaySceneManager.h"

#include <algorithm>
#include <string>
#include <vector>

#include "board/BackgroundManager.h"
#include "board/Constants.h"
#include "board/EffectManager.h"
#include "board/GameOverRule.h"
#include "board/ItemType.h"
#include "board/PeopleController.h"
#include "board/PlayBoardController.h"
#include "board/PlayBoardListener.h"
#include "board/RideController.h"
#include "board/SkillPointGauge.h"
#include "board/TileController.h"
#include "data/GameDataManager.h"
#include "data/RecordCounter.h"
#include "engine/core/AnimationPlayer.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LoadContext.h"
#include "engine/core/ScopedTween.h"
#include "engine/core/Tween.h"
#include "engine/io/Settings.h"
#include "engine/render/Camera.h"
#include "engine/render/Physics2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerArea.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/util/DateTime.h"
#include "engine/util/DeveloperMode.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "platform/PlatformServices.h"
#include "services/SfxType.h"
#include "services/Statlark.h"
#include "services/TesselAudioManager.h"

QUILLBY_REGISTER_COMPONENT(PlaySceneManager)

namespace {
constexpr int kMapSize = 4;
constexpr int kTargetFrameRate = 60;
constexpr float kInterstitialCoolTimeMinutes = 3;
constexpr const char* kSpeechBubbleTag = "SpeechBubble";
// WasKeyReleased uses a key's position here as its index into _developerKeyHeldList, so a key
// passed to it must be listed, and the held list must have as many entries as this array.
constexpr std::array<Key, 4> kDeveloperKeys = {Key::E, Key::O, Key::M, Key::N};

PlayerStatistics& Record() { return GameDataManager::GetSharedInstance()._playerStat; }
PlayBoardListener& Screens() { return PlayBoardListener::GetSharedInstance(); }

// The visitor that owns a balloon (its nearest ancestor with a PeopleController).
PeopleController* FindPeople(GameObject* object) {
    // The search starts at the object itself, so a hit on the visitor's own object counts too;
    // null in gives null out.
    for (; object; object = object->GetParent())
        if (auto* people = object->GetComponent<PeopleController>()) return people;
    return nullptr;
}
}  // namespace

void PlaySceneManager::Load(const nlohmann::json& props, LoadContext& ctx) {
    ctx.Read(props, "touchArea", _touchAreaPath);
}

void PlaySceneManager::Awake() {
    Engine::GetSharedInstance().SetTargetFrameRate(kTargetFrameRate);
    _sharedInstance = this;
    OfferCommands();
    EffectManager::GetSharedInstance();
    SizeCamera();
    if (Record()._isTutorialClear && TesselAudioManager::_sharedInstance)
        TesselAudioManager::_sharedInstance->PlayBgm(BgmType::GameBgm);
    GameDataManager::GetSharedInstance().SetInterstitialCoolTime(
        DateTime::Now().AddMinutes(kInterstitialCoolTimeMinutes));
    Screens().SetQuitBackButtonEvent(this, [this] { QuitBackButtonEvent(); });
    BindTouchArea(false);
}

void PlaySceneManager::Start() {
    // Objects placed after this one in the scene were not all there when it woke.
    BindTouchArea(true);
    if (Camera::GetMain() && !Camera::GetMain()->GetGameObject()->IsDestroyed()) SizeCamera();
    PlayBoardController* board = PlayBoardController::_sharedInstance;
    if (board && !board->IsBuilt()) board->InitBoard(kMapSize);
    RegenerateGame();
    if (GameDataManager::GetSharedInstance().IsResultPending() && board && board->IsBuilt()) {
        // The last game ended but the app stopped before its result paid: the result opens over
        // an empty board, and its new-game button starts the next game.
        Log::Info("PLAYSCENE: the last game's result was not paid yet; it opens now");
        _isInputEnable = false;
        StartSequence(PendingResultSequence());
        return;
    }
    Screens().ShowPlayScreen();
    RegenerateBoard();
    if (Record()._isFeverMode) Screens().ShowFeverMode();
}

void PlaySceneManager::OnDestroy() {
    // If another manager has already taken over the shared pointer, it is left alone;
    // WithdrawCommands makes the same check.
    if (_sharedInstance == this) _sharedInstance = nullptr;
    WithdrawCommands();
    Screens().RemoveQuitBackButtonEvent(this);
}

void PlaySceneManager::SizeCamera() {
    Camera* camera = Camera::GetMain();
    const Vec2 screen = Engine::GetSharedInstance().GetScreenSize();
    if (!camera || screen.x <= 0) return;
    camera->SetOrthographicSize(screen.y / screen.x / _gameCameraSizeMultiplier);
}

void PlaySceneManager::BindTouchArea(bool isChecked) {
    if (_touchArea) return;
    GameObject* object = GameObject::FindGlobal(_touchAreaPath);
    _touchArea = object ? object->GetComponent<PointerArea>() : nullptr;
    if (!_touchArea) {
        if (isChecked)
            Log::Error("PLAYSCENE: no touch area (PointerArea) at \"" + _touchAreaPath + "\"; swipes are off");
        return;
    }
    _touchArea->AddPointerDownListener([this](Vec2 point) { PointerDown(point); });
    _touchArea->AddDragListener([this](Vec2 point) { OnDrag(point); });
    _touchArea->AddPointerUpListener([this](Vec2 point) { PointerUp(point); });
}

// --- Swipes -----------------------------------------------------------------------------------

void PlaySceneManager::PointerDown(Vec2 pointerPosition) {
    // A press made during a turn starts no gesture, so its drag stays ignored even after input
    // comes back; the player has to press again.
    if (!_isInputEnable) return;
    _startPos = _oldPos = Vec3{pointerPosition.x, pointerPosition.y, 0};
    _isSwipeStart = true;
}

void PlaySceneManager::PointerUp(Vec2 /*pointerPosition*/) { _isSwipeStart = false; }

void PlaySceneManager::OnDrag(Vec2 pointerPosition) {
    if (!_isInputEnable || !_isSwipeStart || IsItemModeOn()) return;
    const Vec3 position{pointerPosition.x, pointerPosition.y, 0};
    const Vec3 fromStart = position - _startPos;
    // Squared lengths avoid a square root, and exactly 50 pixels is not enough. Press at (100,
    // 100), drag to (130, 140): 900 + 1600 = 2500, no swipe yet. Next point (125, 145): 625 + 2025
    // = 2650 passes, and the last step (-5, +5) gives Upper, although the whole drag went up and
    // right.
    if (fromStart.x * fromStart.x + fromStart.y * fromStart.y > kSwipeDistance * kSwipeDistance) {
        const Vec3 d = position - _oldPos;
        Direction dir = Direction::None;
        if (d.x < 0 && d.y > 0) dir = Direction::Upper;
        else if (d.x < 0 && d.y < 0) dir = Direction::Left;
        else if (d.x > 0 && d.y > 0) dir = Direction::Right;
        else if (d.x > 0 && d.y < 0) dir = Direction::Lower;
        if (dir != Direction::None) {
            ProcessSwipe(dir);
            return;
        }
    }
    // Stored also when the step chose no direction, so the next event is measured from this point
    // and not from the press.
    _oldPos = position;
}

void PlaySceneManager::OnSequenceFailed() {
    if (PlayBoardController* board = PlayBoardController::_sharedInstance) board->SetHammeredRide(nullptr);
    _isSwipeStart = false;
    _isInputEnable = true;
}

void PlaySceneManager::ProcessSwipe(Direction dir) {
    // Input goes off before the sequence starts, so no second swipe can begin during its wait.
    // Each path through TurnSequence turns it on again except game over, which leaves that to
    // RegenerateGame.
    _isInputEnable = false;
    _isSwipeStart = false;
    StartSequence(TurnSequence(dir));
}

void PlaySceneManager::SetOnOffEvolveMode(bool isEvolveMode) {
    _isEvolveMode = isEvolveMode;
    // OnDrag ignores drags in item mode but does not end them; without this, a drag begun before
    // the mode could turn into a swipe once the mode is off.
    _isSwipeStart = false;
}

void PlaySceneManager::SetOnOffDestroyMode(bool isDestroyMode) {
    _isDestroyMode = isDestroyMode;
    _isSwipeStart = false;
}

// --- Turn and game over -----------------------------------------------------------------------

Sequence PlaySceneManager::TurnSequence(Direction dir) {
    PlayBoardController* board = PlayBoardController::_sharedInstance;
    if (!board || !board->IsBuilt()) {
        _isInputEnable = true;
        co_return;
    }
    board->MoveTileDirection(dir);
    PlayerStatistics& record = Record();
    const bool isMoved = board->GetMoveCount() > 0;
    const bool isMovable = !isMoved && (board->CheckMovable(Direction::Upper) || board->CheckMovable(Direction::Left));
    const GameOverRule::Outcome outcome = GameOverRule::OnSwipe(record, isMoved, isMovable);
    if (outcome == GameOverRule::Outcome::Settle) {
        CountMove();
        board->SetMoveCount(0);
        co_await Wait(kTurnDelay);
        _isInputEnable = true;
        Respawn(TurnSettlement::DrawRespawnTier(board->GetRandomSource()));
        Screens().OnTurnSettled();
        co_return;
    }
    if (outcome == GameOverRule::Outcome::Continue) {
        _isInputEnable = true;
        co_return;
    }
    if (outcome == GameOverRule::Outcome::GameOver) {
        // The ad-paid sort is reported with the game's events, so its flag is read before it is
        // cleared for the next game.
        const bool isAdViewSort = record._isAdViewSort;
        record._isAdViewSort = false;
        Screens().ClosePlayScreen();
        record._skillPoint = 0;
        GrantFreeGatchaIfDue();
        // The emptied history and the result to pay are written in one transaction.
        GameDataManager::GetSharedInstance().EndGame(board->GetCurrentScore());
        StartSequence(GameOverSequence(isAdViewSort));
        co_return;
    }
    _isInputEnable = true;
    Screens().OpenNoMoveWarning();
}

Sequence PlaySceneManager::GameOverSequence(bool isAdViewSort) {
    PlayBoardController* board = PlayBoardController::_sharedInstance;
    const int32_t population = board ? board->GetCurrentScore() : 0;

    const PlatformKind platform = PlatformServices::GetDeviceInfo().GetPlatform();
    IGameServices& gameServices = PlatformServices::GetGameServices();
    if ((platform == PlatformKind::Android || platform == PlatformKind::IOS) && gameServices.IsAuthenticated()) {
        gameServices.ReportScore(population, Constants::_leaderboardId, [](bool isSuccess) {
            Log::Info(std::string("PLAYSCENE: leaderboard score ") + (isSuccess ? "reported" : "not reported"));
        });
    }
    // The highest ride standing, whether or not this game was resumed after a restart.
    const int lastTier = board ? board->GetHighestTierOnBoard() : 0;
    SendAppEvent("game_over", "last_tier", std::to_string(lastTier), lastTier);
    SendAppEvent("advertisement", "ad_sort", isAdViewSort ? "true" : "false", nlohmann::ordered_json(isAdViewSort));
    GameDataManager& dataManager = GameDataManager::GetSharedInstance();
    const int boostCount = dataManager.GetAdFeverCount();
    SendAppEvent("advertisement", "boost", std::to_string(boostCount), boostCount);
    dataManager.SetAdFeverCount(0);

    Screens().HideSortOffer();
    SetResultPeople();
    SetOnOffResultActionObj(true);
    TesselAudioManager::Cue(SfxType::ResultCoin);

    {
        ScopedTween fadeOut(
            Tween::Value(GetGameObject(), 1, 0, kMusicFadeOutSeconds, [this](float volume) { SetBgmVolume(volume); }));
        co_await WaitUntil([&fadeOut] { return !fadeOut.IsRunning(); });
    }
    SetBgmVolume(0);
    co_await Wait(kResultDelay);
    board = PlayBoardController::_sharedInstance;
    Screens().OpenResult(board ? board->GetCurrentScore() : population);
    co_await Wait(kMusicFadeInDelay);
    {
        ScopedTween fadeIn(
            Tween::Value(GetGameObject(), 0, 1, kMusicFadeInSeconds, [this](float volume) { SetBgmVolume(volume); }));
        co_await WaitUntil([&fadeIn] { return !fadeIn.IsRunning(); });
    }
    SetBgmVolume(1);
}

void PlaySceneManager::GrantFreeGatchaIfDue() {
    PlayerStatistics& record = Record();
    if (record._isFreeGatcha || !(record._dailyFreeGatchaTime < DateTime::Now())) return;
    record._isFreeGatcha = true;
    Screens().OnFreeGatchaGranted();
}

Sequence PlaySceneManager::PendingResultSequence() {
    // The objects of the scene have all woken and started before the result opens.
    co_await NextFrame();
    Screens().ClosePlayScreen();
    Screens().HideSortOffer();
    SetOnOffResultActionObj(true);
    Screens().OpenResult(Record()._pendingResultPopulation);
}

void PlaySceneManager::RegenerateGame() {
    PlayerStatistics& record = Record();
    Screens().OnCoinChanged(record._coin);
    _isInputEnable = true;
    _moveCount = 0;
    // _santaCoolTime is a value of _moveCount, so it has to restart together with the count. A
    // negative value means a gift is still waiting and is kept across games. _santaPercentage is
    // not reset, so a chance raised by failed tries carries over.
    if (_santaCoolTime >= 0) _santaCoolTime = kSantaCoolTimeMoves;
    Screens().RefreshItemButtons();
    PlayBoardController* board = PlayBoardController::_sharedInstance;
    Screens().ShowSkillGauge(record._skillPoint);
    Screens().OnPopulationChanged(board ? board->GetCurrentScore() : 0);
    Screens().OnBestPopulationChanged(record._bestScore);
}

void PlaySceneManager::SlideParkForTab(TabState tabState) {
    if (PlayBoardController* board = PlayBoardController::_sharedInstance) board->BackgroundMoveAnimation(tabState);
}

void PlaySceneManager::RestartGame() {
    SetOnOffResultActionObj(false);
    RegenerateGame();
    RegenerateBoard();
}

// --- Santa pacing -----------------------------------------------------------------------------

bool PlaySceneManager::IsSantaTryDue() const {
    // The test for at least 1 shuts out the -1 of a waiting gift. Once the count reaches the
    // threshold, every further effective move is a try until one succeeds.
    return PlayBoardController::GetSeasonIndex() == 1 && _santaCoolTime >= 1 && _moveCount >= _santaCoolTime;
}

void PlaySceneManager::CountMove() {
    // Counted before the test, so in a new game the 50th effective move is already a try.
    ++_moveCount;
    if (IsSantaTryDue()) TrySantaVisit(Random::Value());
}

void PlaySceneManager::TrySantaVisit(float randomValue) {
    // Example: a first draw of 0.52 fails against 0.5 and raises the chance to 0.55; the same draw
    // on the next move succeeds and puts the chance back to 0.5.
    if (_santaPercentage > randomValue) {
        if (BackgroundManager::_sharedInstance) BackgroundManager::_sharedInstance->PlaySantaAction();
        _santaPercentage = kSantaPercentage;
        // Stops further tries; StartSantaCoolTime sets a new threshold.
        _santaCoolTime = -1;
    } else {
        _santaPercentage += kSantaPercentageStep;
    }
}

// An absolute move count, not a remainder: called at move 73, it allows the next try at move 123.
void PlaySceneManager::StartSantaCoolTime() { _santaCoolTime = _moveCount + kSantaCoolTimeMoves; }

// --- Items and balloons -----------------------------------------------------------------------

bool PlaySceneManager::IsBoardPointer(Vec2 screenPoint) const {
    GameObject* hit = UiEventSystem::Raycast(screenPoint);
    // Nothing of the UI lies under the point, so the board gets it.
    if (!hit) return true;
    if (_touchArea) {
        GameObject* area = _touchArea->GetGameObject();
        if (hit == area || area->IsAncestorOf(hit)) return true;
    }
    // The hit is neither the touch area nor inside it, so it counts as blocking unless its root
    // canvas is drawn in the world, like a label on the board.
    Canvas* canvas = Canvas::FindRootCanvas(hit);
    return canvas && canvas->GetRenderMode() == Canvas::RenderMode::World;
}

GameObject* PlaySceneManager::GetFirstObjectUnder(Vec2 screenPoint) const {
    Camera* camera = Camera::GetMain();
    if (!camera) return nullptr;
    const Vec3 world = camera->ScreenToWorldPoint(screenPoint);
    return Physics2D::OverlapPoint({world.x, world.y});
}

void PlaySceneManager::HandleItemTouch() {
    const Vec2 point = Input::GetPointerPosition();
    // An item tap takes two steps: the press remembers the tile, and the release applies the item
    // if it is over the same tile. Balloons are paid at the press, and only outside item mode.
    if (Input::WasPointerPressed() && IsBoardPointer(point)) {
        GameObject* first = GetFirstObjectUnder(point);
        if (IsItemModeOn()) {
            if (first && !first->CompareTag(kSpeechBubbleTag)) _touchedTile = first->GetComponent<TileController>();
            // The release below requires this mark; ApplyItem clears it once an item has been
            // used.
            _skillModeTouchDown = true;
        } else if (first && first->CompareTag(kSpeechBubbleTag)) {
            if (PeopleController* people = FindPeople(first)) people->RewardImmediate();
        }
    }
    if (Input::WasPointerReleased() && _skillModeTouchDown && IsItemModeOn() && _touchedTile && IsBoardPointer(point)) {
        GameObject* first = GetFirstObjectUnder(point);
        // Sliding to another tile before letting go applies nothing, and the mode stays on for
        // another tap.
        if (first && first == _touchedTile->GetGameObject()) ApplyItem(_touchedTile);
    }
}

void PlaySceneManager::ApplyItem(TileController* tile) {
    PlayBoardController* board = PlayBoardController::_sharedInstance;
    RideController* ride = tile->GetRide();
    if (!board || !ride || ride->GetTier() < 1) return;
    const Vec3 ridePosition = ride->GetGameObject()->GetWorldPosition();
    if (_isEvolveMode) {
        if (ride->GetTier() > Constants::_magicStickMaxTier) return;  // refused; the mode stays on
        PlayBoardController::AddSkillPoint(-static_cast<float>(SkillPointGauge::GetPrice(ItemType::MagicStick)));
        Screens().OnItemApplied();
        _isSwipeStart = false;
        _isEvolveMode = false;
        board->PlusOneTier(ride);
        TesselAudioManager::Cue(SfxType::Magic);
        EffectManager::GetSharedInstance().PlayMagicStickEffect(ridePosition);
        StartSequence(ShowRideTierSequence(ride));
        SaveCurrentRideState();
        SetOffMode();
        _skillModeTouchDown = false;
        ReportItemUse(ItemType::MagicStick);
    } else if (_isDestroyMode) {
        _isInputEnable = false;
        board->SetHammeredRide(ride);
        PlayBoardController::AddSkillPoint(-static_cast<float>(SkillPointGauge::GetPrice(ItemType::Hammer)));
        Screens().OnItemApplied();
        ride->SetOnOffTierText(false);
        _isDestroyMode = false;
        _isSwipeStart = false;
        SetOffMode();
        EffectManager::GetSharedInstance().PlayHammerEffect(ridePosition);
        _skillModeTouchDown = false;
        StartSequence(HammerSequence(ride));
        ReportItemUse(ItemType::Hammer);
        Screens().RefreshItemButtons();  // the other items see the board without the hammered ride
    }
}

Sequence PlaySceneManager::ShowRideTierSequence(RideController* ride) {
    co_await Wait(kItemDelay);
    ride->ApplyTier();
}

Sequence PlaySceneManager::HammerSequence(RideController* ride) {
    // The piece may be laid out elsewhere by the time the hammer falls (an undo in the wait):
    // it is destroyed only if it still stands where it was tapped.
    TileController* tile = ride->GetTile();
    const int tier = ride->GetTier();
    co_await Wait(kItemDelay);
    TesselAudioManager::Cue(SfxType::Hammer);
    if (ride->GetTile() == tile && ride->GetTier() == tier) DestroyRide(ride);
    if (PlayBoardController* board = PlayBoardController::_sharedInstance) board->SetHammeredRide(nullptr);
    SaveCurrentRideState();
    _isInputEnable = true;
    Screens().RefreshItemButtons();
}

// --- Keyboard and back key --------------------------------------------------------------------

bool PlaySceneManager::WasKeyReleased(Key key) {
    const auto index =
        static_cast<size_t>(std::find(kDeveloperKeys.begin(), kDeveloperKeys.end(), key) - kDeveloperKeys.begin());
    const bool isHeld = Input::IsKeyHeld(key);
    // A press and release within one frame counts as a release too.
    std::array<bool, 4>& heldList = _developerKeyHeldList;
    const bool isReleased = !isHeld && (heldList[index] || Input::WasKeyPressed(key));
    heldList[index] = isHeld;
    return isReleased;
}

void PlaySceneManager::HandleKeyboard() {
    if (_isInputEnable && !IsItemModeOn()) {
        Direction dir = Direction::None;
        if (Input::WasKeyPressed(Key::Up)) dir = Direction::Upper;
        else if (Input::WasKeyPressed(Key::Down)) dir = Direction::Lower;
        else if (Input::WasKeyPressed(Key::Left)) dir = Direction::Left;
        else if (Input::WasKeyPressed(Key::Right)) dir = Direction::Right;
        // The first-play tutorial takes the arrow keys itself: a turn of the game under it would
        // save the tutorial's board as the player's game.
        if (dir != Direction::None && !Screens().IsFirstPlayTutorialOnScreen()) ProcessSwipe(dir);
    }
    if (!DeveloperMode::IsOn()) return;
    // Developer keys: they hand out items and coins, so a player's build never reads them.
    if (WasKeyReleased(Key::E)) SetOnOffEvolveMode(true);
    if (WasKeyReleased(Key::O)) {
        GameOverRule::Reset(Record());
        Screens().ClosePlayScreen();
        Screens().OpenResult(kDeveloperResultPopulation);
    }
    if (WasKeyReleased(Key::M)) {
        Record()._coin = RecordCounter::Add(Record()._coin, kDeveloperCoins);
        Screens().OnCoinChanged(Record()._coin);
    }
    if (WasKeyReleased(Key::N) && BackgroundManager::_sharedInstance)
        BackgroundManager::_sharedInstance->PlaySantaAction();
}

void PlaySceneManager::Update() {
    // Runs before the keyboard, so a hammer applied in this frame has already closed input when
    // the arrow keys are read.
    HandleItemTouch();
    HandleKeyboard();
}

void PlaySceneManager::QuitBackButtonEvent() {
    Screens().OpenQuitConfirmation([this] {
        SavePrevTileData();
        Engine::GetSharedInstance().RequestQuit();
    });
}

// --- Outside services -------------------------------------------------------------------------

void PlaySceneManager::SendAppEvent(const std::string& name, const std::string& field, const std::string& appEventText,
                                    const nlohmann::ordered_json& analyticsValue) {
    // The app-event log takes numbers as numbers and true/false as texts.
    AppEventValue value = appEventText;
    // Example: tier 7 arrives as the text "7" and the integer 7 and is logged as the number 7. The
    // ad_sort flag arrives as "true" and 1, so the app-event log gets the text while the analytics
    // client below gets the 1.
    if (analyticsValue.is_number_integer() && appEventText != "true" && appEventText != "false")
        value = static_cast<int64_t>(analyticsValue.get<int64_t>());
    PlatformServices::GetAppEventLog().LogAppEvent(name, {{field, value}});
    nlohmann::ordered_json data;
    data[field] = analyticsValue;
    Statlark::GetSharedInstance().Set(name, std::move(data));
}

void PlaySceneManager::ReportItemUse(ItemType itemType) {
    const ItemInfo& item = GetItemInfo(itemType);
    // Sent before the sign-in check, so the use is recorded for players who are not signed in as
    // well; only the achievement depends on signing in.
    SendAppEvent("skill", "skill_use", item._skillUseName, item._skillUseName);
    IGameServices& gameServices = PlatformServices::GetGameServices();
    if (!gameServices.IsAuthenticated()) return;
    gameServices.ReportProgress(Settings::GetString(item._achievementKey, item._achievementId), 100);
}

void PlaySceneManager::SetBgmVolume(float volume) {
    if (TesselAudioManager::_sharedInstance) TesselAudioManager::_sharedInstance->SetBgmVolume(volume);
}

// --- Board operations -------------------------------------------------------------------------

void PlaySceneManager::SetOnOffResultActionObj(bool isOn) {
    // This and the board operations below look the board up at every call instead of keeping a
    // pointer, so a sequence resuming after a wait does not use a board that has been replaced;
    // without a board they do nothing.
    if (PlayBoardController* board = PlayBoardController::_sharedInstance) board->SetOnOffResultActionObj(isOn);
}

void PlaySceneManager::Respawn(int tier) {
    if (PlayBoardController* board = PlayBoardController::_sharedInstance) board->Respawn(tier);
}

void PlaySceneManager::RegenerateBoard() {
    if (PlayBoardController* board = PlayBoardController::_sharedInstance) board->RegenerateBoard();
}

void PlaySceneManager::SaveCurrentRideState() {
    if (PlayBoardController* board = PlayBoardController::_sharedInstance) board->SaveCurrentRideState();
}

void PlaySceneManager::SetOffMode() {
    if (PlayBoardController* board = PlayBoardController::_sharedInstance) board->SetOffMode();
}

void PlaySceneManager::DestroyRide(RideController* ride) {
    if (PlayBoardController* board = PlayBoardController::_sharedInstance) board->DestroyRide(ride);
}

void PlaySceneManager::SetResultPeople() {
    if (PlayBoardController* board = PlayBoardController::_sharedInstance) board->SetResultPeople();
}

void PlaySceneManager::SavePrevTileData() {
    if (PlayBoardController* board = PlayBoardController::_sharedInstance) board->SavePrevTileData();
}
