#include "playscreen/HudTabBar.h"

#include <algorithm>
#include <string>
#include <utility>

#include "board/Constants.h"
#include "board/PlaySceneCommands.h"
#include "collection/GatchaUIController.h"
#include "collection/RideInfoUIController.h"
#include "data/GameDataManager.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "gameui/AndroidBackButtonManager.h"
#include "playscreen/HudHost.h"
#include "playscreen/InterstitialCoolTime.h"
#include "services/TesselAudioManager.h"
#include "settings/LanguageSelectUIController.h"
#include "settings/SettingUIController.h"

namespace {
constexpr Color kTabTextColor{1, 1, 1, 1};
constexpr Color kSelectedTabTextColor{0.227f, 0.173f, 0.353f, 1};  // the dark ink, #3a2c5a
constexpr const char* kTabBarPath = "BottmTapMenu_UI/";
constexpr const char* kTabBackButtonEvent = "TabChangeAndroidBackButtonEvent";
constexpr const char* kTabEase = "easeOutExpo";
constexpr float kPanelMusicVolume = 0.5f;

void SlideParkBackdrop(TabState tabState) {
    if (PlaySceneCommands* scene = PlaySceneCommands::GetCurrent()) scene->SlideParkForTab(tabState);
}

void SetBgmVolume(float volume) {
    if (TesselAudioManager* audio = TesselAudioManager::_sharedInstance) audio->SetBgmVolume(volume);
}
}  // namespace

void HudTabBar::Bind(HudHost& hud) {
    _hud = &hud;
    GameObject* self = hud.GetHudComponent().GetGameObject();
    const std::string tabBar = kTabBarPath;
    _tabAnchor = self->RequireObject("TabAnchor");
    for (int k = static_cast<int>(TabState::MyRide); k <= static_cast<int>(TabState::Setting); ++k) {
        const auto tabState = static_cast<TabState>(k);
        _bottomTabButton.Get()[static_cast<size_t>(k)] =
            hud.BindButton(tabBar + "TabButton" + std::to_string(k), [this, tabState] { OnTabButton(tabState); });
    }
    _selectedArrowImage = self->RequireObject(tabBar + "SelectedArrow");
    _selectedImage = self->RequireObject(tabBar + "SelectedImage");
    _newRideNotiImage = self->RequireObject(tabBar + "TabButton1/Image_NewMark");
    _gatchaNotiObj = self->RequireObject(tabBar + "TabButton3/Notification_Enable_Gatcha");
    _gatchaCountText = self->RequireComponent<Text>(tabBar + "TabButton3/Notification_Enable_Gatcha/Set/Text_Count");
    _freeGatchaNotiObj = self->RequireObject(tabBar + "TabButton3/Notification_Gatcha_Free");
    std::array<GameObject*, kTabCount>& panels = _tabUIAnchor;
    panels[static_cast<size_t>(TabState::MyRide)] = self->RequireObject("TabAnchor/RideInfoTab");
    panels[static_cast<size_t>(TabState::Gatcha)] = self->RequireObject("TabAnchor/GatchaTab");
    panels[static_cast<size_t>(TabState::Setting)] = self->RequireObject("TabAnchor/SettingTab");

    // The panels sit side by side, one screen width apart.
    const Vec2 screen = Engine::GetSharedInstance().GetScreenSize();
    if (screen.x > 0 && screen.y > 0) _layoutWidth = screen.x * kLayoutHeight / screen.y;
    const float width = _layoutWidth;
    const std::pair<TabState, float> panelX[] = {
        {TabState::MyRide, -width}, {TabState::Gatcha, width}, {TabState::Setting, 2 * width}};
    for (const auto& [tabState, x] : panelX) {
        if (GameObject* panel = panels[static_cast<size_t>(tabState)]) {
            panel->SetLocalPosition({x, 0, panel->GetLocalPosition().z});
            SetTabCanvas(tabState, false);
        }
    }
}

