#include "collection/GatchaUIController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "board/EffectManager.h"
#include "board/PlayBoardController.h"
#include "board/RandomSource.h"
#include "catalogue/RideManager.h"
#include "collection/GatchaRule.h"
#include "collection/MaxLevelRewardPopupUIController.h"
#include "collection/RideInfoUIController.h"
#include "data/GameDataManager.h"
#include "engine/core/AnimationPlayer.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Tween.h"
#include "engine/io/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/util/DateTime.h"
#include "engine/util/Log.h"
#include "platform/PlatformServices.h"
#include "gameui/AndroidBackButtonManager.h"
#include "playscreen/PlaySceneUIController.h"
#include "gameui/SpriteChangeController.h"
#include "services/LocalizationManager.h"
#include "services/TesselAudioManager.h"
#include "data/RecordCounter.h"

QUILLBY_REGISTER_COMPONENT(GatchaUIController)

namespace {
constexpr const char* kNewRideSetting = "AchievementNewRide";
constexpr const char* kTruckIdle = "TruckIdle";
constexpr const char* kTruckGatcha = "Gatcha";
constexpr const char* kBoxShake = "Box_Shake";
constexpr const char* kBoxOpen = "Box_Open";
constexpr const char* kBoxEffectOpen = "BoxEffect_Open";
constexpr const char* kBoxPath = "Direction_lift/Set/Box/";
constexpr const char* kStatsPath = "RideStats/";
constexpr float kStatsFadeSpeed = 4.0f;  // alpha per second of the stats panel's fade-in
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

void SetText(Text* label, const std::string& text) {
    if (label) label->SetText(text);
}

// A number with at most two decimals and no trailing zeros: 2.5, 12, 0.35.
std::string FormatNumber(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    std::string text = buffer;
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text == "-0" ? "0" : text;
}

// The fee as a percentage with two decimals: fraction x 10000 rounded (halves to even) / 100.
double FeePercent(float fee) { return std::nearbyint(static_cast<double>(fee) * 10000.0) / 100.0; }
double RoundHundredths(double value) { return std::nearbyint(value * 100.0) / 100.0; }

void ReportNewRideAchievement() {
    IGameServices& gameServices = PlatformServices::GetGameServices();
    if (PlatformServices::GetDeviceInfo().GetPlatform() == PlatformKind::Android && gameServices.IsAuthenticated())
        gameServices.ReportProgress(Settings::GetString(kNewRideSetting, "achievement_new_ride"), 100, {});
}
}  // namespace

