#include "tutorial/TutorialInfoUIController.h"

#include "board/PlayBoardController.h"
#include "data/GameDataManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/util/Log.h"
#include "gameui/AndroidBackButtonManager.h"
#include "gameui/HudListener.h"
#include "platform/PlatformServices.h"
#include "services/TesselAudioManager.h"
#include "tutorial/TutorialUIController.h"

QUILLBY_REGISTER_COMPONENT(TutorialInfoUIController)

namespace {
constexpr std::string_view kMenuBackButtonEvent = "TutorialInfoUIController::MenuBackButtonEvent";
constexpr std::string_view kGameInfoBackButtonEvent = "TutorialInfoUIController::GameInfoBackButtonEvent";
constexpr std::string_view kFeverInfoBackButtonEvent = "TutorialInfoUIController::FeverInfoBackButtonEvent";
constexpr std::string_view kSkillInfoBackButtonEvent = "TutorialInfoUIController::SkillInfoBackButtonEvent";
constexpr std::string_view kSkillStepBackButtonEvent = "TutorialInfoUIController::SkillStepBackButtonEvent";

void SetOnOff(GameObject* object, bool isOn) {
    if (object) object->SetActive(isOn);
}

void MoveY(GameObject* object, float dy) {
    if (!object) return;
    Vec3 p = object->GetLocalPosition();
    object->SetLocalPosition({p.x, p.y + dy, p.z});
}

void UiButtonCue() { TesselAudioManager::Cue(SfxType::UI_Button); }
}  // namespace

void TutorialInfoUIController::Awake() {
    ClaimSharedInstance();
    GameObject* self = GetGameObject();
    _forwardImage = self->RequireComponent<Image>();
    _tutorialBackImage = self->RequireObject("TutorialBackImage");
    _buttonAnchor = self->RequireObject("HelpButtonUIAnchor");
    _topAnchor = self->RequireObject("HelpButtonUIAnchor/TopAnchor");
    _bottomAnchor = self->RequireObject("HelpButtonUIAnchor/BottomAnchor");
    _gameInfoUIAnchor = self->RequireObject("GameInfoTutorialAnchor");
    _gameInfoUITopAnchor = self->RequireObject("GameInfoTutorialAnchor/TopAnchor");
    _feverInfoUIAnchor = self->RequireObject("FeverInfoTutorialAnchor");
    _feverInfoUITopAnchor = self->RequireObject("FeverInfoTutorialAnchor/TopAnchor");
    _skillInfoUIAnchor = self->RequireObject("SkillInfoTutorialAnchor");
    _skillInfoUIBottomAnchor = self->RequireObject("SkillInfoTutorialAnchor/BottomAnchor");
    _energyHelpInfoUIAnchor = self->RequireObject("SkillInfoTutorialAnchor/BottomAnchor/EnergyInfo");
    _skillHelpInfoUIAnchor = self->RequireObject("SkillInfoTutorialAnchor/BottomAnchor/SkillInfo");

    BindButton("HelpButtonUIAnchor/TopAnchor/GameInfoHelpButton",
               [](TutorialInfoUIController& c) { c.OnPageButton(Page::Game); });
    BindButton("HelpButtonUIAnchor/TopAnchor/FeverInfoHelpButton",
               [](TutorialInfoUIController& c) { c.OnPageButton(Page::Fever); });
    BindButton("HelpButtonUIAnchor/BottomAnchor/SkillInfoHelpButton",
               [](TutorialInfoUIController& c) { c.OnPageButton(Page::Skill); });
    BindButton("HelpButtonUIAnchor/TopAnchor/TutorialReplayButton",
               [](TutorialInfoUIController& c) { c.OnTutorialReplayButton(); });
    BindButton("HelpButtonUIAnchor/TopAnchor/ExitButton", [](TutorialInfoUIController& c) { c.OnExitButton(); });
    BindButton("GameInfoTutorialAnchor/OkButton", [](TutorialInfoUIController& c) { c.OnPageOkButton(Page::Game); });
    BindButton("FeverInfoTutorialAnchor/OkButton", [](TutorialInfoUIController& c) { c.OnPageOkButton(Page::Fever); });
    BindButton("SkillInfoTutorialAnchor/BottomAnchor/EnergyInfo/NextButton",
               [](TutorialInfoUIController& c) { c.OnEnergyNextButton(); });
    BindButton("SkillInfoTutorialAnchor/BottomAnchor/EnergyInfo/OkButton",
               [](TutorialInfoUIController& c) { c.OnPageOkButton(Page::Skill); });
    BindButton("SkillInfoTutorialAnchor/BottomAnchor/SkillInfo/PrevButton",
               [](TutorialInfoUIController& c) { c.OnSkillPrevButton(); });
    BindButton("SkillInfoTutorialAnchor/BottomAnchor/SkillInfo/OkButton",
               [](TutorialInfoUIController& c) { c.OnPageOkButton(Page::Skill); });
}

