#pragma once
// The play screen's head-up display and the frame of the main screen: the counters (population,
// best population, coins with the fading coin info), the energy gauge of ten cells with its
// recharge button, the four item buttons and the item modes of MagicStick and Hammer with their
// info bar, the bottom tab bar sliding between the play view and the collection, lottery and
// settings panels, the lottery tab's badges and the new-ride badge, the top menu (credits,
// restart, help, more games), the game-services buttons, the fever offer and countdown, the
// ad-paid sort offer and the one-time special gift. The energy gauge is drawn here; each other
// concern is a part of its own (HudCounters, HudItemButtons, HudTabBar, HudTopMenu,
// HudFeverOffer, HudSortOffer, HudSpecialGift) that binds its objects below this one, and the
// operations below hand over to it.
//
// Scene object (all required, a missing one is logged); below "TabAnchor/InGameUIAnchor":
//   "TopUI" and "BottomUI" (the bars that slide away in an item mode);
//   below "TopUI/LEFT": "PopulationImage/PopulationText", "PopulationImage/BestPopulationText",
//   "PopulationImage/BestLabel", "GoldImage/Set/CoinText" (Text), "GoldImage" (a PointerArea:
//   held down, the coin info "GoldImage/Set/Info" shows; its AnimationPlayer's clip "CoinInfo"
//   fades it out), "Fever_Ads_View" with "Button_ViewAds" (Button) and its "Image" and "Text",
//   "Fever_On" (FeverUIController), "PreRegistration_Reward" (Button) with "Death_Blink"
//   (AnimationPlayer);
//   below "TopUI/RIGHT": "TopButton", "GoogleAchievement", "GoogleLeaderboard" (Button);
//   "TopUI/TopMenu" with "Button_Close", "CreditButton", "RestartButton", "HelpButton",
//   "MoreGamesButton" (Button);
//   "Credits" with "Frame/Text_Credits_Kor", "Frame/Text_Credits_Eng", "Frame/Button_Close";
//   "BottomUI/BlockAlignUI" with "AdViewButton" (Button);
//   "SkillInfoUIAnchor" (the item-mode info bar, hidden), its "InfoUIAnchor/Text" (Text) and
//   "CancelButton" (Button) with its label "CancelButton/Text" (Text);
//   below "BottomUI/SkillGauge": "Gauge" (a PointerArea: held down, the exact value shows),
//   "Gauge/1".."Gauge/10" (the cells, Image), "Gauge/SkillItemButton" (AnimationPlayer with the
//   clip "SkillCountUp", played when a cell fills) and its "Text_SkillCount" (full cells, Text),
//   "Gauge/Text_Info" (exact value, Text, with an AnimationPlayer whose clip "Text_Info" fades it
//   out when enabled), "Gauge/Fx_EnergyFull" (shown while the gauge is full),
//   "Button_Recharge" (Button), its "Text_Count" (Text) and "Fx_Button" (AnimationPlayer with the
//   clip "Fx_Button", the flash of a use);
//   the four item buttons at the paths of the item table (kItemInfoList) (Button);
// below "TabAnchor" the panels "RideInfoTab", "GatchaTab", "SettingTab" (each with a Canvas);
// and below the screen itself "BottmTapMenu_UI" (the tab bar, which slides away too) with
// "TabButton1".."TabButton4" (Button, by TabState), "SelectedArrow", "SelectedImage", the badges
// "TabButton1/Image_NewMark", "TabButton3/Notification_Enable_Gatcha" (with "Set/Text_Count")
// and "TabButton3/Notification_Gatcha_Free".
// Every button plays its cue (items and the gift Button, the others UI_Button, credits none).
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "board/ItemType.h"
#include "board/TabState.h"
#include "engine/core/Component.h"
#include "engine/core/InstanceState.h"
#include "engine/core/SharedInstance.h"
#include "engine/core/Tween.h"
#include "engine/util/DateTime.h"
#include "gameui/GatchaTabButtonNotiState.h"
#include "playscreen/HudCounters.h"
#include "playscreen/HudFeverOffer.h"
#include "playscreen/HudHost.h"
#include "playscreen/HudItemButtons.h"
#include "playscreen/HudSortOffer.h"
#include "playscreen/HudSpecialGift.h"
#include "playscreen/HudTabBar.h"
#include "playscreen/HudTopMenu.h"

class AnimationPlayer;
class Button;
class CanvasGroup;
class FeverUIController;
class Image;
class GameObject;
class Text;

