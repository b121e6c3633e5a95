#pragma once
// The play screen's four item buttons (at the paths of the item table, kItemInfoList) and the
// item modes of MagicStick and Hammer: the info bar "TabAnchor/InGameUIAnchor/SkillInfoUIAnchor"
// (its "InfoUIAnchor/Text" and "CancelButton" with "CancelButton/Text") while the top bar
// ("TopUI"), the bottom bar ("BottomUI") and the tab bar ("BottmTapMenu_UI") slide out of view
// over 0.5 s. What an item may do is ItemAvailability's, what it costs SkillPointGauge's. Part
// of PlaySceneUIController.
#include <array>
#include <cstdint>
#include <vector>

#include "board/ItemType.h"
#include "engine/core/InstanceState.h"
#include "engine/core/Tween.h"

class Button;
class CanvasGroup;
class GameObject;
class HudHost;
class Text;

class HudItemButtons {
public:
    static constexpr float kTopUIOutY = 1080;
    static constexpr float kBottomUIOutY = -700;
    static constexpr float kBottomTabUIOutY = -400;

    void Bind(HudHost& hud);
    void Stop();  // the bars' slide ends with the screen

    bool CheckItemAvailable(ItemType itemType) const;
    void SetOnOffItemButtonInteractable(ItemType itemType, bool interactable);
    void RefreshItemButtons();
    void OnItemButton(ItemType itemType);
    Button* GetItemButton(ItemType itemType) const;

    void SetOnSkillInfoUI(ItemType itemType);
    void SetOffSkillInfoUI();
    void OnSkillCancelButton();
    bool IsSkillInfoUIOn() const;
    GameObject* GetBottomBar() const { return _bottomUIAnchor; }

private:
    void PushSkillBackButtonEvent();            // once: removed first, then pushed
    void SkillButtonAndroidBackButtonEvent();   // back key in an item mode: cancels it
    void StartSkillStateUI(bool isOn);          // the bars slide out (true) or back; a slide under way stops
    void SetSkillInfoShown(bool isShown);       // the info bar seen and taking the pointer, or not
    bool AreItemButtonsBelowSkillInfo() const;  // the item buttons\' tops under the Cancel button
    static void SetBarY(GameObject* bar, float y);

    InstanceState<HudHost*> _hud;
    InstanceState<std::array<Button*, kItemTypeCount>> _itemButtonList;
    InstanceState<GameObject*> _skillInfoUI;
    InstanceState<CanvasGroup*> _skillInfoGroup;  // hides the info bar until the bottom bar has slid clear
    InstanceState<Text*> _skillInfoText;
    InstanceState<Button*> _skillCancelButton;
    InstanceState<GameObject*> _topUIAnchor;
    InstanceState<GameObject*> _bottomUIAnchor;
    InstanceState<GameObject*> _bottomTabButtonAnchor;
    InstanceState<float> _bottomUI_normal_posY{0};
    InstanceState<float> _bottomTabUI_normal_posY{0};
    InstanceState<TweenHandle> _skillStateTween;
    mutable InstanceState<std::vector<int32_t>> _standingTierList;  // reused by CheckItemAvailable
};