void TutorialInfoUIController::BindButton(const char* path, void (*handler)(TutorialInfoUIController&)) {
    Button::Bind(GetGameObject()->RequireComponent<Button>(path), path, [this, handler] { handler(*this); });
}

void TutorialInfoUIController::Start() {
    if (!_isOn) {
        SetOnOff(_tutorialBackImage, false);
        GameObject* self = GetGameObject();
        self->SetActive(false);
        self->SetLocalPosition({0, kParkedY, 0});
    }
    if (PlatformServices::GetDeviceInfo().GetPlatform() != PlatformKind::IOS) return;
    // Clear of the notch, and of the home indicator on tall screens.
    for (GameObject* top : {_topAnchor.Get(), _gameInfoUITopAnchor.Get(), _feverInfoUITopAnchor.Get()})
        MoveY(top, -kIosTopOffset);
    const Vec2 screen = Engine::GetSharedInstance().GetScreenSize();
    if (screen.y > 0 && screen.x / screen.y < kTallScreenAspect)
        for (GameObject* bottom : {_bottomAnchor.Get(), _skillInfoUIBottomAnchor.Get()})
            MoveY(bottom, kIosBottomOffset);
}

void TutorialInfoUIController::OnDestroy() { ReleaseSharedInstance(); }

bool TutorialInfoUIController::IsOnUI() const { return _isOn; }

GameObject* TutorialInfoUIController::PageAnchor(Page page) const {
    switch (page) {
        case Page::Game: return _gameInfoUIAnchor;
        case Page::Fever: return _feverInfoUIAnchor;
        case Page::Skill: return _skillInfoUIAnchor;
    }
    return nullptr;
}

std::string_view TutorialInfoUIController::PageBackButtonEvent(Page page) {
    switch (page) {
        case Page::Game: return kGameInfoBackButtonEvent;
        case Page::Fever: return kFeverInfoBackButtonEvent;
        case Page::Skill: return kSkillInfoBackButtonEvent;
    }
    return {};
}

bool TutorialInfoUIController::IsPageOn(Page page) const {
    const GameObject* anchor = PageAnchor(page);
    return IsOnUI() && anchor && anchor->IsActiveSelf();
}

bool TutorialInfoUIController::IsSkillStepOn() const {
    const GameObject* step = _skillHelpInfoUIAnchor;
    return IsPageOn(Page::Skill) && step && step->IsActiveSelf();
}

void TutorialInfoUIController::SetForwardImage(bool isOpaque) {
    if (Image* image = _forwardImage) image->SetColor({1, 1, 1, isOpaque ? 1.0f : 0.0f});
}

void TutorialInfoUIController::PushBackButtonEvent(std::string_view operation,
                                                   void (TutorialInfoUIController::*handler)()) {
    AndroidBackButtonManager& backButton = AndroidBackButtonManager::GetSharedInstance();
    backButton.RemoveBackButtonEvent({this, operation, {}});
    backButton.SetBackButtonEvent({this, operation, [this, handler] { (this->*handler)(); }});
}

void TutorialInfoUIController::RemoveBackButtonEvent(std::string_view operation) {
    if (AndroidBackButtonManager* backButton = AndroidBackButtonManager::_sharedInstance)
        backButton->RemoveBackButtonEvent({this, operation, {}});
}

void TutorialInfoUIController::SetOnUI(bool isSortUIOn) {
    _isOn = true;
    GameObject* self = GetGameObject();
    self->SetActive(true);
    self->SetLocalPosition({0, 0, 0});
    SetOnOff(_buttonAnchor, true);
    SetOnOff(_tutorialBackImage, true);
    for (Page page : {Page::Game, Page::Fever, Page::Skill}) SetOnOff(PageAnchor(page), false);
    SetForwardImage(false);
    HudListener::GetSharedInstance().SetOnOffSpecialGiftUI(false);
    PushBackButtonEvent(kMenuBackButtonEvent, &TutorialInfoUIController::MenuBackButtonEvent);
    _isSortUI = isSortUIOn;
}

