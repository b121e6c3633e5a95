#pragma once
// The language list of the settings: 17 buttons in a scrolling list, each naming its language in
// that language and drawn with that language's font. Choosing another language saves the running
// game, loads the language's table and font and loads the game scene afresh, so every screen is
// rebuilt in it; the game resumes from the saved undo history. Choosing the current language only
// closes the list.
//
// Scene object: "Popup/Scroll View" (ScrollView) with its content
// "Popup/Scroll View/Viewport/Content", which holds "LanguageButton0" to "LanguageButton16"
// (Button, label "Text") and the marker "SelectedImage" (placed on the current language's button).
// Closed, the list is hidden and parked at (0, 5000, 0).
#include <array>

#include "engine/core/Component.h"
#include "engine/core/InstanceState.h"
#include "engine/core/SharedInstance.h"

class Button;
class GameObject;
class ScrollView;

class LanguageSelectUIController : public Component,
                                   public SharedInstance<LanguageSelectUIController, SharedLifetime::Scene> {
    QUILLBY_COMPONENT(LanguageSelectUIController)
public:
    static constexpr int kButtonCount = 17;
    static constexpr float kParkedY = 5000;
    // The content's y that brings a button at anchored y into the middle of the view is
    // kScrollOffset - y (half the view's 1754 units); the content scrolls over kScrollRange
    // units, its height less the view's. The first button sits at the top of the list.
    static constexpr float kScrollOffset = -877;
    static constexpr float kScrollRange = 2304;
    static constexpr const char* kButtonPath = "Popup/Scroll View/Viewport/Content/LanguageButton";

    LanguageSelectUIController() = default;
    LanguageSelectUIController(const LanguageSelectUIController& o) = default;

    void Awake() override;  // binds the buttons, gives each its index
    void Start() override;  // labels in their own languages; the list closes itself
    void OnDestroy() override;

    // Shows the list scrolled to the current language, the marker on its button, and puts the
    // list's back-key handler on the stack.
    void SetOnUI();
    // Hides and parks the list and takes its back-key handler off the stack.
    void CloseUI();
    bool IsOnUI() const;
    // Button i pressed: the current language closes the list; another one saves the game, loads
    // its table and reloads the game scene.
    void OnLanguageButton(int index);

    // The language number of a button; -1 outside the list.
    static int GetButtonLanguage(int index);
    // The text id naming a button's language ("Language_Thai").
    static const char* GetButtonTextId(int index);

private:
    void BackButtonEvent();
    Sequence DelayLoadGameScene();

    InstanceState<std::array<Button*, kButtonCount>> _languageButton;
    InstanceState<GameObject*> _selectedImage;
    InstanceState<ScrollView*> _scrollView;
    InstanceState<GameObject*> _content;
};
