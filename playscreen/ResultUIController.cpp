#include "playscreen/ResultUIController.h"

#include <algorithm>
#include <string>

#include "board/PlayBoardController.h"
#include "board/PlaySceneCommands.h"
#include "board/ResultReward.h"
#include "data/GameDataManager.h"
#include "data/Utility.h"
#include "engine/core/AnimationPlayer.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/ScopedTween.h"
#include "engine/core/Tween.h"
#include "engine/io/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "gameui/LoadingUIController.h"
#include "gameui/PopupUIController.h"
#include "platform/PlatformServices.h"
#include "playscreen/InterstitialCoolTime.h"
#include "playscreen/PlaySceneUIController.h"
#include "playscreen/StartUIController.h"
#include "services/AdNetworkManager.h"
#include "services/LocalizationManager.h"
#include "services/Statlark.h"
#include "services/TesselAudioManager.h"
#include "services/iOSReviewRequest.h"

QUILLBY_REGISTER_COMPONENT(ResultUIController)

namespace {
constexpr const char* kStoreUrlSetting = "StoreUrl";
constexpr const char* kFirstAmusementSetting = "AchievementFirstAmusement";

// Hands out a reference, so a write to _coin or _bestScore changes the record itself; SaveData has
// to follow to keep it.
PlayerStatistics& Record() { return GameDataManager::GetSharedInstance()._playerStat; }

void StopSfx(SfxType type) {
    if (TesselAudioManager* audio = TesselAudioManager::_sharedInstance) audio->StopSfx(type);
}

// The number at progress t of a count from start to end, truncated.
int32_t CountValue(int32_t start, int32_t end, float t) {
    // The subtraction runs in double, so start and end values far apart cannot overflow int32_t.
    // From 0 to 74 at t = 0.5 this gives 37; from 74 down to 0 at t = 0.25 it gives 55 (55.5
    // truncated).
    return static_cast<int32_t>(start + (static_cast<double>(end) - start) * t);
}
}  // namespace

void ResultUIController::Awake() {
    PanelController::Awake();
    ClaimSharedInstance();
    GameObject* self = GetGameObject();
    _coinText = self->RequireComponent<Text>("Popup/Gold/Set/CoinText");
    _coinUpAni = self->RequireComponent<AnimationPlayer>("Popup/Gold/Set");
    _uiAnchor = self->RequireObject("Popup/BackgroundImage");
    _veil = self->RequireObject("Veil");
    _populationText = self->RequireComponent<Text>("Popup/BackgroundImage/PopulationText");
    _thisGameCoinText = self->RequireComponent<Text>("Popup/BackgroundImage/CoinText");
    _adViewButton = self->RequireComponent<Button>("Popup/BackgroundImage/ViewAdButton");
    _restartButton = self->RequireComponent<Button>("Popup/BackgroundImage/RestartButton");
    _viewButton = self->RequireComponent<Button>("Popup/ViewButton");
    _viewButtonText = self->RequireComponent<Text>("Popup/ViewButton/Text");
    _adRewardParticleObj = self->RequireObject("Popup/BackgroundImage/Direction_Ads-Coin2x");
    _rewardParticleObj = self->RequireObject("Popup/BackgroundImage/Direction_Result-CoinSum");
    Button::Bind(_adViewButton, "Popup/BackgroundImage/ViewAdButton", [this] { ViewAd(); });
    Button::Bind(_restartButton, "Popup/BackgroundImage/RestartButton", [this] { RestartGame(); });
    Button::Bind(_viewButton, "Popup/ViewButton", [this] { ToggleParkView(); });
}

void ResultUIController::OnDestroy() { ReleaseSharedInstance(); }

int32_t ResultUIController::GetResultCoin(int32_t population) { return ResultReward::GetResultCoin(population); }