void TutorialInfoUIController::CloseUI() {
    // A page left open (closed from code) takes its handlers with it.
    for (Page page : {Page::Game, Page::Fever, Page::Skill}) {
        RemoveBackButtonEvent(PageBackButtonEvent(page));
        SetOnOff(PageAnchor(page), false);
    }
    RemoveBackButtonEvent(kSkillStepBackButtonEvent);
    SetOnOff(_tutorialBackImage, false);
    _isOn = false;
    GameObject* self = GetGameObject();
    self->SetActive(false);
    self->SetLocalPosition({0, kParkedY, 0});
    if (!GameDataManager::GetSharedInstance()._playerStat._isSpecialThirdGift)
        HudListener::GetSharedInstance().SetOnOffSpecialGiftUI(true);
    if (_isSortUI) HudListener::GetSharedInstance().SetOnOffAdSortUI(true);
    RemoveBackButtonEvent(kMenuBackButtonEvent);
}

void TutorialInfoUIController::ShowPage(Page page) {
    SetOnOff(_tutorialBackImage, false);
    SetForwardImage(true);
    SetOnOff(_buttonAnchor, false);
    SetOnOff(PageAnchor(page), true);
    PushBackButtonEvent(PageBackButtonEvent(page),
                        page == Page::Game    ? &TutorialInfoUIController::GameInfoBackButtonEvent
                        : page == Page::Fever ? &TutorialInfoUIController::FeverInfoBackButtonEvent
                                              : &TutorialInfoUIController::SkillInfoBackButtonEvent);
    // The page comes back on the step it was left on; the item step has a handler of its own.
    if (page == Page::Skill && _skillHelpInfoUIAnchor && _skillHelpInfoUIAnchor->IsActiveSelf())
        PushBackButtonEvent(kSkillStepBackButtonEvent, &TutorialInfoUIController::SkillStepBackButtonEvent);
}

void TutorialInfoUIController::LeavePage(Page page) {
    SetOnOff(PageAnchor(page), false);
    SetOnOff(_tutorialBackImage, true);
    SetForwardImage(false);
    SetOnOff(_buttonAnchor, true);
}

void TutorialInfoUIController::ShowSkillStep(bool isSkillStep) {
    SetOnOff(_energyHelpInfoUIAnchor, !isSkillStep);
    SetOnOff(_skillHelpInfoUIAnchor, isSkillStep);
}

void TutorialInfoUIController::OnPageButton(Page page) {
    UiButtonCue();
    ShowPage(page);
}

void TutorialInfoUIController::OnPageOkButton(Page page) {
    UiButtonCue();
    LeavePage(page);
    RemoveBackButtonEvent(PageBackButtonEvent(page));
    if (page == Page::Skill) RemoveBackButtonEvent(kSkillStepBackButtonEvent);
}

void TutorialInfoUIController::OnEnergyNextButton() {
    UiButtonCue();
    ShowSkillStep(true);
    PushBackButtonEvent(kSkillStepBackButtonEvent, &TutorialInfoUIController::SkillStepBackButtonEvent);
}

void TutorialInfoUIController::OnSkillPrevButton() {
    UiButtonCue();
    ShowSkillStep(false);
    RemoveBackButtonEvent(kSkillStepBackButtonEvent);
}

void TutorialInfoUIController::OnExitButton() {
    UiButtonCue();
    CloseUI();
}

void TutorialInfoUIController::OnTutorialReplayButton() {
    UiButtonCue();
    TutorialUIController* tutorial = TutorialUIController::_sharedInstance;
    PlayBoardController* board = PlayBoardController::_sharedInstance;
    if (!tutorial || !board) {
        // Without either the replay could not give the board back: the game stays as it is.
        Log::Error(std::string("HELP: no ") + (tutorial ? "board" : "first-play tutorial") +
                   " in the scene; the tutorial is not replayed");
        return;
    }
    board->ClearAllRide();
    _isSortUI = false;
    CloseUI();
    // The history keeps the game in progress; the replay lays it out again when it ends.
    GameDataManager& data = GameDataManager::GetSharedInstance();
    data.SavePrevData();
    data.SaveData(false);
    tutorial->SetOnUI(false);
}

// Back key: the stack has already taken the handler off.
void TutorialInfoUIController::MenuBackButtonEvent() { CloseUI(); }

void TutorialInfoUIController::GameInfoBackButtonEvent() { LeavePage(Page::Game); }

void TutorialInfoUIController::FeverInfoBackButtonEvent() { LeavePage(Page::Fever); }

void TutorialInfoUIController::SkillInfoBackButtonEvent() {
    RemoveBackButtonEvent(kSkillStepBackButtonEvent);
    LeavePage(Page::Skill);
}

void TutorialInfoUIController::SkillStepBackButtonEvent() { ShowSkillStep(false); }