void GatchaUIController::Awake() {
    ClaimSharedInstance();
    GameObject* self = GetGameObject();
    const std::string box = kBoxPath;
    const std::string stats = kStatsPath;
    _titleText = self->RequireComponent<Text>("TitleText");
    _blackAlphaImage = self->RequireObject("Image_BlackAlpha");
    _tapText = self->RequireObject("TapText");
    _coinText = self->RequireComponent<Text>("Gold/Text");
    _gatchaAniObj = self->RequireComponent<AnimationPlayer>("Direction_lift");
    _boxAniObj = self->RequireComponent<AnimationPlayer>("Direction_lift/Set/Box");
    _boxButton = self->RequireComponent<Button>(box + "BoxButton");
    _commonBox = self->RequireComponent<AnimationPlayer>(box + "CommonBox");
    _specialBox = self->RequireComponent<AnimationPlayer>(box + "SpecialBox");
    _rideImage = self->RequireComponent<Image>(box + "Image_Ride");
    const char* effectPaths[] = {"FX_Background/Image_Line_1", "FX_Background/Image_Line_2",
                                 "FX_Background/Image_Hexa_Outter"};
    for (size_t k = 0; k < 3; ++k)
        _effectSprite.Get()[k] = self->RequireComponent<SpriteChangeController>(box + effectPaths[k]);
    _gatchButton = self->RequireComponent<Button>("GatchaButton");
    _notEnoughCoinButton = self->RequireComponent<Button>("NotEnoughCoinImage");
    _rideInfoAnchor = self->RequireComponent<CanvasGroup>("RideStats");
    for (int k = 0; k < kStarCount; ++k)
        _starImage.Get()[static_cast<size_t>(k)] =
            self->RequireComponent<SpriteChangeController>(stats + "Set/Image_Star" + std::to_string(k));
    _coinPercentageText = self->RequireComponent<Text>(stats + "CoinText");
    _skillPointText = self->RequireComponent<Text>(stats + "SkillText");
    _coinPlusText = self->RequireComponent<Text>(stats + "CoinPlus");
    _skillPlusText = self->RequireComponent<Text>(stats + "SkillPlus");
    _gaugeImage = self->RequireComponent<RectTransform>(stats + "Set/Gauge/Image_Bar");
    _currentCountText = self->RequireComponent<Text>(stats + "Set/Gauge/CurrentCountText");
    _gatchaScriptText = self->RequireComponent<Text>(stats + "Text_RideInfo");
    _maxUIObj = self->RequireObject(stats + "Set/Gauge/MaxGauge");
    _applyButton = self->RequireComponent<Button>("ApplyButton");
    _applyButtonText = self->RequireComponent<Text>("ApplyButton/Text");
    for (int k = 0; k < kRarityTypeCount; ++k)
        _rarityObj.Get()[static_cast<size_t>(k)] = self->RequireObject("RideStats/RIDES_Rarity/Rarity" + std::to_string(k));
    _newImage = self->RequireObject(stats + "Image_New");
    _levelUpImage = self->RequireObject(stats + "Image_LevelUP");
    for (int k = 0; k < kSlotCount; ++k)
        _cumulativeGatchaCountImage.Get()[static_cast<size_t>(k)] =
            self->RequireObject("DefiniteReward/Set/Full/" + std::to_string(k + 1));
    _cumulativeCount = self->RequireComponent<Text>("DefiniteReward/Set/SpecialBox/Text_Count");

    if (_gatchButton) _gatchButton->AddListener([this] {
        TesselAudioManager::Cue(SfxType::UI_Button);
        GatchaStart();
    });
    if (_boxButton) _boxButton->AddListener([this] { OpenBox(); });
    if (_notEnoughCoinButton) _notEnoughCoinButton->AddListener([] { TesselAudioManager::Cue(SfxType::CoinZero); });
    if (_applyButton) _applyButton->AddListener([this] { ApplySkin(); });
}

void GatchaUIController::Start() {
    _tier = -1;
    _skinIndex = -1;
    RefreshUIState();
}

void GatchaUIController::OnDestroy() {
    if (_isDrawing) RemoveBackButtonHandler();
    ReleaseSharedInstance();
}

RandomSource& GatchaUIController::Random() const { return _random ? *_random.Get() : RandomSource::GetShared(); }

bool GatchaUIController::IsBoxTappable() const { return _isBoxTappable && _boxButton && _boxButton->IsInteractable(); }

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
    for (GameObject* badge : _rarityObj.Get()) SetOnOff(badge, false);
    SetOnOff(_levelUpImage, false);
    SetOnOff(_newImage, false);
    if (_gatchaAniObj) _gatchaAniObj->Play(kTruckIdle);
    _isBoxTappable = false;
    if (_boxButton) _boxButton->SetInteractable(false);
    SetOnOff(ObjectOf(_boxAniObj), false);
    SetOnOff(ObjectOf(_rideInfoAnchor), false);
    if (_rideInfoAnchor) _rideInfoAnchor->SetAlpha(0);

    if (record._isFreeGatcha) {
        SetGatchaButtonState(GatchaState::Free);
        OfferButton(true, kUpperButtonPos, false);
    } else if (!GatchaRule::CanPay(record._coin)) {
        OfferButton(false, kUpperButtonPos, false);
    } else {
        SetGatchaButtonState(GatchaState::Normal);
        OfferButton(true, kUpperButtonPos, false);
    }
    SetOnOff(ObjectOf(_coinPlusText), false);
    SetOnOff(ObjectOf(_skillPlusText), false);
    SetOnOff(_maxUIObj, false);
    SetScale(ObjectOf(_applyButton), 0);
    SetOnOff(_blackAlphaImage, false);
    SetOnOff(_tapText, false);
    ShowCumulativeCount(record._cumulativeGatchaCount);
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

