#include "playscreen/PlayingTutorialUIController.h"

#include <string>

#include <nlohmann/json.hpp>

#include "board/Constants.h"
#include "board/FeverRule.h"
#include "board/ItemType.h"
#include "board/PlayBoardController.h"
#include "board/PlaySceneManager.h"
#include "collection/GatchaUIController.h"
#include "data/GameDataManager.h"
#include "engine/core/AnimationPlayer.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Tween.h"
#include "engine/io/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/util/DateTime.h"
#include "engine/util/Log.h"
#include "gameui/AndroidBackButtonManager.h"
#include "gameui/HudListener.h"
#include "platform/PlatformServices.h"
#include "services/LocalizationManager.h"
#include "services/Statlark.h"
#include "services/TesselAudioManager.h"

QUILLBY_REGISTER_COMPONENT(PlayingTutorialUIController)

namespace {
constexpr const char* kBackButtonEvent = "BackButtonEvent";
constexpr const char* kBubbleClip = "SpeechBubbleAnimation";
constexpr const char* kBoostUpSetting = "AchievementBoostUp";

struct TutorialInfo {
    const char* _textList[3];
    const char* _analyticsName;  // the "playing_tutorial" value
};
constexpr TutorialInfo kTutorialList[] = {
    {{"Tutorial_Energy_Text01", "Tutorial_Energy_Text02", "Tutorial_Energy_Text03"}, "energy_10"},
    {{"Tutorial_Gacha_Text01", "Tutorial_Gacha_Text02", "Tutorial_Gacha_Text03"}, "free_gatcha"},
    {{"Tutorial_Boost_Text01", "Tutorial_Boost_Text02", "Tutorial_Boost_Text03"}, "boost"},
};

const TutorialInfo& InfoOf(PlayingTutorialType type) { return kTutorialList[static_cast<int>(type)]; }
PlayerStatistics& Record() { return GameDataManager::GetSharedInstance()._playerStat; }
HudListener& Hud() { return HudListener::GetSharedInstance(); }

void SetOnOff(GameObject* object, bool isOn) {
    if (object) object->SetActive(isOn);
}
void SetOnOff(Button* button, bool isOn) {
    if (button) button->GetGameObject()->SetActive(isOn);
}
}  // namespace

void PlayingTutorialUIController::Awake() {
    ClaimSharedInstance();
    GameObject* self = GetGameObject();
    _speechBubbleObj = self->RequireObject("Popup/SpeechBubbleImage");
    _speechBubbleAni = self->RequireComponent<AnimationPlayer>("Popup/SpeechBubbleImage/Image_Bubble");
    _speechText = self->RequireComponent<Text>("Popup/SpeechBubbleImage/Image_Bubble/Text");
    _nextButton = self->RequireComponent<Button>("Popup/NextButton");
    _tutorialMagicWandButton = self->RequireComponent<Button>("Popup/TutorialMagicWandButton");
    _tutorialFreeGatchaButton = self->RequireComponent<Button>("Popup/TutorialFreeGatchaButton");
    _tutorialFreeBoostButton = self->RequireComponent<Button>("Popup/TutorialFreeBoostButton");
    _skillEffectObj = self->RequireObject("Popup/EffectImage");
    _boostEffectObj = self->RequireObject("Popup/BoostEffectImage");
    Button::Bind(_nextButton, "Popup/NextButton", [this] { OnNextButton(); });
    Button::Bind(_tutorialMagicWandButton, "Popup/TutorialMagicWandButton", [this] { OnMagicWandButton(); });
    Button::Bind(_tutorialFreeGatchaButton, "Popup/TutorialFreeGatchaButton", [this] { OnFreeGatchaButton(); });
    Button::Bind(_tutorialFreeBoostButton, "Popup/TutorialFreeBoostButton", [this] { OnFreeBoostButton(); });
}

void PlayingTutorialUIController::Start() {
    if (!_isOpened) CloseUI();
}

void PlayingTutorialUIController::OnDestroy() { ReleaseSharedInstance(); }

bool PlayingTutorialUIController::IsOnUI() const { return _isOpened && GetGameObject()->IsActiveSelf(); }

void PlayingTutorialUIController::SetOnUI(PlayingTutorialType tutorialType) {
    TesselAudioManager::Cue(SfxType::Popup);
    GameObject* self = GetGameObject();
    _isOpened = true;
    self->SetActive(true);
    self->SetLocalPosition({0, 0, 0});
    if (_nextButton) _nextButton->GetGameObject()->SetLocalScale({0, 0, 0});
    SetOnOff(_tutorialMagicWandButton, false);
    SetOnOff(_tutorialFreeGatchaButton, false);
    SetOnOff(_tutorialFreeBoostButton, false);
    SetOnOff(_skillEffectObj, false);
    SetOnOff(_boostEffectObj, false);
    _playingTutorialType = tutorialType;
    StopSequence(_sequenceHandle);
    _sequenceHandle = StartSequence(TutorialSequence(tutorialType));

    const char* name = InfoOf(tutorialType)._analyticsName;
    PlatformServices::GetAppEventLog().LogAppEvent("tutorial", {{"playing_tutorial", std::string(name)}});
    nlohmann::ordered_json data;
    data["playing_tutorial"] = name;
    Statlark::GetSharedInstance().Set("tutorial", std::move(data));

    Hud().SetOnOffSpecialGiftUI(false);
    PushBackButtonEvent();
}

