#include "playscreen/HudTopMenu.h"

#include <string>

#include "board/PlayBoardController.h"
#include "board/PlaySceneManager.h"
#include "data/GameDataManager.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Tween.h"
#include "engine/io/Settings.h"
#include "engine/ui/Button.h"
#include "engine/util/Log.h"
#include "gameui/AndroidBackButtonManager.h"
#include "gameui/PopupUIController.h"
#include "platform/PlatformServices.h"
#include "playscreen/HudHost.h"
#include "services/LocalizationManager.h"
#include "services/TesselAudioManager.h"
#include "tutorial/TutorialInfoUIController.h"

namespace {
constexpr const char* kTopUIPath = "TabAnchor/InGameUIAnchor/TopUI/";
constexpr const char* kInGameUIPath = "TabAnchor/InGameUIAnchor/";
constexpr const char* kMenuBackButtonEvent = "AndroidBackButtonEvent";
constexpr const char* kCreditBackButtonEvent = "CreditUIBackButtonEvent";
constexpr const char* kSlideEase = "easeOutQuad";
constexpr float kMenuSlideSeconds = 0.25f;
constexpr float kCreditSlideSeconds = 0.5f;

// Slides the object's y to `y`, shown on the way and hidden at the end when it slides away.
void SlideY(GameObject* object, float y, float seconds, bool isShownAtEnd) {
    if (isShownAtEnd) object->SetActive(true);
    Tween::KillAll(object);  // a slide under way gives way to the new one
    const Vec3 position = object->GetLocalPosition();
    Tween::MoveLocal(object, {position.x, y, position.z}, seconds, kSlideEase).OnComplete([object, isShownAtEnd] {
        if (!isShownAtEnd) object->SetActive(false);
    });
}
}  // namespace

void HudTopMenu::Bind(HudHost& hud) {
    _hud = &hud;
    GameObject* self = hud.GetHudComponent().GetGameObject();
    const std::string top = kTopUIPath, inGame = kInGameUIPath;
    _topMenuAnchor = self->RequireObject(top + "TopMenu");
    // The closed menu waits just above the screen's top edge: hidden, so that the top bar's
    // overshoot on its way back from an item mode never pulls it into view.
    if (_topMenuAnchor) _topMenuAnchor->SetActive(false);
    _topMenuButton = hud.BindButton(top + "RIGHT/TopButton", [this] {
        TesselAudioManager::Cue(SfxType::UI_Button);
        SetOnOffTopMenuUI(true);
    });
    _topMenuCloseButton = hud.BindButton(top + "TopMenu/Button_Close", [this] {
        TesselAudioManager::Cue(SfxType::UI_Button);
        SetOnOffTopMenuUI(false);
    });
    _topMenuCreditButton = hud.BindButton(top + "TopMenu/CreditButton", [this] { SetOnOffCreditUI(true); });
    _topMenuRestartButton = hud.BindButton(top + "TopMenu/RestartButton", [this] { OnRestartButton(); });
    _topMenuHelpButton = hud.BindButton(top + "TopMenu/HelpButton", [this] { OnHelpButton(); });
    _topMenuMoreGamesButton = hud.BindButton(top + "TopMenu/MoreGamesButton", [this] { OnMoreGamesButton(); });
    _creditUI = self->RequireObject(inGame + "Credits");
    _creditCloseButton = hud.BindButton(inGame + "Credits/Frame/Button_Close", [this] { SetOnOffCreditUI(false); });
    const bool isKorean = LocalizationManager::GetSharedInstance().GetCurrentSystemLanguage() == kKoreanLanguage;
    if (GameObject* korean = self->RequireObject(inGame + "Credits/Frame/Text_Credits_Kor"))
        korean->SetActive(isKorean);
    if (GameObject* english = self->RequireObject(inGame + "Credits/Frame/Text_Credits_Eng"))
        english->SetActive(!isKorean);
}

void HudTopMenu::Stop() {
    for (GameObject* object : {_topMenuAnchor.Get(), _creditUI.Get()})
        if (object) Tween::KillAll(object);
}