void ResultUIController::SetOnResultUI(int32_t population) {
    if (IsPanelOn()) {
        // One game, one reward: a second opening (the developer key pressed again) pays nothing.
        Log::Info("RESULT: a result is already shown; the second one (population " + std::to_string(population) +
                  ") is ignored");
        return;
    }
    _isParkView = false;
    _isRestarting = false;
    PlayerStatistics& record = Record();
    _reward->Open(population, record._coin);
    _shownWallet = -1;
    ShowWallet(_reward->GetPrevCoin());

    // The result of the game that ended (kept in the record since its end) is the one paid; its
    // payment and the end of its wait are one write.
    GameDataManager& data = GameDataManager::GetSharedInstance();
    const PlayBoardController* board = PlayBoardController::_sharedInstance;
    const int32_t finalScore =
        data.IsResultPending() ? record._pendingResultPopulation : (board ? board->GetCurrentScore() : population);
    data.PayResult(finalScore, _reward->GetCoin());

    SetOnOff(_uiAnchor, true);
    SetOnOff(_veil, true);
    SetOnOff(_adRewardParticleObj, false);
    SetOnOff(_rewardParticleObj, false);
    LocalizationManager::GetSharedInstance().SetLabelLocalization("Result_View", _viewButtonText);
    SetOnPanel();
    SetButtonsInteractable(false);
    _shownPopulation = -1;
    _shownThisGameCoin = -1;
    ShowPopulation(0);
    ShowThisGameCoin(0);
    StartSequence(ScoreUpAction(population, _reward->GetCoin()));
    SetPanelBackButtonEvent(kBackButtonEvent, [this] { BackButtonEvent(); });

    IGameServices& gameServices = PlatformServices::GetGameServices();
    if (PlatformServices::GetDeviceInfo().GetPlatform() == PlatformKind::Android && gameServices.IsAuthenticated())
        gameServices.ReportProgress(Settings::GetString(kFirstAmusementSetting, "achievement_first_amusement"), 100,
                                    {});
}

void ResultUIController::BackButtonEvent() {
    // The key press took the handler off the stack; while the result shows it goes back on top.
    if (IsPanelOn()) SetPanelBackButtonEvent(kBackButtonEvent, [this] { BackButtonEvent(); });
}

// Dropping the handler together with the panel gives the back key free again for the screen that
// follows.
void ResultUIController::CloseUI() {
    SetOnOff(_adRewardParticleObj, false);
    SetOnOff(_rewardParticleObj, false);
    ClosePanel();
    RemovePanelBackButtonEvent(kBackButtonEvent);
}

// --- Buttons ----------------------------------------------------------------------------------

void ResultUIController::ViewAd() {
    TesselAudioManager::Cue(SfxType::UI_Button);
    LoadingUIController::SetOnOff(true);
    AdNetworkManager::GetSharedInstance().ShowVideoAds(
        [this] {
            // The video has paid: the reward a second time, kept locally at once.
            if (!_reward->PayDouble(Record())) return;
            GameDataManager::GetSharedInstance().SaveData(false);
            Log::Info("RESULT: the video paid " + std::to_string(_reward->GetCoin()) + " coins more");
            _adCountHandle = StartSequence(AdViewCoinGetAction(_reward->GetCoin(), _reward->GetShownCoin()));
        },
        [] {
            LoadingUIController::SetOnOff(false);
            InterstitialCoolTime::ApplyRewardedVideoRule();
        },
        [] {
            LoadingUIController::SetOnOff(false);
            if (PopupUIController* popup = PopupUIController::_sharedInstance)
                popup->SetOnPopupUI("Pop_Ads_Title", "Pop_Ads_Text", "Button_Ok", {});
            else Log::Error("RESULT: no video to show, and no popup to say so");
        });
    // Once per result, whatever the video's outcome.
    if (_adViewButton) _adViewButton->SetInteractable(false);
}

