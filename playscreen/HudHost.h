#pragma once
// What the play screen's parts (HudCounters, HudItemButtons, HudTabBar, HudTopMenu,
// HudFeverOffer, HudSortOffer, HudSpecialGift) ask of the screen that holds them: its component
// (they bind below its object and run their sequences on it), a bound button, and the few
// operations one part starts in another.
#include <functional>
#include <string>

class Button;
class Component;
class GameObject;

class HudHost {
public:
    virtual Component& GetHudComponent() = 0;
    // A button below the screen bound to onClick; a missing one is logged.
    virtual Button* BindButton(const std::string& path, std::function<void()> onClick) = 0;
    virtual bool IsSortUIOn() const = 0;
    virtual void SetOnOffAdSortUI(bool isOn) = 0;
    virtual void SetOnOffTopMenuUI(bool isOn) = 0;
    virtual void SetOnUI() = 0;
    virtual void AddSkillPoint(float skillPoint) = 0;
    virtual GameObject* GetSkillIconObject() const = 0;  // the energy icon the gift flies to
    virtual void SetSkillRechargeItemCount() = 0;

protected:
    ~HudHost() = default;
};