void GatchaUIController::ProcessFocusOut() {
    if (_gatchaAniObj) _gatchaAniObj->Play(kTruckIdle);
}

// --- The draw ---------------------------------------------------------------------------------

void GatchaUIController::GatchaStart() {
    PlayerStatistics& record = Record();
    if (_isDrawing) {
        Log::Info("GATCHA: a draw is already under way; the second start is ignored");
        return;
    }
    if (!record._isFreeGatcha && !GatchaRule::CanPay(record._coin)) {
        Log::Info("GATCHA: a paid draw needs " + std::to_string(GatchaRule::kPrice) + " coins, " +
                  std::to_string(record._coin) + " are held; nothing is drawn");
        return;
    }
    TesselAudioManager::Cue(SfxType::EnginePickup);
    PlaySceneUIController* hud = PlaySceneUIController::_sharedInstance;
    if (record._isFreeGatcha) {
        record._isFreeGatcha = false;
        record._dailyFreeGatchaTime = DateTime::Now().AddHours(GatchaRule::kFreeGatchaHours);
    } else {
        record._coin = RecordCounter::Add(record._coin, -GatchaRule::kPrice);
    }
    record._gatchaCount = RecordCounter::Add(record._gatchaCount, 1);
    record._isGatchTutorial = true;

    if (_tier != -1) RefreshUIState();
    // The box: the special one for the guaranteed draw.
    const bool isSpecial = GatchaRule::IsCumulativeGatcha(record._cumulativeGatchaCount);
    KeepDraw();
    GameDataManager::GetSharedInstance().SaveData(true);
    const int32_t shownCoin = record._coin - _maxLevelReward;
    ShowCoin(shownCoin);
    if (hud) {
        hud->SetCoinText(shownCoin);
        if (!record._isFreeGatcha)
            hud->SetGatchaTabButtonState(GatchaRule::CanPay(shownCoin) ? GatchaTabButtonNotiState::Gatcha
                                                                       : GatchaTabButtonNotiState::None);
    }
    _isDrawing = true;
    SetScale(ObjectOf(_gatchButton), 0);
    SetScale(ObjectOf(_notEnoughCoinButton), 0);

    SetOnOff(ObjectOf(_boxAniObj), true);
    if (_gatchaAniObj) _gatchaAniObj->Play(kTruckGatcha);
    if (_boxAniObj) _boxAniObj->Stop();
    SetOnOff(ObjectOf(_rideImage), false);
    if (SpriteChangeController* burst = _effectSprite.Get()[0]) SetOnOff(burst->GetGameObject()->GetParent(), false);
    // Both looks back to their closed, upright pose until the shake starts.
    for (AnimationPlayer* boxLook : {_commonBox.Get(), _specialBox.Get()}) {
        if (!boxLook) continue;
        boxLook->Play(kBoxShake);
        boxLook->Stop();
    }
    SetOnOff(ObjectOf(_specialBox), isSpecial);
    SetOnOff(ObjectOf(_commonBox), !isSpecial);
    StartSequence(BoxSequence());

    if (hud) hud->SetTabIsEnabled(false);
    AndroidBackButtonManager::GetSharedInstance().SetBackButtonEvent({this, kBackButtonEvent, [this] { BackButtonEvent(); }});
}

void GatchaUIController::BackButtonEvent() {
    // The key press took the handler off; while the draw runs it goes back on top.
    if (_isDrawing) AndroidBackButtonManager::GetSharedInstance().SetBackButtonEvent({this, kBackButtonEvent, [this] { BackButtonEvent(); }});
}

