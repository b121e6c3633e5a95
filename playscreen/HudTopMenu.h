#pragma once
// The play screen's top menu (it slides down over 0.25 s; the back key closes it) with its
// entries: the credits (they slide down over 0.5 s), restart, help and the other games' page.
// Part of PlaySceneUIController, bound below its object ("TabAnchor/InGameUIAnchor/TopUI/TopMenu",
// "TopUI/RIGHT/TopButton", "Credits").
#include "engine/core/InstanceState.h"
#include "engine/core/Sequence.h"

class Button;
class GameObject;
class HudHost;

class HudTopMenu {
public:
    static constexpr float kTopMenuOpenY = 0;
    static constexpr float kTopMenuClosedY = 750;
    static constexpr float kCreditHiddenY = 1800;
    static constexpr int kKoreanLanguage = 23;
    // Store pages of the maker's other games (settings, with these as their defaults).
    static constexpr const char* kMoreGamesSetting = "OtherGamesUrl";
    static constexpr const char* kMoreGamesIosSetting = "OtherGamesIosUrl";

    void Bind(HudHost& hud);
    void Stop();  // the slides' tweens end with the screen

    void SetOnOffTopMenuUI(bool isOn);
    bool IsMenuOn() const { return _isMenuOn; }
    void SetOnOffCreditUI(bool isOn);
    bool IsCreditUIOn() const { return _isCreditOn; }
    void OnRestartButton();  // asks first; yes abandons the game for a new one
    void RestartGame();      // the confirmation's yes
    void OnHelpButton();
    void OnMoreGamesButton();

private:
    void AndroidBackButtonEvent();
    void CreditUIBackButtonEvent();
    Sequence TopMenuSlide(bool isOn);
    Sequence CreditSlide(bool isOn);

    InstanceState<HudHost*> _hud;
    InstanceState<GameObject*> _topMenuAnchor;
    InstanceState<Button*> _topMenuButton;
    InstanceState<Button*> _topMenuCloseButton;
    InstanceState<Button*> _topMenuCreditButton;
    InstanceState<Button*> _topMenuRestartButton;
    InstanceState<Button*> _topMenuHelpButton;
    InstanceState<Button*> _topMenuMoreGamesButton;
    InstanceState<GameObject*> _creditUI;
    InstanceState<Button*> _creditCloseButton;
    InstanceState<bool> _isMenuOn{false};
    InstanceState<bool> _isCreditOn{false};
    InstanceState<SequenceHandle> _topMenuHandle;
    InstanceState<SequenceHandle> _creditHandle;
};