void ResultUIController::RestartGame() {
    if (_isRestarting) return;
    _isRestarting = true;
    TesselAudioManager::Cue(SfxType::UI_Button);
    SetButtonsInteractable(false);
    // The coins now count down into the wallet; a double-reward count still running gives way.
    if (_adCountHandle.Get().IsValid()) {
        StopSequence(_adCountHandle);
        StopSfx(SfxType::Result_CoinUp);
    }
    _adCountHandle = SequenceHandle{};
    SetOnOff(_adRewardParticleObj, false);
    const bool isAdReward = _reward->IsDoubled();
    PlatformServices::GetAppEventLog().LogAppEvent("advertisement",
                                                   {{"2x_coin", std::string(isAdReward ? "true" : "false")}});
    nlohmann::ordered_json data;
    data["2x_coin"] = isAdReward;
    Statlark::GetSharedInstance().Set("advertisement", std::move(data));
    // The count into the wallet starts from the figure shown (the doubled one after a video).
    StartSequence(RestartAction(_shownThisGameCoin >= 0 ? _shownThisGameCoin.Get() : _reward->GetShownCoin()));
}

void ResultUIController::ToggleParkView() {
    TesselAudioManager::Cue(SfxType::UI_Button);
    SetOnOff(_uiAnchor, false);
    LocalizationManager& texts = LocalizationManager::GetSharedInstance();
    if (_isParkView) {
        _isParkView = false;
        texts.SetLabelLocalization("Result_View", _viewButtonText);
        SetOnOff(_uiAnchor, true);
        SetOnOff(_veil, true);
        return;
    }
    // The park is seen as it is: the veil goes with the content.
    SetOnOff(_veil, false);
    _isParkView = true;
    texts.SetLabelLocalization("Result_End", _viewButtonText);
    GameDataManager& data = GameDataManager::GetSharedInstance();
    const std::string version = PlatformServices::GetDeviceInfo().GetAppVersion();
    if (data.GetRateVersion() == version) return;
    data.SetRateVersion(version);
    AskForReview();
}

void ResultUIController::AskForReview() {
    IDeviceInfo& device = PlatformServices::GetDeviceInfo();
    if (device.GetPlatform() == PlatformKind::IOS) {
        iOSReviewRequest::Request();
        return;
    }
    PopupUIController* popup = PopupUIController::_sharedInstance;
    if (!popup) {
        Log::Error("RESULT: no popup to ask for a review");
        return;
    }
    popup->SetOnPopupUI("Pop_Review_Title", "Pop_Review_Text01", "Button_Yes", "Button_No",
                        [] {
                            const std::string url = Settings::GetString(kStoreUrlSetting);
                            if (!PlatformServices::GetDeviceInfo().OpenUrl(url))
                                Log::Error("RESULT: the store page \"" + url + "\" did not open");
                        },
                        {});
}

// --- Timed sequences --------------------------------------------------------------------------

Sequence ResultUIController::ScoreUpAction(int32_t population, int32_t coin) {
    co_await Wait(kScoreUpDelay);
    TesselAudioManager::Cue(SfxType::Result_CoinUp);
    {
        ScopedTween count(Count(1, [this, population, coin](float t) {
            ShowPopulation(CountValue(0, population, t));
            ShowThisGameCoin(CountValue(0, coin, t));
        }));
        co_await WaitUntil([&count] { return !count.IsRunning(); });
    }
    StopSfx(SfxType::Result_CoinUp);
    ShowPopulation(population);
    ShowThisGameCoin(coin);
    if (!_isRestarting) SetButtonsInteractable(true);
}

Sequence ResultUIController::AdViewCoinGetAction(int32_t startValue, int32_t endValue) {
    SetOnOff(_adRewardParticleObj, true);
    co_await Wait(kAdCoinDelay);
    TesselAudioManager::Cue(SfxType::Result_CoinUp);
    {
        ScopedTween count(Count(1 / kSlowCountSpeed, [this, startValue, endValue](float t) {
            ShowThisGameCoin(CountValue(startValue, endValue, t));
        }));
        co_await WaitUntil([&count] { return !count.IsRunning(); });
    }
    StopSfx(SfxType::Result_CoinUp);
    ShowThisGameCoin(endValue);
    SetOnOff(_adRewardParticleObj, false);
    _adCountHandle = SequenceHandle{};
}