void HudTabBar::Stop() {
    for (GameObject* object : {_tabAnchor.Get(), _selectedArrowImage.Get(), _selectedImage.Get()})
        if (object) Tween::KillAll(object);
}

void HudTabBar::OnTabButton(TabState tabState) {
    TesselAudioManager::Cue(SfxType::UI_Button);
    SetTab(tabState);
}

void HudTabBar::SetTab(TabState tabState) {
    const auto newIndex = static_cast<int>(tabState);
    if (newIndex < static_cast<int>(TabState::MyRide) || newIndex > static_cast<int>(TabState::Setting)) {
        Log::Error("PLAYSCREEN: no tab " + std::to_string(newIndex));
        return;
    }
    const TabState oldTab = _tabState;
    for (int k = static_cast<int>(TabState::MyRide); k <= static_cast<int>(TabState::Setting); ++k)
        if (Button* button = _bottomTabButton.Get()[static_cast<size_t>(k)]) button->SetInteractable(k != newIndex);
    SlideParkBackdrop(tabState);
    // The panels passed on the way are drawn during the slide.
    const int from = std::min(static_cast<int>(oldTab), newIndex), to = std::max(static_cast<int>(oldTab), newIndex);
    for (int k = std::max(from, 1); k <= to; ++k) SetTabCanvas(static_cast<TabState>(k), true);
    _hud->SetOnOffTopMenuUI(false);
    if (oldTab == TabState::Setting) {
        if (LanguageSelectUIController* language = LanguageSelectUIController::_sharedInstance) language->CloseUI();
    } else if (oldTab == TabState::Gatcha) {
        if (TesselAudioManager* audio = TesselAudioManager::_sharedInstance) audio->StopSfx(SfxType::Engine_Loop);
        if (GatchaUIController* gatcha = GatchaUIController::_sharedInstance) gatcha->RefreshUIState();
    }
    const float width = _layoutWidth;
    switch (tabState) {
        case TabState::MyRide:
            if (RideInfoUIController* rideInfo = RideInfoUIController::_sharedInstance) rideInfo->RefreshRideInfoUI();
            SlideTab(width, tabState);
            SetBgmVolume(kPanelMusicVolume);
            PushTabBackButtonEvent();
            break;
        case TabState::Play:
            SlideTab(0, tabState);
            SetBgmVolume(1);
            RemoveTabBackButtonEvent();
            if (GameDataManager::GetSharedInstance().GetInterstitialCoolTime() < DateTime::Now())
                InterstitialCoolTime::DelayOnInterstitial();
            break;
        case TabState::Gatcha:
            TesselAudioManager::Cue(SfxType::Engine);
            TesselAudioManager::Cue(SfxType::Engine_Loop);
            SlideTab(-width, tabState);
            SetBgmVolume(kPanelMusicVolume);
            if (GatchaUIController* gatcha = GatchaUIController::_sharedInstance) gatcha->RefreshUIState();
            PushTabBackButtonEvent();
            break;
        case TabState::Setting:
            if (SettingUIController* setting = SettingUIController::_sharedInstance) setting->SetOnSettingUI();
            SlideTab(-2 * width, tabState);
            SetBgmVolume(kPanelMusicVolume);
            PushTabBackButtonEvent();
            break;
    }
    _tabState = tabState;
}