void HudTopMenu::SetOnOffTopMenuUI(bool isOn) {
    if (isOn == _isMenuOn) return;
    _isMenuOn = isOn;
    AndroidBackButtonManager& backButton = AndroidBackButtonManager::GetSharedInstance();
    if (isOn) backButton.SetBackButtonEvent({_hud.Get(), kMenuBackButtonEvent, [this] { AndroidBackButtonEvent(); }});
    else backButton.RemoveBackButtonEvent({_hud.Get(), kMenuBackButtonEvent, {}});
    if (GameObject* menu = _topMenuAnchor)
        SlideY(menu, isOn ? kTopMenuOpenY : kTopMenuClosedY, kMenuSlideSeconds, isOn);
}

void HudTopMenu::AndroidBackButtonEvent() { SetOnOffTopMenuUI(false); }

void HudTopMenu::SetOnOffCreditUI(bool isOn) {
    _isCreditOn = isOn;
    AndroidBackButtonManager& backButton = AndroidBackButtonManager::GetSharedInstance();
    const AndroidBackButtonManager::VoidCallback handler{_hud.Get(), kCreditBackButtonEvent,
                                                         [this] { CreditUIBackButtonEvent(); }};
    backButton.RemoveBackButtonEvent(handler);
    if (isOn) backButton.SetBackButtonEvent(handler);
    GameObject* credits = _creditUI;
    if (!credits) return;
    // Each slide starts from its own end: the credits come down from above, and go up from in view.
    const Vec3 position = credits->GetLocalPosition();
    credits->SetLocalPosition({position.x, isOn ? kCreditHiddenY : 0, position.z});
    SlideY(credits, isOn ? 0 : kCreditHiddenY, kCreditSlideSeconds, isOn);
}

void HudTopMenu::CreditUIBackButtonEvent() { SetOnOffCreditUI(false); }

void HudTopMenu::OnRestartButton() {
    TesselAudioManager::Cue(SfxType::UI_Button);
    PopupUIController* popup = PopupUIController::_sharedInstance;
    if (!popup) {
        Log::Error("PLAYSCREEN: no popup for the restart confirmation");
        return;
    }
    popup->SetOnPopupUI("Pop_Restart_Title", "Pop_Restart_Text", "Button_Yes", "Button_No", [this] { RestartGame(); },
                        {});
}

void HudTopMenu::RestartGame() {
    // The abandoned game pays nothing.
    SetOnOffTopMenuUI(false);
    HudHost& hud = *_hud.Get();
    if (hud.IsSortUIOn()) hud.SetOnOffAdSortUI(false);
    GameDataManager& data = GameDataManager::GetSharedInstance();
    data.ClearPrevData();
    data.SaveData(false);
    if (PlaySceneManager* manager = PlaySceneManager::_sharedInstance) manager->RegenerateGame();
    if (PlayBoardController* board = PlayBoardController::_sharedInstance) board->RegenerateBoard();
    hud.SetOnUI();
}

void HudTopMenu::OnHelpButton() {
    TesselAudioManager::Cue(SfxType::UI_Button);
    SetOnOffTopMenuUI(false);
    HudHost& hud = *_hud.Get();
    const bool isSortUIOn = hud.IsSortUIOn();
    if (TutorialInfoUIController* help = TutorialInfoUIController::_sharedInstance) help->SetOnUI(isSortUIOn);
    else Log::Error("PLAYSCREEN: no help pages in the scene to open");
    if (isSortUIOn) hud.SetOnOffAdSortUI(false);
}

void HudTopMenu::OnMoreGamesButton() {
    TesselAudioManager::Cue(SfxType::UI_Button);
    IDeviceInfo& device = PlatformServices::GetDeviceInfo();
    const std::string url = device.GetPlatform() == PlatformKind::IOS
                                ? Settings::GetString(kMoreGamesIosSetting, "https://quillby.example.com/games/ios")
                                : Settings::GetString(kMoreGamesSetting, "https://quillby.example.com/games");
    if (!device.OpenUrl(url)) Log::Error("PLAYSCREEN: could not open the other games' page " + url);
}