Sequence ResultUIController::RestartAction(int32_t coinValue) {
    SetOnOff(_rewardParticleObj, true);
    StartSequence(ResultCoinUpAction());
    {
        ScopedTween count(Count(1, [this, coinValue](float t) { ShowThisGameCoin(CountValue(coinValue, 0, t)); }));
        co_await WaitUntil([&count] { return !count.IsRunning(); });
    }
    ShowThisGameCoin(0);
}

Sequence ResultUIController::ResultCoinUpAction() {
    co_await Wait(kWalletDelay);
    if (_coinUpAni) _coinUpAni->Play(kWalletClip);
    {
        ScopedTween count(Count(1 / kSlowCountSpeed, [this](float t) {
            ShowWallet(CountValue(_reward->GetPrevCoin(), _reward->GetWalletCoin(), t));
        }));
        co_await WaitUntil([&count] { return !count.IsRunning(); });
    }
    if (_coinUpAni) _coinUpAni->Stop();
    ShowWallet(_reward->GetWalletCoin());
    co_await Wait(kRestartDelay);
    // The panel stays active through its closing clip, so this sequence runs to its end.
    CloseUI();
    // A player holding start items picks them first; the start screen then starts the game.
    if (StartUIController* start = StartUIController::_sharedInstance;
        start && StartUIController::IsAnyStartItemHeld()) {
        start->SetOnUI();
    } else {
        if (PlaySceneCommands* scene = PlaySceneCommands::GetCurrent()) scene->RestartGame();
        else Log::Error("RESULT: no play scene to start the new game");
        if (PlaySceneUIController::_sharedInstance) PlaySceneUIController::_sharedInstance->SetOnUI();
    }
    if (!_reward->IsDoubled()) InterstitialCoolTime::DelayOnInterstitial();
}

// --- Labels and objects -----------------------------------------------------------------------

TweenHandle ResultUIController::Count(float seconds, std::function<void(float)> onProgress) {
    return Tween::Value(GetGameObject(), 0, 1, seconds, std::move(onProgress));
}

void ResultUIController::SetButtonsInteractable(bool isInteractable) {
    // The video pays once per result: after a request the ad button stays off.
    for (Button* button : {_adViewButton.Get(), _restartButton.Get(), _viewButton.Get()})
        if (button) button->SetInteractable(isInteractable);
}

void ResultUIController::ShowPopulation(int32_t population) {
    // Only the number is compared; to rewrite the label for an unchanged number, reset
    // _shownPopulation to -1 first.
    if (population == _shownPopulation) return;
    _shownPopulation = population;
    LocalizationManager::GetSharedInstance().SetLabelLocalizationWithReplace("Result_Score", _populationText, "*",
                                                                             Utility::GetDecimalMarkNumber(population));
}

void ResultUIController::ShowThisGameCoin(int32_t coin) {
    if (coin == _shownThisGameCoin) return;
    _shownThisGameCoin = coin;
    LocalizationManager::GetSharedInstance().SetLabelLocalizationWithReplace("Result_Coin", _thisGameCoinText, "*",
                                                                             Utility::GetDecimalMarkNumber(coin));
}

void ResultUIController::ShowWallet(int32_t coin) {
    // A missing label returns before the number is remembered.
    if (coin == _shownWallet || !_coinText) return;
    _shownWallet = coin;
    _coinText->SetText(std::to_string(coin));
}

void ResultUIController::SetOnOff(GameObject* object, bool isOn) {
    if (object) object->SetActive(isOn);
}