void GatchaUIController::RemoveBackButtonHandler() {
    if (AndroidBackButtonManager* backButton = AndroidBackButtonManager::_sharedInstance)
        backButton->RemoveBackButtonEvent({this, kBackButtonEvent, {}});
}

Sequence GatchaUIController::BoxSequence() {
    co_await Wait(kBoxReadyDelay);
    StopSfx(SfxType::Engine_Loop);
    for (AnimationPlayer* boxLook : {_commonBox.Get(), _specialBox.Get()})
        if (boxLook) boxLook->Play(kBoxShake);
    _boxSoundHandle = StartSequence(BoxSoundLoop());
    _isBoxTappable = true;
    if (_boxButton) _boxButton->SetInteractable(true);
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
    if (_boxButton) _boxButton->SetInteractable(false);
    SetOnOff(_blackAlphaImage, true);
    SetOnOff(ObjectOf(_titleText), false);
    SetOnOff(_tapText, false);

    const RideManager& rides = RideManager::GetSharedInstance();
    const int levelBefore = _levelBefore;
    const int countBefore = _countBefore;

    if (_boxSoundHandle.Get().IsValid()) StopSequence(_boxSoundHandle);
    _boxSoundHandle = SequenceHandle{};
    if (_boxAniObj) _boxAniObj->Play(kBoxEffectOpen);
    AnimationPlayer* usedBox = _isCumulativeGatcha ? _specialBox.Get() : _commonBox.Get();
    if (usedBox) usedBox->Play(kBoxOpen);
    if (_isCumulativeGatcha) StartSequence(CumulativeEmptying());
    // The burst takes the rarity's colours as it opens (and again with the stats below).
    const int rarity = static_cast<int>(rides.GetRideSkinRarity(_tier, _skinIndex));
    for (SpriteChangeController* burst : _effectSprite.Get())
        if (burst) burst->SetSprite(rarity, false);
    if (_rideImage) {
        SetOnOff(ObjectOf(_rideImage), true);
        _rideImage->SetSprite(rides.GetRideSprite(_tier, _skinIndex));
        _rideImage->SetNativeSize();
    }
    StartSequence(OpenSequence(levelBefore == 0, levelBefore, countBefore));
}

Sequence GatchaUIController::CumulativeEmptying() {
    SetText(_cumulativeCount, "0 / " + std::to_string(kSlotCount));
    for (int k = kSlotCount - 1; k >= 0; --k) {
        SetOnOff(_cumulativeGatchaCountImage.Get()[static_cast<size_t>(k)], false);
        co_await Wait(kSlotEmptyInterval);
    }
}

void GatchaUIController::KeepDraw() {
    PlayerStatistics& record = Record();
    GameDataManager& data = GameDataManager::GetSharedInstance();
    const RideManager& rides = RideManager::GetSharedInstance();
    const int foundTier = std::clamp(record._foundTier, 1, std::max(1, rides.GetRideCount()));
    const GatchaRule::DrawPlan plan =
        GatchaRule::PlanDraw(foundTier, record._gatchaCount, record._cumulativeGatchaCount, Random());
    _isCumulativeGatcha = plan._isCumulativeGatcha;
    if (plan._isCumulativeGatcha) record._cumulativeGatchaCount = 0;
    _tier = plan._tier;
    std::vector<GatchaRule::SkinState> skinList(static_cast<size_t>(rides.GetSkinCount(_tier)));
    for (size_t k = 0; k < skinList.size(); ++k) {
        const int skin = static_cast<int>(k);
        skinList[k] = {rides.GetRideSkinRarity(_tier, skin), data.GetSkinLevelIndex(_tier, skin)};
    }
    _skinIndex = std::max(0, GatchaRule::GetSkinIndexFromLottery(skinList, plan._isIgnoreOwned, plan._rarityList, Random()));
    const int level = data.GetSkinLevelIndex(_tier, _skinIndex);
    _levelBefore = level;
    _countBefore = level == 0 ? 0 : data.GetCurrentSkinCount(_tier, _skinIndex);
    _isMaxLevelCopy = level >= rides.GetSkinMaxLevel();
    if (level == 0) data.SetIsNewSkin(_tier, _skinIndex, true);
    _isLevelUpDraw = data.AddCurrentSkinCount(_tier, _skinIndex);
    if (!_isCumulativeGatcha)
        record._cumulativeGatchaCount =
            RecordCounter::Add(record._cumulativeGatchaCount, 1, 0, RecordCounter::kMaxCumulativeGatchaCount);
    _maxLevelReward = _isMaxLevelCopy ? GatchaRule::GetMaxLevelReward(rides.GetRideSkinRarity(_tier, _skinIndex)) : 0;
    record._coin = RecordCounter::Add(record._coin, _maxLevelReward);
}

