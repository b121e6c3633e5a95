#pragma once
// The ad-paid sort offer of the play screen ("BottomUI/BlockAlignUI" with "AdViewButton"): it
// slides in (x -209) or out (x 270) over 0.5 s, hidden once out; its button plays a rewarded
// video that sorts the board once. Part of PlaySceneUIController.
#include "engine/core/InstanceState.h"

class Button;
class GameObject;
class HudHost;

class HudSortOffer {
public:
    static constexpr float kSortOnX = -209;
    static constexpr float kSortOffX = 270;

    void Bind(HudHost& hud);
    void SetOnOffAdSortUI(bool isOn);
    bool IsSortUIOn() const { return _isSortUIOn; }
    void OnSortButton();

private:
    InstanceState<GameObject*> _sortUIAnchor;
    InstanceState<Button*> _sortButton;
    InstanceState<bool> _isSortUIOn{false};
};