class PlaySceneUIController : public Component,
                              public SharedInstance<PlaySceneUIController, SharedLifetime::Scene>,
                              public HudHost {
    QUILLBY_COMPONENT(PlaySceneUIController)
public:
    static constexpr float kHiddenY = -10000;
    static constexpr int kGaugeCellCount = 10;
    // Anchored y of the three bars slid out of view in an item mode (the top bar up, the others down).
    static constexpr float kTopUIOutY = HudItemButtons::kTopUIOutY;
    static constexpr float kBottomUIOutY = HudItemButtons::kBottomUIOutY;
    static constexpr float kBottomTabUIOutY = HudItemButtons::kBottomTabUIOutY;
    static constexpr float kRefillDelay = 1.0f;  // seconds from a recharge press to its cell
    static constexpr int kTabCount = HudTabBar::kTabCount;
    static constexpr float kTabSlideSeconds = HudTabBar::kTabSlideSeconds;
    static constexpr float kLayoutHeight = HudTabBar::kLayoutHeight;  // the layout's height in canvas units
    static constexpr float kTopMenuOpenY = HudTopMenu::kTopMenuOpenY;
    static constexpr float kTopMenuClosedY = HudTopMenu::kTopMenuClosedY;
    static constexpr float kCreditHiddenY = HudTopMenu::kCreditHiddenY;
    static constexpr float kSortOnX = HudSortOffer::kSortOnX;
    static constexpr float kSortOffX = HudSortOffer::kSortOffX;
    static constexpr float kGiftOnX = HudSpecialGift::kGiftOnX;
    static constexpr float kGiftOffX = HudSpecialGift::kGiftOffX;
    static constexpr int32_t kSpecialGiftItemCount = HudSpecialGift::kSpecialGiftItemCount;
    static constexpr float kGiftFlySeconds = HudSpecialGift::kGiftFlySeconds;
    static constexpr int kKoreanLanguage = HudTopMenu::kKoreanLanguage;
    static constexpr const char* kMoreGamesSetting = HudTopMenu::kMoreGamesSetting;
    static constexpr const char* kMoreGamesIosSetting = HudTopMenu::kMoreGamesIosSetting;
    static DateTime GetSpecialGiftStart() { return HudSpecialGift::GetSpecialGiftStart(); }
    static DateTime GetSpecialGiftEnd() { return HudSpecialGift::GetSpecialGiftEnd(); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void SetOnUI() override;  // shows the screen at (0, 0, 0)
    void CloseUI();           // moves it out of view (0, -10000, 0); it stays active
    bool IsOnUI() const;

    // Counters, plain decimal.
    void SetPopulationText(int32_t population);
    void SetBestPopulationText(int32_t population);
    void SetCoinText(int32_t coin);
    // Draws the gauge for an energy value: the full cells (20000 each) filled, the next one
    // filled by the rest, the others hidden; the count of full cells (its clip "SkillCountUp"
    // restarts when a cell has just filled); the exact value with digit grouping and
    // " / 200,000". A full gauge shows its effect and plays Sfx EnergyFull once until it is no
    // longer full; the first full gauge of a player who never used an item also opens the
    // magic-wand tutorial (the record is saved and the sort offer hidden).
    void SetSkillUI(float skillPoint);

    // Adds to the record's energy (negative to pay). A sum above 200000 is capped and makes the
    // recharge button not interactable; otherwise the button is interactable. Then the gauge is
    // redrawn and the item buttons refreshed.
    void AddSkillPoint(float skillPoint) override;
    // One cell of energy (20000) lands after `delay` seconds, capped at 200000, with Sfx
    // EnergyUp; a flying icon goes from startT (null: the bottom bar) to the cell it will fill,
    // counting the refills still under way. The recharge button is interactable while the value
    // with all refills under way stays below 200000.
    void DelaySkillPointUp(GameObject* startT, float delay);
    // The recharge counter: "x" and the record's recharge items.
    void SetSkillRechargeItemCount() override;
    // The recharge button: with a recharge item held, one is used for a refill flying from the
    // button (1 s) and the button flashes.
    void OnSkillRechargeButton();
    // The gauge held down shows the exact value; released, the value fades out again.
    void SkillInfoImageTouchBegin();
    void SkillInfoImageTouchEnd();

    // Whether an item may be used now: enough energy, and the board allows it.
    bool CheckItemAvailable(ItemType itemType) const;
    void SetOnOffItemButtonInteractable(ItemType itemType, bool interactable);
    void RefreshItemButtons();  // all four from CheckItemAvailable
    // An item button pressed: Sfx Button, then Undo and Cleaner act on the board at once and are
    // paid; MagicStick and Hammer turn their board mode on (paid when a ride is tapped) and put
    // the item-mode back handler on the stack, which cancels the mode.
    void OnItemButton(ItemType itemType);
    Button* GetItemButton(ItemType itemType) const;

    // MagicStick and Hammer only: the info bar with its text ("Skill_Magic", "Skill_Hammer") and
    // the three bars sliding out of view over 0.5 s.
    void SetOnSkillInfoUI(ItemType itemType);
    // Leaves the item-mode look: the item-mode back handler comes off the stack, the info bar
    // hides and the bars slide back over 0.5 s.
    void SetOffSkillInfoUI();
    // The info bar's Cancel: Sfx UI_Button, then what the back key does in an item mode.
    void OnSkillCancelButton();
    bool IsSkillInfoUIOn() const;
    // Fever on: the offer hidden, the countdown shown from the record's expiry, which is first cut
    // to at most ten minutes from now (a clock set back cannot stretch a fever). Off: the offer
    // shown, the countdown hidden.
    void SetOnOffFeverModeUI(bool isOn);
    bool IsFeverModeUIOn() const { return _feverOffer.IsFeverModeUIOn(); }
    void OnFeverAdButton();  // opens the fever popup
    // The lottery tab's badge: the count of draws (Gatcha), the free badge (FreeGatcha) or none.
    void SetGatchaTabButtonState(GatchaTabButtonNotiState state);
    GatchaTabButtonNotiState GetGatchaTabButtonState() const { return _tabBar.GetGatchaTabButtonState(); }
    // The ad-paid sort offer slides in (x -209) or out (x 270) over 0.5 s.
    void SetOnOffAdSortUI(bool isOn) override;
    bool IsSortUIOn() const override { return _sortOffer.IsSortUIOn(); }
    void OnSortButton();         // a rewarded video that sorts the board once
    void SetRideInfoButtonUI();  // the new-ride mark on the MyRide tab
    void SetOffRideInfoNoti();
    // Every tab button but the shown tab's becomes interactable = isEnabled (the lottery locks
    // the tabs during a draw).
    void SetTabIsEnabled(bool isEnabled);
    // The fever offer button shows its video mark (true) or its text.
    void SetOnOffButtonAdState(bool isOn);
    // The one-time special gift slides in (in its date window) or out.
    void SetOnOffSpecialGiftUI(bool isOn);
    // The gift claimed: 30 recharge items once, saved with a server copy, and it flies away.
    void OnSpecialGiftButton();
    // Shows the platform game-services buttons (after a later sign-in).
    void SetOnGooglePlayButton();
    void OnAchievementButton();
    void OnLeaderboardButton();

    // The coin image held down shows the coin info; released, it fades out again.
    void CoinImageTouchBegin();
    void CoinImageTouchEnd();

    // Top menu (slides down over 0.25 s; the back key closes it) and its entries.
    void SetOnOffTopMenuUI(bool isOn) override;
    bool IsMenuOn() const { return _topMenu.IsMenuOn(); }
    void SetOnOffCreditUI(bool isOn);  // the credits slide down (0.5 s) or back up
    bool IsCreditUIOn() const;
    void OnRestartButton();  // asks first; yes abandons the game for a new one
    void OnHelpButton();
    void OnMoreGamesButton();
    void RestartGame();  // the confirmation's yes
    int GetDelayedSkillPoint() const { return _delayedSkillPoint.Get(); }
    // Shows a tab: the panels side by side below "TabAnchor" slide so the tab's panel (or the
    // board, for Play) is in view, the selection marks follow, the top menu closes, the music is
    // lowered on a panel tab and the back key returns to Play from one.
    void SetTab(TabState tabState);
    TabState GetTabState() const { return _tabBar.GetTabState(); }
    void TabTweenEnd();  // only the shown tab's panel keeps its canvas on
    // The screen's width in layout units (the panels' spacing).
    float GetLayoutWidth() const { return _tabBar.GetLayoutWidth(); }
    // For the parts (HudHost).
    Component& GetHudComponent() override { return *this; }
    Button* BindButton(const std::string& path, std::function<void()> onClick) override;
    GameObject* GetSkillIconObject() const override { return _skillIconTransform; }

private:
    void BindHud();
    Sequence DelaySkillPointUpSequence(GameObject* startT, float delay);
    void SetOnOffSkillItemButton(bool interactable);  // the recharge button
    void SetOnOffSkillEffect(bool isOn);

    InstanceState<Text*> _skillValueText;
    InstanceState<Text*> _skillPointText;
    InstanceState<std::array<Image*, kGaugeCellCount>> _gaugeImage;  // "SkillGauge/Gauge/1".."10"
    InstanceState<GameObject*> _skillIconTransform;
    InstanceState<AnimationPlayer*> _skillCountUpAnimation;
    InstanceState<AnimationPlayer*> _skillValueAnimation;
    InstanceState<GameObject*> _skillEffectObj;
    InstanceState<Button*> _skillItemButton;
    InstanceState<Text*> _skillRechargeItemCountText;
    InstanceState<AnimationPlayer*> _skillItemButtonEffect;
    InstanceState<int> _delayedSkillPoint{0};

    InstanceState<GameObject*> _leftAnchor;
    InstanceState<GameObject*> _rightAnchor;

    // The screen's parts, each bound below this object.
    HudCounters _counters;
    HudItemButtons _itemButtons;
    HudTabBar _tabBar;
    HudTopMenu _topMenu;
    HudFeverOffer _feverOffer;
    HudSortOffer _sortOffer;
    HudSpecialGift _specialGift;
};