bool GatchaUIController::RevealCopy() {
    if (_levelBefore == 0)
        if (PlaySceneUIController* hud = PlaySceneUIController::_sharedInstance) hud->SetRideInfoButtonUI();
    if (RideInfoUIController* rideInfo = RideInfoUIController::_sharedInstance) rideInfo->GatchaNewNotiRefresh(_tier);
    return _isLevelUpDraw;
}

Sequence GatchaUIController::OpenSequence(bool isNewSkin, int levelBefore, int countBefore) {
    co_await Wait(kOpenDelay);
    const RideManager& rides = RideManager::GetSharedInstance();
    GameDataManager& data = GameDataManager::GetSharedInstance();
    const int tier = _tier;
    const int skin = _skinIndex;
    const bool isLevelUp = RevealCopy();
    const int maxLevel = rides.GetSkinMaxLevel();
    const int shownLevel = std::max(1, levelBefore);
    const int required = shownLevel >= maxLevel ? kMaxLevelRequiredCount : rides.GetRequiredSkinCount(tier, skin, shownLevel);
    const RarityType rarity = rides.GetRideSkinRarity(tier, skin);

    // Result sentence, marks, stars, rarity and the burst pictures.
    if (const std::string* name = LocalizationManager::GetSharedInstance().GetLocalizedString(rides.GetRideName(tier, skin))) {
        LocalizationManager::GetSharedInstance().SetLabelLocalizationWithReplace("Gacha_Result", _gatchaScriptText, "*",
                                                                                 std::to_string(tier));
        if (_gatchaScriptText) {
            std::string text = _gatchaScriptText->GetText();
            const size_t at = text.find('@');
            if (at != std::string::npos) text.replace(at, 1, *name);
            _gatchaScriptText->SetText(text);
        }
    } else {
        Log::Error("GATCHA: no text for the ride name \"" + rides.GetRideName(tier, skin) + "\"");
    }
    SetOnOff(_newImage, isNewSkin);
    for (int k = 0; k < kRarityTypeCount; ++k)
        SetOnOff(_rarityObj.Get()[static_cast<size_t>(k)], k == static_cast<int>(rarity));
    for (SpriteChangeController* burst : _effectSprite.Get())
        if (burst) burst->SetSprite(static_cast<int>(rarity), false);
    ShowStats(shownLevel);
    const bool isBelowMax = shownLevel < maxLevel;
    if (isBelowMax) {
        SetOnOff(_maxUIObj, false);
        SetGaugeWidth(static_cast<float>(countBefore) / static_cast<float>(required) * kGaugeFullWidth);
        SetText(_currentCountText, std::to_string(countBefore) + "/" + std::to_string(required));
        TesselAudioManager::Cue(SfxType::EngineOpenUp);
    } else {
        SetOnOff(_maxUIObj, true);
        TesselAudioManager::Cue(SfxType::EngineOpen);
    }
    if (!_isCumulativeGatcha) {
        const int slot = std::clamp(data._playerStat._cumulativeGatchaCount, 1, kSlotCount);
        if (EffectManager* effects = EffectManager::_sharedInstance)
            if (GameObject* target = _cumulativeGatchaCountImage.Get()[static_cast<size_t>(slot - 1)])
                effects->PlayCumulativeEffect(ObjectOf(_boxButton), target);  // to the slot's place on the canvas
    }
    StartSequence(FadeInStats());
    co_await Wait(kStatsDelay);

    // The counter and the gauge.
    if (!_isCumulativeGatcha) ShowCumulativeCount(data._playerStat._cumulativeGatchaCount);
    if (isBelowMax) {
        const float from = static_cast<float>(countBefore) / static_cast<float>(required) * kGaugeFullWidth;
        const float to = static_cast<float>(countBefore + 1) / static_cast<float>(required) * kGaugeFullWidth;
        for (float t = 0; t < kGaugeSeconds; t += Time::GetDeltaTime()) {
            SetGaugeWidth(from + (to - from) * (t / kGaugeSeconds));
            co_await NextFrame();
        }
    } else {
        co_await Wait(kGaugeSeconds);
    }

    if (!isLevelUp) {
        if (isBelowMax) {
            SetGaugeWidth(static_cast<float>(countBefore + 1) / static_cast<float>(required) * kGaugeFullWidth);
            SetText(_currentCountText, std::to_string(countBefore + 1) + "/" + std::to_string(required));
        } else {
            SetOnOff(_maxUIObj, true);
        }
        co_await Wait(kPayoutDelay);
        if (_isMaxLevelCopy) PayMaxLevelReward();
        FinishDraw();
        co_return;
    }

    // A level-up: its mark, the gauge anew, the next star, the gains.
    const int newLevel = data.GetSkinLevelIndex(tier, skin);
    SetOnOff(_levelUpImage, true);
    SetScale(_levelUpImage, 0);
    PopIn(_levelUpImage, kLevelUpPopSeconds);
    if (newLevel < maxLevel) {
        SetGaugeWidth(0);
        SetText(_currentCountText, "0/" + std::to_string(rides.GetRequiredSkinCount(tier, skin, newLevel)));
    } else {
        SetOnOff(_maxUIObj, true);
    }
    if (newLevel >= 1 && newLevel <= kStarCount) StartSequence(StarSequence(newLevel - 1));
    const double oldFee = FeePercent(rides.GetRideFeePercentage(tier, skin, shownLevel));
    const double newFee = FeePercent(rides.GetRideFeePercentage(tier, skin, newLevel));
    SetText(_coinPercentageText, FormatNumber(oldFee) + "%");
    SetOnOff(ObjectOf(_coinPlusText), true);
    SetText(_coinPlusText, "+" + FormatNumber(RoundHundredths(newFee - oldFee)) + "%");
    const double oldSkill = rides.GetRideSkillPoint(tier, skin, shownLevel);
    const double newSkill = rides.GetRideSkillPoint(tier, skin, newLevel);
    SetText(_skillPointText, FormatNumber(oldSkill));
    SetOnOff(ObjectOf(_skillPlusText), true);
    SetText(_skillPlusText, "+" + FormatNumber(RoundHundredths(newSkill - oldSkill)));
    co_await Wait(kLevelUpDelay);
    FinishDraw();
}