void PlayingTutorialUIController::CloseUI() {
    GameObject* self = GetGameObject();
    StopSequence(_sequenceHandle);
    _sequenceHandle = SequenceHandle{};
    _isOpened = false;
    self->SetActive(false);
    self->SetLocalPosition({0, kParkedY, 0});
    if (AndroidBackButtonManager::_sharedInstance)
        AndroidBackButtonManager::_sharedInstance->RemoveBackButtonEvent({this, kBackButtonEvent, {}});
}

void PlayingTutorialUIController::PushBackButtonEvent() {
    AndroidBackButtonManager& backButton = AndroidBackButtonManager::GetSharedInstance();
    const AndroidBackButtonManager::VoidCallback handler{this, kBackButtonEvent, [this] { BackButtonEvent(); }};
    backButton.RemoveBackButtonEvent(handler);
    backButton.SetBackButtonEvent(handler);
}

void PlayingTutorialUIController::BackButtonEvent() {
    // Swallowed: the key took the handler off the stack, and while a tutorial shows it goes back.
    if (IsOnUI()) PushBackButtonEvent();
}

void PlayingTutorialUIController::ShowText(const char* textId) {
    if (_speechBubbleAni) _speechBubbleAni->Play(kBubbleClip);
    LocalizationManager::GetSharedInstance().SetLabelLocalization(textId, _speechText);
}

void PlayingTutorialUIController::PopNextButton() {
    if (_nextButton) Tween::Scale(_nextButton->GetGameObject(), {1, 1, 1}, kNextPopTime, "easeOutBack");
}

Sequence PlayingTutorialUIController::TutorialSequence(PlayingTutorialType tutorialType) {
    const TutorialInfo& info = InfoOf(tutorialType);
    ShowText(info._textList[0]);
    _tutorialPhase = 0;
    if (tutorialType == PlayingTutorialType::MagicWandTutorial) SetOnOff(_skillEffectObj, true);
    if (tutorialType == PlayingTutorialType::FreeBoostTutorial) SetOnOff(_boostEffectObj, true);
    co_await Wait(kTextDelay);
    PopNextButton();
    co_await WaitUntil([this] { return _tutorialPhase != 0; });
    ShowText(info._textList[1]);
    co_await Wait(kTextDelay);
    PopNextButton();
    co_await WaitUntil([this] { return _tutorialPhase != 1; });
    ShowText(info._textList[2]);
    switch (tutorialType) {
        case PlayingTutorialType::MagicWandTutorial: SetOnOff(_tutorialMagicWandButton, true); break;
        case PlayingTutorialType::FreeGatchaTutorial: SetOnOff(_tutorialFreeGatchaButton, true); break;
        case PlayingTutorialType::FreeBoostTutorial:
            Hud().SetOnOffButtonAdState(false);
            SetOnOff(_tutorialFreeBoostButton, true);
            break;
    }
    _sequenceHandle = SequenceHandle{};
}

void PlayingTutorialUIController::OnNextButton() {
    TesselAudioManager::Cue(SfxType::UI_Button);
    _tutorialPhase = _tutorialPhase + 1;
    if (_nextButton) {
        Tween::KillAll(_nextButton->GetGameObject());
        _nextButton->GetGameObject()->SetLocalScale({0, 0, 0});
    }
}

void PlayingTutorialUIController::OfferSpecialGiftAgain() {
    if (!Record()._isSpecialThirdGift) Hud().SetOnOffSpecialGiftUI(true);
}

void PlayingTutorialUIController::OnMagicWandButton() {
    TesselAudioManager::Cue(SfxType::UI_Button);
    CloseUI();
    OfferSpecialGiftAgain();
    // The MagicStick mode as its item button starts it, without the item mode's back handler:
    // the wand is paid when a ride is tapped, and the info bar's Cancel leaves the mode.
    PlayBoardController* board = PlayBoardController::_sharedInstance;
    PlaySceneManager* manager = PlaySceneManager::_sharedInstance;
    if (!board || !manager) {
        Log::Error("TUTORIAL: no board to use the magic wand on");
        return;
    }
    board->SetOnPlusItemBoard();
    manager->SetOnOffEvolveMode(true);
    Hud().SetOnSkillInfoUI(ItemType::MagicStick);
}

void PlayingTutorialUIController::OnFreeGatchaButton() {
    TesselAudioManager::Cue(SfxType::UI_Button);
    if (GatchaUIController* gatcha = GatchaUIController::_sharedInstance) gatcha->GatchaStart();
    else Log::Error("TUTORIAL: no lottery to draw from");
    CloseUI();
    OfferSpecialGiftAgain();
}

void PlayingTutorialUIController::OnFreeBoostButton() {
    TesselAudioManager::Cue(SfxType::UI_Button);
    CloseUI();
    OfferSpecialGiftAgain();
    PlayerStatistics& record = Record();
    FeverRule::StartFever(record, DateTime::Now());
    IGameServices& gameServices = PlatformServices::GetGameServices();
    if (FeverRule::IsBoostAchievementReported(PlatformServices::GetDeviceInfo().GetPlatform(),
                                              gameServices.IsAuthenticated()))
        gameServices.ReportProgress(Settings::GetString(kBoostUpSetting, "achievement_boost_up"), 100, {});
    GameDataManager::GetSharedInstance().SaveData(false);
    Hud().SetOnOffFeverModeUI(true);
    if (PlayBoardController* board = PlayBoardController::_sharedInstance) board->SetOnStartAdPopup();
    Hud().SetOnOffButtonAdState(true);
}