void HudTabBar::SlideTab(float x, TabState tabState) {
    if (GameObject* anchor = _tabAnchor) {
        Tween::KillAll(anchor);
        Tween::MoveLocal(anchor, {x, 0, anchor->GetLocalPosition().z}, kTabSlideSeconds, kTabEase).OnComplete([this] {
            TabTweenEnd();
        });
    }
    // The selected tab sits on the light plate: its label turns to the dark ink to stay legible.
    for (size_t k = 0; k < _bottomTabButton->size(); ++k) {
        Button* tab = _bottomTabButton.Get()[k];
        GameObject* label = tab ? tab->GetGameObject()->Find("Text") : nullptr;
        if (Text* text = label ? label->GetComponent<Text>() : nullptr)
            text->SetColor(k == static_cast<size_t>(tabState) ? kSelectedTabTextColor : kTabTextColor);
    }
    Button* button = _bottomTabButton.Get()[static_cast<size_t>(tabState)];
    if (!button) return;
    const float markX = button->GetGameObject()->GetLocalPosition().x;
    for (GameObject* mark : {_selectedArrowImage.Get(), _selectedImage.Get()}) {
        if (!mark) continue;
        Tween::KillAll(mark);
        const Vec3 position = mark->GetLocalPosition();
        Tween::MoveLocal(mark, {markX, position.y, position.z}, kTabSlideSeconds, kTabEase);
    }
}

void HudTabBar::TabTweenEnd() {
    for (TabState tabState : {TabState::MyRide, TabState::Gatcha, TabState::Setting})
        SetTabCanvas(tabState, tabState == _tabState.Get());
}

void HudTabBar::SetTabCanvas(TabState tabState, bool isOn) {
    const auto index = static_cast<size_t>(tabState);
    GameObject* panel = index < _tabUIAnchor->size() ? _tabUIAnchor.Get()[index] : nullptr;
    if (!panel) return;  // Play has no panel
    if (Canvas* canvas = panel->GetComponent<Canvas>()) canvas->SetEnabled(isOn);
}

void HudTabBar::PushTabBackButtonEvent() {
    AndroidBackButtonManager& backButton = AndroidBackButtonManager::GetSharedInstance();
    const AndroidBackButtonManager::VoidCallback handler{_hud.Get(), kTabBackButtonEvent,
                                                         [this] { SetTab(TabState::Play); }};
    backButton.RemoveBackButtonEvent(handler);
    backButton.SetBackButtonEvent(handler);
}

void HudTabBar::RemoveTabBackButtonEvent() {
    if (AndroidBackButtonManager::_sharedInstance)
        AndroidBackButtonManager::_sharedInstance->RemoveBackButtonEvent({_hud.Get(), kTabBackButtonEvent, {}});
}

void HudTabBar::SetTabIsEnabled(bool isEnabled) {
    for (int k = static_cast<int>(TabState::MyRide); k <= static_cast<int>(TabState::Setting); ++k)
        if (Button* button = _bottomTabButton.Get()[static_cast<size_t>(k)])
            button->SetInteractable(isEnabled && k != static_cast<int>(_tabState.Get()));
}

void HudTabBar::SetGatchaTabButtonState(GatchaTabButtonNotiState state) {
    if (state == _gatchaTabNotiState) return;
    const bool isFree = state == GatchaTabButtonNotiState::FreeGatcha;
    if (_gatchaNotiObj) _gatchaNotiObj->SetActive(state == GatchaTabButtonNotiState::Gatcha);
    if (_freeGatchaNotiObj) _freeGatchaNotiObj->SetActive(isFree);
    _gatchaTabNotiState = state;
}

void HudTabBar::ShowCoinDraws(int32_t coin) {
    const std::string text = std::to_string(coin);
    // The thousands are the draws the coins pay for.
    if (coin >= Constants::_gatchaPrice && _gatchaCountText) _gatchaCountText->SetText(text.substr(0, text.size() - 3));
    if (!GameDataManager::GetSharedInstance()._playerStat._isFreeGatcha)
        SetGatchaTabButtonState(coin < Constants::_gatchaPrice ? GatchaTabButtonNotiState::None
                                                               : GatchaTabButtonNotiState::Gatcha);
}

void HudTabBar::SetRideInfoButtonUI() {
    _isRideInfoNotiOn = true;
    if (_newRideNotiImage) _newRideNotiImage->SetActive(true);
}

void HudTabBar::SetOffRideInfoNoti() {
    _isRideInfoNotiOn = false;
    if (_newRideNotiImage) _newRideNotiImage->SetActive(false);
}