Sequence GatchaUIController::FadeInStats() {
    SetOnOff(ObjectOf(_rideInfoAnchor), true);
    if (!_rideInfoAnchor) co_return;
    float alpha = 0;
    _rideInfoAnchor->SetAlpha(alpha);
    while (alpha < 1) {
        co_await NextFrame();
        alpha += kStatsFadeSpeed * Time::GetDeltaTime();
        _rideInfoAnchor->SetAlpha(std::min(1.0f, alpha));
    }
}

Sequence GatchaUIController::StarSequence(int index) {
    SpriteChangeController* star = _starImage.Get()[static_cast<size_t>(index)];
    if (!star) co_return;
    GameObject* object = star->GetGameObject();
    Tween::Scale(object, {2, 2, 2}, kStarPopSeconds, "easeOutBack");
    star->SetSprite(1, false);
    co_await Wait(kStarPopSeconds);
    Tween::Scale(object, {1, 1, 1}, kStarPopSeconds, "easeOutBack");
}

void GatchaUIController::PayMaxLevelReward() {
    // The coins were kept in the record with the draw; here they are shown.
    const int32_t coin = _maxLevelReward;
    _maxLevelReward = 0;
    const PlayerStatistics& record = Record();
    ShowCoin(record._coin);
    if (PlaySceneUIController* hud = PlaySceneUIController::_sharedInstance) hud->SetCoinText(record._coin);
    if (MaxLevelRewardPopupUIController* popup = MaxLevelRewardPopupUIController::_sharedInstance)
        popup->SetOnUI(_tier, _skinIndex, coin);
    else Log::Error("GATCHA: " + std::to_string(coin) + " coins paid for a maximum-level copy, and no popup to say so");
}

