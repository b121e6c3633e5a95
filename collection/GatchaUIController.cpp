#include "collection/GatchaUIController.h"

#include <algorithm>
#include <string>

#include "board/EffectManager.h"
#include "board/PlayBoardController.h"
#include "board/RandomSource.h"
#include "catalogue/RideManager.h"
#include "collection/GatchaPayment.h"
#include "collection/GatchaRule.h"
#include "collection/MaxLevelRewardPopupUIController.h"
#include "collection/RideInfoUIController.h"
#include "data/GameDataManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/ScopedTween.h"
#include "engine/core/Tween.h"
#include "engine/io/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/util/DateTime.h"
#include "engine/util/Log.h"
#include "gameui/AndroidBackButtonManager.h"
#include "gameui/HudListener.h"
#include "gameui/SpriteChangeController.h"
#include "platform/PlatformServices.h"
#include "services/LocalizationManager.h"
#include "services/TesselAudioManager.h"

QUILLBY_REGISTER_COMPONENT(GatchaUIController)

namespace {
constexpr const char* kNewRideSetting = "AchievementNewRide";
constexpr float kStatsFadeSpeed = 4.0f;  // alpha per second of the stats panel's fade-in (a quarter second)
constexpr float kStarPopSeconds = 0.15f;
constexpr float kLevelUpPopSeconds = 0.2f;
constexpr float kSlotEmptyInterval = 0.1f;

PlayerStatistics& Record() { return GameDataManager::GetSharedInstance()._playerStat; }

void StopSfx(SfxType type) {
    if (TesselAudioManager* audio = TesselAudioManager::_sharedInstance) audio->StopSfx(type);
}

void SetOnOff(GameObject* object, bool isOn) {
    if (object) object->SetActive(isOn);
}

// A pop-in still under way would undo the scale: it ends first.
void SetScale(GameObject* object, float scale) {
    if (!object) return;
    Tween::KillAll(object);
    object->SetLocalScale({scale, scale, 1});
}

GameObject* ObjectOf(Component* component) { return component ? component->GetGameObject() : nullptr; }

void ReportNewRideAchievement() {
    IGameServices& gameServices = PlatformServices::GetGameServices();
    if (PlatformServices::GetDeviceInfo().GetPlatform() == PlatformKind::Android && gameServices.IsAuthenticated())
        gameServices.ReportProgress(Settings::GetString(kNewRideSetting, "achievement_new_ride"), 100, {});
}
}  // namespace

void GatchaUIController::Awake() {
    ClaimSharedInstance();
    GameObject* self = GetGameObject();
    _titleText = self->RequireComponent<Text>("TitleText");
    _blackAlphaImage = self->RequireObject("Image_BlackAlpha");
    _tapText = self->RequireObject("TapText");
    _coinText = self->RequireComponent<Text>("Gold/Text");
    _box->Bind(self);
    _gatchButton = self->RequireComponent<Button>("GatchaButton");
    _notEnoughCoinButton = self->RequireComponent<Button>("NotEnoughCoinImage");
    _stats->Bind(self);
    _applyButton = self->RequireComponent<Button>("ApplyButton");
    _applyButtonText = self->RequireComponent<Text>("ApplyButton/Text");
    _slots->Bind(self);

    Button::Bind(_gatchButton, "GatchaButton", [this] {
        TesselAudioManager::Cue(SfxType::UI_Button);
        GatchaStart();
    });
    Button::Bind(_box->GetButton(), "BoxButton", [this] { OpenBox(); });
    Button::Bind(_notEnoughCoinButton, "NotEnoughCoinImage", [] { TesselAudioManager::Cue(SfxType::CoinZero); });
    Button::Bind(_applyButton, "ApplyButton", [this] { ApplySkin(); });
}

void GatchaUIController::Start() {
    _draw = GatchaDraw{};
    RefreshUIState();
}

void GatchaUIController::OnDestroy() {
    if (_isDrawing) RemoveBackButtonHandler();
    ReleaseSharedInstance();
}

void GatchaUIController::OnSequenceFailed() {
    if (!_isDrawing) return;
    _isDrawing = false;
    HudListener::GetSharedInstance().SetTabIsEnabled(true);
    RemoveBackButtonHandler();
    RefreshUIState();
}

RandomSource& GatchaUIController::Random() const {
    return _random ? *_random.Get() : RandomSource::GetSharedInstance();
}

bool GatchaUIController::IsBoxTappable() const {
    const Button* button = _box->GetButton();
    return _isBoxTappable && button && button->IsInteractable();
}

// --- Idle screen ------------------------------------------------------------------------------

