// The shared message popup in both forms: texts from the string table, the buttons' places, the
// callbacks used once, and the back key over the scene's root handler.
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "gameui/PopupUIController.h"
#include "tests/gameui/PanelFixture.h"

using namespace paneltest;

namespace {
constexpr const char* kPopup = "PopupUI";

class PopupUIControllerTest : public PanelFixture {
protected:
    void SetUp() override {
        PanelFixture::SetUp();
        _popup = PopupUIController::_sharedInstance;
        ASSERT_NE(_popup, nullptr);
        ASSERT_EQ(BackStackOperations(), std::vector<std::string>{"QuitBackButtonEvent"});
    }
    void OpenOneButton(const std::string& titleKey = "Pop_Ads_Title") {
        _popup->SetOnPopupUI(titleKey, "Pop_Ads_Text", "Button_Ok", [this] { _runList.push_back("ok"); });
    }
    void OpenTwoButton(bool hasCancel) {
        PopupUIController::VoidCallback cancel;
        if (hasCancel) cancel = [this] { _runList.push_back("cancel"); };
        _popup->SetOnPopupUI(
            "Pop_Restart_Title", "Pop_Restart_Text", "Button_Yes", "Button_No", [this] { _runList.push_back("yes"); },
            cancel);
    }
    static GameObject* Button(const char* name) { return Object(std::string(kPopup) + "/Popup/" + name); }
    static bool IsShownAt(const char* name, Vec2 position) {
        GameObject* button = Button(name);
        Vec3 p = button->GetLocalPosition();
        return button->IsActiveSelf() && p.x == position.x && p.y == position.y;
    }

    PopupUIController* _popup = nullptr;
    std::vector<std::string> _runList;
};

TEST_F(PopupUIControllerTest, BothFormsShowTheirTextsAndButtonsAndUseTheCallbackOnce) {
    OpenTwoButton(true);
    EXPECT_EQ(Plays(SfxType::Popup), 1u);
    EXPECT_EQ(TextAt("PopupUI/Popup/TitleText"), TableText("Pop_Restart_Title"));
    EXPECT_EQ(TextAt("PopupUI/Popup/ScriptText"), TableText("Pop_Restart_Text"));
    EXPECT_EQ(TextAt("PopupUI/Popup/OkButton/Text"), TableText("Button_Yes"));
    EXPECT_EQ(TextAt("PopupUI/Popup/CancelButton/Text"), TableText("Button_No"));
    EXPECT_TRUE(IsShownAt("OkButton", PopupUIController::kOkButtonPosition));
    EXPECT_TRUE(IsShownAt("CancelButton", PopupUIController::kCancelButtonPosition));
    EXPECT_TRUE(_game.Click("PopupUI/Popup/CancelButton"));
    EXPECT_EQ(_runList, std::vector<std::string>{"cancel"});
    EXPECT_EQ(Plays(SfxType::UI_Button), 1u);
    EXPECT_FALSE(_popup->IsPanelOn());
    EXPECT_EQ(BackStackOperations(), std::vector<std::string>{"QuitBackButtonEvent"});

    // A one-button request without a title hides it; the next request with one shows it again.
    _runList.clear();
    OpenOneButton("");
    EXPECT_FALSE(Object("PopupUI/Popup/TitleText")->IsActiveSelf());
    EXPECT_EQ(TextAt("PopupUI/Popup/OkButton/Text"), TableText("Button_Ok"));
    EXPECT_TRUE(IsShownAt("OkButton", PopupUIController::kSingleOkButtonPosition));
    EXPECT_FALSE(Button("CancelButton")->IsActiveSelf());
    OpenOneButton();
    EXPECT_TRUE(Object("PopupUI/Popup/TitleText")->IsActiveSelf());
    EXPECT_EQ(TextAt("PopupUI/Popup/TitleText"), TableText("Pop_Ads_Title"));
    EXPECT_EQ(BackStackOperations(), (std::vector<std::string>{"QuitBackButtonEvent", "SingleButtonBackButtonEvent"}))
        << "a request while the popup shows replaces its handler";
    // Tapped twice as a player would: the closing popup lets the second tap through.
    Rect ok = Button("OkButton")->GetComponent<RectTransform>()->GetScreenRect();
    const Vec2 center{ok.x + ok.w / 2, ok.y + ok.h / 2};
    _game.Tap(center);
    EXPECT_FALSE(_popup->IsPanelOn());
    _game.Tap(center);
    EXPECT_EQ(_runList, std::vector<std::string>{"ok"});
    EXPECT_EQ(Plays(SfxType::UI_Button), 2u);
}

TEST_F(PopupUIControllerTest, BackKeyDoesWhatTheFormsOwnButtonDoes) {
    struct Case {
        const char* name;
        std::function<void()> open;
        std::vector<std::string> runs;
    };
    const Case cases[] = {
        {"two buttons with a cancel callback", [this] { OpenTwoButton(true); }, {"cancel"}},
        {"two buttons without a cancel callback", [this] { OpenTwoButton(false); }, {}},
        {"one button", [this] { OpenOneButton(); }, {"ok"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        _runList.clear();
        c.open();
        _game.PressBack();
        EXPECT_EQ(_runList, c.runs);
        EXPECT_FALSE(_popup->IsPanelOn());
        EXPECT_EQ(Plays(SfxType::UI_Button), 0u) << "the back key makes no button sound";
        EXPECT_EQ(BackStackOperations(), std::vector<std::string>{"QuitBackButtonEvent"});
        // The next press reaches the root, which asks to quit; the used callback stays unused.
        _game.PressBack();
        EXPECT_EQ(_runList, c.runs);
        EXPECT_TRUE(_popup->IsPanelOn());
        EXPECT_EQ(_popup->GetScriptKey(), "Pop_GameOver_Text");
        _game.PressBack();
        StepFor(0.3f);
    }
}

TEST_F(PopupUIControllerTest, OneButtonPopupAfterATwoButtonOneNeverRunsTheEarlierCancel) {
    struct Case {
        const char* name;
        bool isClosedFirst;
    };
    for (const Case& c : {Case{"after it closed", true}, Case{"while it shows", false}}) {
        SCOPED_TRACE(c.name);
        _runList.clear();
        OpenTwoButton(true);
        if (c.isClosedFirst) {
            EXPECT_TRUE(_game.Click("PopupUI/Popup/OkButton"));
        }
        _runList.clear();
        OpenOneButton();
        StepFor(0.3f);
        EXPECT_TRUE(_popup->IsPanelOn());
        EXPECT_FALSE(Button("CancelButton")->IsActiveSelf());
        EXPECT_TRUE(IsShownAt("OkButton", PopupUIController::kSingleOkButtonPosition));
        _game.PressBack();
        EXPECT_EQ(_runList, std::vector<std::string>{"ok"});
        EXPECT_EQ(BackStackOperations(), std::vector<std::string>{"QuitBackButtonEvent"});
        StepFor(0.3f);
    }
}
}  // namespace