void GatchaUIController::FinishDraw() {
    const PlayerStatistics& record = Record();
    if (GatchaRule::CanPay(record._coin)) {
        SetGatchaButtonState(GatchaState::OneMore);
        OfferButton(true, kLowerButtonPos, true);
    } else {
        OfferButton(false, kLowerButtonPos, true);
    }
    const bool isInUse = GameDataManager::GetSharedInstance().GetSelectedSkinIndex(_tier) == _skinIndex;
    SetApplyButton(!isInUse, isInUse ? "Gacha_Use03" : "Gacha_Use01");
    SetScale(ObjectOf(_applyButton), 0);
    PopIn(ObjectOf(_applyButton), kPopSeconds);
    ReportNewRideAchievement();
    _isDrawing = false;
    if (PlaySceneUIController* hud = PlaySceneUIController::_sharedInstance) hud->SetTabIsEnabled(true);
    RemoveBackButtonHandler();
}

void GatchaUIController::ApplySkin() {
    if (_isDrawing || _tier < 1 || _skinIndex < 0) return;
    TesselAudioManager::Cue(SfxType::UI_Button);
    GameDataManager::GetSharedInstance().SetSelectedSkinIndex(_tier, _skinIndex);
    if (PlayBoardController* board = PlayBoardController::_sharedInstance) board->SetRideSkinState(_tier, _skinIndex);
    if (RideInfoUIController* rideInfo = RideInfoUIController::_sharedInstance) rideInfo->GatchaNewNotiRefresh(_tier);
    SetApplyButton(false, "Gacha_Use02");
}

// --- Labels and objects -----------------------------------------------------------------------

void GatchaUIController::ShowCoin(int32_t coin) { SetText(_coinText, std::to_string(coin)); }

void GatchaUIController::ShowCumulativeCount(int count) {
    for (int k = 0; k < kSlotCount; ++k) SetOnOff(_cumulativeGatchaCountImage.Get()[static_cast<size_t>(k)], k < count);
    SetText(_cumulativeCount, std::to_string(count) + " / " + std::to_string(kSlotCount));
}

void GatchaUIController::ShowStats(int level) {
    const RideManager& rides = RideManager::GetSharedInstance();
    for (int k = 0; k < kStarCount; ++k)
        if (SpriteChangeController* star = _starImage.Get()[static_cast<size_t>(k)]) star->SetSprite(k < level ? 1 : 0, false);
    SetText(_coinPercentageText, FormatNumber(FeePercent(rides.GetRideFeePercentage(_tier, _skinIndex, level))) + "%");
    SetText(_skillPointText, FormatNumber(rides.GetRideSkillPoint(_tier, _skinIndex, level)));
}

void GatchaUIController::SetGaugeWidth(float width) {
    if (_gaugeImage) _gaugeImage->SetSizeDelta({width, _gaugeImage->GetSizeDelta().y});
}

void GatchaUIController::PopIn(GameObject* object, float seconds) {
    if (!object) return;
    Tween::Scale(object, {1, 1, 1}, seconds, "easeOutBack");
}

void GatchaUIController::SetApplyButton(bool isInteractable, const std::string& textId) {
    if (_applyButton) _applyButton->SetInteractable(isInteractable);
    LocalizationManager::GetSharedInstance().SetLabelLocalization(textId, _applyButtonText);
}