void GatchaUIController::RefreshUIState() {
    if (_isDrawing) {
        Log::Info("GATCHA: a draw is under way; the screen is not reset before it ends");
        return;
    }
    StopAllSequences();
    _boxSoundHandle = SequenceHandle{};
    const PlayerStatistics& record = Record();
    ShowCoin(record._coin);
    SetOnOff(ObjectOf(_titleText), true);
    _stats->Hide();
    _isBoxTappable = false;
    _box->ShowIdle();

    switch (GatchaPayment::GetOffer(record)) {
        case GatchaPayment::Offer::Free:
            SetGatchaButtonState(GatchaState::Free);
            OfferButton(true, kUpperButtonPos, false);
            break;
        case GatchaPayment::Offer::Paid:
            SetGatchaButtonState(GatchaState::Normal);
            OfferButton(true, kUpperButtonPos, false);
            break;
        case GatchaPayment::Offer::NotEnoughCoins: OfferButton(false, kUpperButtonPos, false); break;
    }
    SetScale(ObjectOf(_applyButton), 0);
    SetOnOff(_blackAlphaImage, false);
    SetOnOff(_tapText, false);
    _slots->Show(record._cumulativeGatchaCount);
}

void GatchaUIController::SetGatchaButtonState(GatchaState state) {
    if (state != GatchaState::Normal && state != GatchaState::OneMore && state != GatchaState::Free) return;
    GameObject* button = ObjectOf(_gatchButton);
    if (!button) return;
    const char* faces[] = {"Normal", "OneMore", "Free"};
    for (int k = 0; k < 3; ++k)
        if (GameObject* face = button->Find(faces[k])) face->SetActive(k == static_cast<int>(state));
}

void GatchaUIController::OfferButton(bool isDrawButton, Vec2 pos, bool isPop) {
    GameObject* offered = ObjectOf(isDrawButton ? _gatchButton.Get() : _notEnoughCoinButton.Get());
    GameObject* other = ObjectOf(isDrawButton ? _notEnoughCoinButton.Get() : _gatchButton.Get());
    SetScale(other, 0);
    if (!offered) return;
    if (auto* rect = offered->GetComponent<RectTransform>()) rect->SetAnchoredPosition(pos);
    if (isPop) {
        SetScale(offered, 0);
        PopIn(offered, kPopSeconds);
    } else {
        SetScale(offered, 1);
    }
}

void GatchaUIController::ProcessFocusOut() { _box->PlayTruckIdle(); }

// --- The draw ---------------------------------------------------------------------------------

void GatchaUIController::GatchaStart() {
    PlayerStatistics& record = Record();
    if (_isDrawing) {
        Log::Info("GATCHA: a draw is already under way; the second start is ignored");
        return;
    }
    if (!GatchaPayment::Pay(record, DateTime::Now())) {
        Log::Info("GATCHA: a paid draw needs " + std::to_string(GatchaRule::kPrice) + " coins, " +
                  std::to_string(record._coin) + " are held; nothing is drawn");
        return;
    }
    TesselAudioManager::Cue(SfxType::EnginePickup);
    HudListener& hud = HudListener::GetSharedInstance();

    if (_draw->_tier != -1) RefreshUIState();
    // The box: the special one for the guaranteed draw.
    const bool isSpecial = GatchaRule::IsCumulativeGatcha(record._cumulativeGatchaCount);
    GameDataManager& data = GameDataManager::GetSharedInstance();
    _draw = GatchaDraw::Keep(data, RideManager::GetSharedInstance(), Random());
    data.SaveData(true);
    const int32_t shownCoin = record._coin - _draw->_maxLevelReward;
    ShowCoin(shownCoin);
    hud.SetCoinText(shownCoin);
    if (!GatchaPayment::IsFree(record))
        hud.SetGatchaTabButtonState(GatchaPayment::GetOfferAfterDraw(shownCoin) == GatchaPayment::Offer::Paid
                                        ? GatchaTabButtonNotiState::Gatcha
                                        : GatchaTabButtonNotiState::None);
    _isDrawing = true;
    SetScale(ObjectOf(_gatchButton), 0);
    SetScale(ObjectOf(_notEnoughCoinButton), 0);

    _box->Arrive(isSpecial);
    StartSequence(BoxSequence());

    hud.SetTabIsEnabled(false);
    AndroidBackButtonManager::GetSharedInstance().SetBackButtonEvent(
        {this, kBackButtonEvent, [this] { BackButtonEvent(); }});
}

void GatchaUIController::BackButtonEvent() {
    // The key press took the handler off; while the draw runs it goes back on top.
    if (_isDrawing)
        AndroidBackButtonManager::GetSharedInstance().SetBackButtonEvent(
            {this, kBackButtonEvent, [this] { BackButtonEvent(); }});
}

void GatchaUIController::RemoveBackButtonHandler() {
    if (AndroidBackButtonManager* backButton = AndroidBackButtonManager::_sharedInstance)
        backButton->RemoveBackButtonEvent({this, kBackButtonEvent, {}});
}

