#pragma once
// The play screen's bottom tab bar ("BottmTapMenu_UI": "TabButton1".."TabButton4" by TabState,
// the selection marks "SelectedArrow" and "SelectedImage", the badges "TabButton1/Image_NewMark",
// "TabButton3/Notification_Enable_Gatcha" with "Set/Text_Count" and
// "TabButton3/Notification_Gatcha_Free") and the panels it slides between below "TabAnchor"
// ("RideInfoTab", "GatchaTab", "SettingTab", one screen width apart). Part of
// PlaySceneUIController.
#include <array>
#include <cstdint>

#include "board/TabState.h"
#include "engine/core/InstanceState.h"
#include "gameui/GatchaTabButtonNotiState.h"

class Button;
class GameObject;
class HudHost;
class Text;

class HudTabBar {
public:
    static constexpr float kTabSlideSeconds = 0.5f;
    static constexpr float kLayoutHeight = 2436;

    static constexpr int kTabCount = 5;  // indexed by TabState (0 unused)

    void Bind(HudHost& hud);
    void Stop();  // the slides' tweens end with the screen

    // Shows a tab: the panels slide so the tab's panel (or the board, for Play) is in view, the
    // selection marks follow, the top menu closes, the music is lowered on a panel tab and the
    // back key returns to Play from one.
    void SetTab(TabState tabState);
    TabState GetTabState() const { return _tabState; }
    void TabTweenEnd();  // only the shown tab's panel keeps its canvas on
    void SetTabIsEnabled(bool isEnabled);
    float GetLayoutWidth() const { return _layoutWidth; }

    void SetGatchaTabButtonState(GatchaTabButtonNotiState state);
    GatchaTabButtonNotiState GetGatchaTabButtonState() const { return _gatchaTabNotiState; }
    // The coins shown: the count of draws they pay for, and the badge unless a free draw is due.
    void ShowCoinDraws(int32_t coin);
    void SetRideInfoButtonUI();  // the new-ride mark on the MyRide tab
    void SetOffRideInfoNoti();

private:
    void OnTabButton(TabState tabState);
    void SetTabCanvas(TabState tabState, bool isOn);
    void SlideTab(float x, TabState tabState);
    void PushTabBackButtonEvent();
    void RemoveTabBackButtonEvent();

    InstanceState<HudHost*> _hud;
    InstanceState<GameObject*> _tabAnchor;
    InstanceState<std::array<Button*, kTabCount>> _bottomTabButton;
    InstanceState<GameObject*> _selectedArrowImage;
    InstanceState<GameObject*> _selectedImage;
    InstanceState<GameObject*> _newRideNotiImage;
    InstanceState<GameObject*> _gatchaNotiObj;
    InstanceState<Text*> _gatchaCountText;
    InstanceState<GameObject*> _freeGatchaNotiObj;
    InstanceState<std::array<GameObject*, kTabCount>> _tabUIAnchor;
    InstanceState<GatchaTabButtonNotiState> _gatchaTabNotiState{GatchaTabButtonNotiState::None};
    InstanceState<TabState> _tabState{static_cast<TabState>(0)};
    InstanceState<bool> _isRideInfoNotiOn{false};
    InstanceState<float> _layoutWidth{1125};
};
