#pragma once
// The help pages over the park: a menu of help buttons, three pages (the game; fever; energy and
// items, the last in two steps), the tutorial replay and the exit. Every level that is open has
// exactly one back-key handler on the stack: the menu, an open page, and the item step while it
// shows. Closed, the overlay is hidden and parked at (0, -5000, 0).
//
// Scene object: its own Image (the forward image: clear over the menu, opaque white behind a
// page); "TutorialBackImage" (the backdrop behind the menu); the menu "HelpButtonUIAnchor" with
// "TopAnchor" ("GameInfoHelpButton", "FeverInfoHelpButton", "TutorialReplayButton",
// "ExitButton") and "BottomAnchor" ("SkillInfoHelpButton"); the pages
// "GameInfoTutorialAnchor" and "FeverInfoTutorialAnchor" (each with "TopAnchor" and "OkButton"),
// and "SkillInfoTutorialAnchor" whose "BottomAnchor" holds the steps "EnergyInfo"
// ("NextButton", "OkButton") and "SkillInfo" ("PrevButton", "OkButton").
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/InstanceState.h"
#include "engine/core/SharedInstance.h"

class Button;
class GameObject;
class Image;

class TutorialInfoUIController : public Component,
                                 public SharedInstance<TutorialInfoUIController, SharedLifetime::Scene> {
    QUILLBY_COMPONENT(TutorialInfoUIController)
public:
    enum class Page { Game, Fever, Skill };
    static constexpr float kParkedY = -5000;
    static constexpr float kIosTopOffset = 66;     // the top anchors move down on iOS
    static constexpr float kIosBottomOffset = 60;  // the bottom anchors move up on tall iOS screens
    static constexpr float kTallScreenAspect = 0.47f;

    TutorialInfoUIController() = default;
    TutorialInfoUIController(const TutorialInfoUIController& o) = default;

    void Awake() override;  // binds the objects and buttons
    void Start() override;  // closed and parked; the iOS layout
    void OnDestroy() override;

    // Opens the overlay on its menu; isSortUIOn: the sort offer was shown and comes back on close.
    void SetOnUI(bool isSortUIOn);
    // Closes the overlay: the special gift comes back while the third gift is untaken, the sort
    // offer when it was shown at the opening; the menu's back handler comes off the stack.
    void CloseUI();
    bool IsOnUI() const;

    // The buttons, as the player presses them.
    void OnPageButton(Page page);    // UI_Button, the page opens over the menu
    void OnPageOkButton(Page page);  // UI_Button, back to the menu
    void OnEnergyNextButton();       // UI_Button, the item step
    void OnSkillPrevButton();        // UI_Button, the energy step
    void OnExitButton();             // UI_Button, CloseUI
    // UI_Button; the board is cleared, the overlay closed, the game saved, and the first-play
    // tutorial starts as a replay, which gives the board back when it ends.
    void OnTutorialReplayButton();

    // Whether this page shows (false while the menu shows or the overlay is closed).
    bool IsPageOn(Page page) const;
    bool IsSkillStepOn() const;  // the item step of the energy and item page shows

private:
    GameObject* PageAnchor(Page page) const;
    static std::string_view PageBackButtonEvent(Page page);
    void ShowPage(Page page);
    void LeavePage(Page page);  // back to the menu; handlers are the caller's
    void ShowSkillStep(bool isSkillStep);
    void SetForwardImage(bool isOpaque);
    void PushBackButtonEvent(std::string_view operation, void (TutorialInfoUIController::*handler)());
    void RemoveBackButtonEvent(std::string_view operation);
    void MenuBackButtonEvent();
    void GameInfoBackButtonEvent();
    void FeverInfoBackButtonEvent();
    void SkillInfoBackButtonEvent();
    void SkillStepBackButtonEvent();
    void BindButton(const char* path, void (*handler)(TutorialInfoUIController&));

    InstanceState<GameObject*> _tutorialBackImage;
    InstanceState<Image*> _forwardImage;
    InstanceState<GameObject*> _buttonAnchor;
    InstanceState<GameObject*> _topAnchor;
    InstanceState<GameObject*> _bottomAnchor;
    InstanceState<GameObject*> _gameInfoUIAnchor;
    InstanceState<GameObject*> _gameInfoUITopAnchor;
    InstanceState<GameObject*> _feverInfoUIAnchor;
    InstanceState<GameObject*> _feverInfoUITopAnchor;
    InstanceState<GameObject*> _skillInfoUIAnchor;
    InstanceState<GameObject*> _skillInfoUIBottomAnchor;
    InstanceState<GameObject*> _energyHelpInfoUIAnchor;
    InstanceState<GameObject*> _skillHelpInfoUIAnchor;
    InstanceState<bool> _isSortUI{false};
    InstanceState<bool> _isOn{false};
};