Sequence GatchaUIController::BoxSequence() {
    co_await Wait(kBoxReadyDelay);
    StopSfx(SfxType::Engine_Loop);
    _box->Shake();
    _boxSoundHandle = StartSequence(BoxSoundLoop());
    _isBoxTappable = true;
    SetOnOff(_tapText, true);
}

Sequence GatchaUIController::BoxSoundLoop() {
    while (true) {
        TesselAudioManager::Cue(SfxType::EngineBox);
        co_await Wait(kBoxSoundInterval);
    }
}

void GatchaUIController::OpenBox() {
    if (!_isDrawing || !_isBoxTappable) return;
    TesselAudioManager::Cue(SfxType::Engine_Runout);
    _isBoxTappable = false;
    _box->SetTappable(false);
    SetOnOff(_blackAlphaImage, true);
    SetOnOff(ObjectOf(_titleText), false);
    SetOnOff(_tapText, false);

    const GatchaDraw& draw = _draw;
    if (_boxSoundHandle.Get().IsValid()) StopSequence(_boxSoundHandle);
    _boxSoundHandle = SequenceHandle{};
    if (draw._isCumulativeGatcha) StartSequence(CumulativeEmptying());
    _box->Open(draw._isCumulativeGatcha, draw._tier, draw._skinIndex);
    StartSequence(OpenSequence(draw.IsNewSkin(), draw._levelBefore, draw._countBefore));
}

Sequence GatchaUIController::CumulativeEmptying() {
    _slots->ShowEmptying();
    for (int k = kSlotCount - 1; k >= 0; --k) {
        _slots->SetSlot(k, false);
        co_await Wait(kSlotEmptyInterval);
    }
}

void GatchaUIController::RevealCopy() {
    if (_draw->IsNewSkin()) HudListener::GetSharedInstance().SetRideInfoButtonUI();
    if (RideInfoUIController* rideInfo = RideInfoUIController::_sharedInstance)
        rideInfo->GatchaNewNotiRefresh(_draw->_tier);
}

Sequence GatchaUIController::OpenSequence(bool isNewSkin, int levelBefore, int countBefore) {
    co_await Wait(kOpenDelay);
    const RideManager& rides = RideManager::GetSharedInstance();
    GameDataManager& data = GameDataManager::GetSharedInstance();
    GatchaStatsView& stats = _stats;
    const int tier = _draw->_tier;
    const int skin = _draw->_skinIndex;
    const bool isCumulativeGatcha = _draw->_isCumulativeGatcha;
    RevealCopy();
    const bool isLevelUp = _draw->_isLevelUp;
    const int maxLevel = rides.GetSkinMaxLevel();
    const int shownLevel = std::max(1, levelBefore);
    const int required =
        shownLevel >= maxLevel ? kMaxLevelRequiredCount : rides.GetRequiredSkinCount(tier, skin, shownLevel);
    const RarityType rarity = rides.GetRideSkinRarity(tier, skin);

    // Result sentence, marks, stars, rarity and the burst pictures.
    stats.ShowResultSentence(tier, skin);
    stats.ShowNewMark(isNewSkin);
    stats.ShowRarity(rarity);
    _box->SetBurstRarity(rarity);
    stats.ShowStats(tier, skin, shownLevel);
    const bool isBelowMax = shownLevel < maxLevel;
    if (isBelowMax) {
        stats.ShowFull(false);
        stats.ShowGauge(countBefore, required);
        TesselAudioManager::Cue(SfxType::EngineOpenUp);
    } else {
        stats.ShowFull(true);
        TesselAudioManager::Cue(SfxType::EngineOpen);
    }
    if (!isCumulativeGatcha) {
        if (EffectManager* effects = EffectManager::_sharedInstance)
            if (GameObject* target = _slots->GetSlotFilledBy(data._playerStat._cumulativeGatchaCount))
                effects->PlayCumulativeEffect(_box->GetButtonObject(), target);  // to the slot's place on the canvas
    }
    StartSequence(FadeInStats());
    co_await Wait(kStatsDelay);

    // The counter and the gauge.
    if (!isCumulativeGatcha) _slots->Show(data._playerStat._cumulativeGatchaCount);
    if (isBelowMax) {
        const float from = GatchaStatsView::GaugeWidth(countBefore, required);
        const float to = GatchaStatsView::GaugeWidth(countBefore + 1, required);
        ScopedTween gauge(Tween::Value(GetGameObject(), from, to, kGaugeSeconds,
                                       [this](float width) { _stats->SetGaugeWidth(width); }));
        co_await WaitUntil([&gauge] { return !gauge.IsRunning(); });
    } else {
        co_await Wait(kGaugeSeconds);
    }

    if (!isLevelUp) {
        if (isBelowMax) stats.ShowGauge(countBefore + 1, required);
        else stats.ShowFull(true);
        co_await Wait(kPayoutDelay);
        if (_draw->_isMaxLevelCopy) PayMaxLevelReward();
        FinishDraw();
        co_return;
    }

    // A level-up: its mark, the gauge anew, the next star, the gains.
    const int newLevel = data.GetSkinLevelIndex(tier, skin);
    stats.PopLevelUp(kLevelUpPopSeconds);
    if (newLevel < maxLevel) {
        stats.SetGaugeWidth(0);
        stats.SetGaugeCount(0, rides.GetRequiredSkinCount(tier, skin, newLevel));
    } else {
        stats.ShowFull(true);
    }
    if (newLevel >= 1 && newLevel <= kStarCount) StartSequence(StarSequence(newLevel - 1));
    stats.ShowLevelUpGains(tier, skin, shownLevel, newLevel);
    co_await Wait(kLevelUpDelay);
    FinishDraw();
}

Sequence GatchaUIController::FadeInStats() {
    GatchaStatsView& stats = _stats;
    if (!stats.HasPanel()) co_return;
    stats.SetAlpha(0);
    ScopedTween fade(
        Tween::Value(GetGameObject(), 0, 1, 1 / kStatsFadeSpeed, [this](float alpha) { _stats->SetAlpha(alpha); }));
    co_await WaitUntil([&fade] { return !fade.IsRunning(); });
}

Sequence GatchaUIController::StarSequence(int index) {
    SpriteChangeController* star = _stats->GetStar(index);
    if (!star) co_return;
    GameObject* object = star->GetGameObject();
    Tween::Scale(object, {2, 2, 2}, kStarPopSeconds, "easeOutBack");
    star->SetSprite(1, false);
    co_await Wait(kStarPopSeconds);
    Tween::Scale(object, {1, 1, 1}, kStarPopSeconds, "easeOutBack");
}

void GatchaUIController::PayMaxLevelReward() {
    // The coins were kept in the record with the draw; here they are shown.
    const int32_t coin = _draw->_maxLevelReward;
    _draw->_maxLevelReward = 0;
    const PlayerStatistics& record = Record();
    ShowCoin(record._coin);
    HudListener::GetSharedInstance().SetCoinText(record._coin);
    if (MaxLevelRewardPopupUIController* popup = MaxLevelRewardPopupUIController::_sharedInstance)
        popup->SetOnUI(_draw->_tier, _draw->_skinIndex, coin);
    else Log::Error("GATCHA: " + std::to_string(coin) + " coins paid for a maximum-level copy, and no popup to say so");
}

void GatchaUIController::FinishDraw() {
    const PlayerStatistics& record = Record();
    if (GatchaPayment::GetOfferAfterDraw(record._coin) == GatchaPayment::Offer::Paid) {
        SetGatchaButtonState(GatchaState::OneMore);
        OfferButton(true, kLowerButtonPos, true);
    } else {
        OfferButton(false, kLowerButtonPos, true);
    }
    const bool isInUse = GameDataManager::GetSharedInstance().GetSelectedSkinIndex(_draw->_tier) == _draw->_skinIndex;
    SetApplyButton(!isInUse, isInUse ? "Gacha_Use03" : "Gacha_Use01");
    SetScale(ObjectOf(_applyButton), 0);
    PopIn(ObjectOf(_applyButton), kPopSeconds);
    ReportNewRideAchievement();
    _isDrawing = false;
    HudListener::GetSharedInstance().SetTabIsEnabled(true);
    RemoveBackButtonHandler();
}

void GatchaUIController::ApplySkin() {
    const int tier = _draw->_tier;
    const int skin = _draw->_skinIndex;
    if (_isDrawing || tier < 1 || skin < 0) return;
    TesselAudioManager::Cue(SfxType::UI_Button);
    GameDataManager::GetSharedInstance().SetSelectedSkinIndex(tier, skin);
    if (PlayBoardController* board = PlayBoardController::_sharedInstance) board->SetRideSkinState(tier, skin);
    if (RideInfoUIController* rideInfo = RideInfoUIController::_sharedInstance) rideInfo->GatchaNewNotiRefresh(tier);
    SetApplyButton(false, "Gacha_Use02");
}

// --- Labels and objects -----------------------------------------------------------------------

void GatchaUIController::ShowCoin(int32_t coin) {
    if (_coinText) _coinText->SetText(std::to_string(coin));
}

void GatchaUIController::PopIn(GameObject* object, float seconds) {
    if (!object) return;
    Tween::Scale(object, {1, 1, 1}, seconds, "easeOutBack");
}

void GatchaUIController::SetApplyButton(bool isInteractable, const std::string& textId) {
    if (_applyButton) _applyButton->SetInteractable(isInteractable);
    LocalizationManager::GetSharedInstance().SetLabelLocalization(textId, _applyButtonText);
}
