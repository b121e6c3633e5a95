// Every label the string tables fill, in every shipped language, at the screen sizes the game
// supports: laid out with the language's font and line-break rules (best fit included), its text
// lies inside its rect and no word is broken where the language allows no break. Labels bound to a
// text id are found in the start-up and game scenes; the labels screens fill in code are listed
// below with every id they can show and the longest values their placeholders take.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "catalogue/RideManager.h"
#include "data/Utility.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/IconLabelLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/LanguageTable.h"
#include "services/LocalizationManager.h"
#include "services/TextLocalizationController.h"
#include "tests/support/HeadlessGame.h"

namespace {
constexpr int kEnglish = 10;

// The reference phone, the same phone at a low resolution, and a 3:4 tablet (the canvas keeps its
// width and centres): the pixel sizes fonts are rasterized at differ, so do hinted widths.
const Vec2 kScreenList[] = {{1125, 2436}, {450, 975}, {1536, 2048}};

// The longest values a placeholder takes: numbers with every digit, a ride's tier.
const std::string kLongNumber = Utility::GetDecimalMarkNumber(99999999);
const std::string kLongPopulation = Utility::GetDecimalMarkNumber(9999999);
const std::string kLongReward = "250000";  // a skin's coin reward, written without marks
const std::string kTier = "18";

// A label a screen fills in code: every id it can show, "*" replaced by the value given, "@" by
// every ride name; a plain label keeps its own font and line breaking (the screen sets only its text).
struct CodeLabel {
    std::string _path;
    std::vector<std::string> _idList;
    std::string _star;
    bool _hasRideName = false;
    bool _isPlain = false;
};

const std::string kPlay = "PlaySceneCanvas/PlaySceneUI/TabAnchor/";
const std::vector<CodeLabel> kCodeLabelList = {
    {"PopupUI/Popup/TitleText",
     {"Pop_GameOver_Title", "Pop_Ads_Title", "Pop_Error_Title", "Pop_Restart_Title", "Pop_Review_Title",
      "Pop_Data_WarringTitle", "Pop_Data_LessTitle"}},
    {"PopupUI/Popup/ScriptText",
     {"Pop_GameOver_Text", "Pop_Ads_Text", "Pop_Error_Text", "Pop_Restart_Text", "Pop_Review_Text01", "Pop_Data_Warring",
      "Pop_Data_Less"}},
    {"PopupUI/Popup/OkButton/Text", {"Button_Ok", "Button_Yes", "Button_ServerPark"}},
    {"PopupUI/Popup/CancelButton/Text", {"Button_Cancel", "Button_No", "Button_DevicePark"}},
    {kPlay + "InGameUIAnchor/SkillInfoUIAnchor/InfoUIAnchor/Text", {"Skill_Magic", "Skill_Hammer"}},
    {kPlay + "InGameUIAnchor/SkillInfoUIAnchor/CancelButton/Text", {"Button_Cancel"}},
    {kPlay + "SettingTab/BGM_Button/Text", {"Setting_Music_On", "Setting_Music_Off"}},
    {kPlay + "SettingTab/SFX_Button/Text", {"Setting_Sfx_On", "Setting_Sfx_Off"}},
    {kPlay + "GatchaTab/ApplyButton/Text", {"Gacha_Use01", "Gacha_Use02", "Gacha_Use03"}},
    {kPlay + "GatchaTab/Text_RideInfo", {"Gacha_Result"}, kTier, true},
    {kPlay + "RideInfoTab/NameText", {"RIde_Name"}, kTier, true, true},
    {"ResultUI/Popup/BackgroundImage/PopulationText", {"Result_Score"}, kLongPopulation},
    {"ResultUI/Popup/BackgroundImage/CoinText", {"Result_Coin"}, kLongNumber},
    {"ResultUI/Popup/ViewButton/Text", {"Result_View", "Result_End"}},
    {"MaxLevelRewardPopupUI/Popup/ScriptText", {"Gacha_Text03"}, kLongReward},
    {"StartAdItemUI/Popup/ScriptText", {"Pop_Start_Text"}, kTier},
    {"PlayingTutorialUI/Popup/SpeechBubbleImage/Image_Bubble/Text",
     {"Tutorial_Energy_Text01", "Tutorial_Energy_Text02", "Tutorial_Energy_Text03", "Tutorial_Gacha_Text01",
      "Tutorial_Gacha_Text02", "Tutorial_Gacha_Text03", "Tutorial_Boost_Text01", "Tutorial_Boost_Text02",
      "Tutorial_Boost_Text03"}},
    {"TutorialCanvas/TutorialUI/SpeechBubbleImage/Image_Bubble/Text",
     {"Tutorial_Text01", "Tutorial_Text02", "Tutorial_Text03", "Tutorial_Text04", "Tutorial_Text05", "Tutorial_Text06",
      "Tutorial_Text07", "Tutorial_Text08", "Tutorial_Text09", "Tutorial_Text10", "Tutorial_Text11"}},
};

// The start items' names, one line each, as the start screen lists the chosen ones.
const std::string kItemInfoPath = "StartUI/Popup/Select_Item_Info";
const std::vector<std::string> kItemNameIdList = {"StartItem_NoLevel1", "StartItem_BuildTopLevel", "StartItem_FeverGauge"};

// One text to try on one label.
struct Sample {
    Text* _label = nullptr;
    std::string _id;  // what the table is asked for; the text itself for a label no table fills
    std::string _star;
    bool _hasRideName = false;
    bool _isItemList = false;
    bool _isPlain = false;
};

struct Failure {
    std::string _path, _language, _text;
    float _fontSize = 0;  // as drawn (best fit included)
    float _width = 0, _height = 0;  // what the text takes, canvas units
    Rect _frame;
    Vec2 _screen;
};

std::string Replace(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) text.replace(at, from.size(), to);
    return text;
}

// The rect the label lays out in (its own units: a scaled card scales its text with it).
Rect FrameOf(Text* label) {
    RectTransform::Matrix toScreen;
    Rect rect;
    return RectTransform::ComputeLayout(label->GetGameObject(), toScreen, rect) ? rect : Rect{};
}

// Whether the label, as laid out now, lies inside its frame; what it takes (canvas units) for the report.
bool Fits(Text& label, float& width, float& height) {
    width = 0;
    for (const Text::Line& line : label.GetLines()) width = std::max(width, line._width);
    width /= Canvas::GetScreenScale();
    height = label.GetPreferredHeight();
    return label.DoesFit();
}

class LabelFitTest : public ::testing::Test {
protected:
    void SetUp() override {
        LocalizationManager::GetSharedInstance().LoadScript(kEnglish);
        _game.SetFirstPlayTutorial(true);  // its speech bubble is one of the labels
    }
    void TearDown() override {
        Renderer::Install(Renderer::CreateNull(_screenOfTheGame));
        Engine::GetSharedInstance().SetScreenSize(_screenOfTheGame);
    }

    // The scene's labels bound to an id, and the listed ones filled in code, one sample per id.
    void CollectSamples(std::vector<Sample>& samples) {
        std::vector<Text*> labels;
        for (const auto& root : Engine::GetSharedInstance().GetActiveScene()->GetRoots()) root->GetComponentsInChildren<Text>(labels, true);
        std::set<std::string> seen;  // cards repeat the same label at the same size
        for (Text* label : labels) {
            auto* controller = label->GetGameObject()->GetComponent<TextLocalizationController>();
            if (!controller || controller->GetLocalizationId().empty()) continue;
            // The same label at the same size and scale lays out alike (a smaller card's text
            // is rasterized at fewer pixels, and hinting widens it: that one is checked too).
            const Rect frame = FrameOf(label);
            const Rect drawn = label->GetGameObject()->GetComponent<RectTransform>()->GetCanvasRect();
            const long scale = frame.w > 0 ? std::lround(drawn.w / frame.w * 100) : 0;
            const std::string key = controller->GetLocalizationId() + "|" + label->GetFont() + "|" + std::to_string(label->GetFontSize()) + "|" +
                                    std::to_string(std::lround(frame.w)) + "x" + std::to_string(std::lround(frame.h)) + "@" + std::to_string(scale);
            if (seen.insert(key).second) samples.push_back({label, controller->GetLocalizationId()});
        }
        for (const CodeLabel& code : kCodeLabelList) {
            GameObject* object = GameObject::FindGlobal(code._path);
            if (!object) continue;  // the other scene's
            Text* label = object->GetComponent<Text>();
            ASSERT_NE(label, nullptr) << code._path;
            for (const std::string& id : code._idList) samples.push_back({label, id, code._star, code._hasRideName, false, code._isPlain});
        }
        if (GameObject* info = GameObject::FindGlobal(kItemInfoPath)) samples.push_back({info->GetComponent<Text>(), "", "", false, true, true});
    }

    // The texts a sample shows in the current language, as its screen builds them (one per ride
    // name where a name goes in); none when the table lacks the id.
    static std::vector<std::string> TextsOf(const Sample& sample) {
        const LocalizationManager& texts = LocalizationManager::GetSharedInstance();
        std::vector<std::string> list;
        if (sample._isItemList) {
            std::string all;
            for (const std::string& id : kItemNameIdList) all += (all.empty() ? "" : "\n") + *texts.GetLocalizedString(id);
            list.push_back(all);
            return list;
        }
        const std::string* text = texts.GetLocalizedString(sample._id);
        if (!text) return list;
        std::string base = sample._star.empty() ? *text : Replace(*text, "*", sample._star);
        if (!sample._hasRideName) {
            list.push_back(base);
            return list;
        }
        const RideManager& rides = RideManager::GetSharedInstance();
        std::set<std::string> names;
        for (int tier = 1; tier <= rides.GetRideCount(); ++tier)
            for (int skin = 0; skin < rides.GetSkinCount(tier); ++skin)
                if (const std::string* name = texts.GetLocalizedString(rides.GetRideName(tier, skin))) names.insert(*name);
        for (const std::string& name : names) list.push_back(Replace(base, "@", name));
        return list;
    }

    // Every sample in every language at every screen size; the failures found.
    void Check(std::vector<Failure>& failures) {
        std::vector<Sample> samples;
        CollectSamples(samples);
        ASSERT_FALSE(samples.empty());
        std::set<std::string> codes;
        LocalizationManager& texts = LocalizationManager::GetSharedInstance();
        for (const LanguageInfo& info : LanguageTable::GetAll()) {
            if (info._tableCode.empty() || !codes.insert(std::string(info._tableCode)).second) continue;
            const int language = static_cast<int>(info._language);
            texts.LoadScript(language);
            RefreshLayouts();
            for (const Sample& sample : samples) {
                const Rect frame = FrameOf(sample._label);
                for (const std::string& text : TextsOf(sample)) {
                    sample._label->SetText(text);
                    if (!sample._isPlain) {
                        sample._label->SetFont(texts.GetCurrentLabelFont());
                        sample._label->SetLanguage(texts.GetCurrentTextLanguage());
                    }
                    for (Vec2 screen : kScreenList) {
                        Renderer::Install(Renderer::CreateNull(screen));
                        float width = 0, height = 0;
                        if (Fits(*sample._label, width, height)) continue;
                        failures.push_back({sample._label->GetGameObject()->GetPath(), std::string(info._tableCode), text,
                                            sample._label->GetAppliedFontSize(), width, height, frame, screen});
                    }
                }
            }
        }
        ++_checkedScenes;
        EXPECT_EQ(codes.size(), 18u);
    }

    // Icons and labels side by side are placed for the texts now in them (closed panels too).
    static void RefreshLayouts() {
        std::vector<IconLabelLayout*> layouts;
        for (const auto& root : Engine::GetSharedInstance().GetActiveScene()->GetRoots()) root->GetComponentsInChildren<IconLabelLayout>(layouts, true);
        for (IconLabelLayout* layout : layouts) layout->Refresh();
    }

    static std::string Report(const std::vector<Failure>& failures) {
        std::string report;
        char line[512];
        for (const Failure& f : failures) {
            std::string text = Replace(f._text, "\n", "\\n");
            std::snprintf(line, sizeof line, "\n  %-8s %4.0fx%-4.0f size %4.1f  needs %5.0f x %-4.0f frame %5.0f x %-4.0f  %s  \"%s\"", f._language.c_str(),
                          f._screen.x, f._screen.y, f._fontSize, f._width, f._height, f._frame.w, f._frame.h, f._path.c_str(), text.c_str());
            report += line;
        }
        return report;
    }

    HeadlessGame _game;
    Vec2 _screenOfTheGame = _game.GetScreenSize();
    int _checkedScenes = 0;
};

TEST_F(LabelFitTest, EveryLabelFitsItsFrameInEveryLanguageAndScreen) {
    std::vector<Failure> failures;
    for (const char* scene : {"CIScene", "GameScene"}) {
        SCOPED_TRACE(scene);
        ASSERT_TRUE(SceneManager::LoadScene(scene));
        _game.Step(3);
        Check(failures);
        LocalizationManager::GetSharedInstance().LoadScript(kEnglish);
        Renderer::Install(Renderer::CreateNull(_screenOfTheGame));
    }
    EXPECT_EQ(_checkedScenes, 2);
    EXPECT_TRUE(failures.empty()) << failures.size() << " label texts do not fit:" << Report(failures);
}

TEST_F(LabelFitTest, IconsAndTheirLabelsStandApartInEveryLanguage) {
    struct Pair {
        std::string _button, _icon, _label, _badge;  // the badge: what else shares the row, if anything
    };
    const std::string fever = kPlay + "InGameUIAnchor/TopUI/LEFT/Fever_Ads_View/Button_ViewAds";
    const Pair pairs[] = {
        {fever, "Icon", "Label", "Image"},
        {fever, "Icon", "Label", "Text"},  // "FREE" instead of the video mark
        {kPlay + "InGameUIAnchor/BottomUI/BlockAlignUI/AdViewButton", "Icon", "Text"},
        {"ResultUI/Popup/BackgroundImage/ViewAdButton", "Icon", "Text"},
        {"FeverPopupUI/Popup/AdViewButton", "Icon", "Text"},
    };
    ASSERT_TRUE(SceneManager::LoadScene("GameScene"));
    _game.Step(3);
    // Where the glyphs of a label are: its widest line, placed in its rect by its alignment.
    auto extentOf = [](Text* label, float& left, float& right) {
        const Rect rect = label->GetGameObject()->GetComponent<RectTransform>()->GetCanvasRect();
        float width = 0;
        for (const Text::Line& line : label->GetLines()) width = std::max(width, line._width / Canvas::GetScreenScale());
        const int column = static_cast<int>(label->GetAlignment()) % 3;
        left = column == 0 ? rect.x : column == 1 ? rect.x + (rect.w - width) / 2 : rect.x + rect.w - width;
        right = left + width;
    };
    LocalizationManager& texts = LocalizationManager::GetSharedInstance();
    std::set<std::string> codes;
    for (const LanguageInfo& info : LanguageTable::GetAll()) {
        if (info._tableCode.empty() || !codes.insert(std::string(info._tableCode)).second) continue;
        texts.LoadScript(static_cast<int>(info._language));
        for (const Pair& pair : pairs) {
            SCOPED_TRACE(pair._button + " with " + pair._badge + " in " + std::string(info._tableCode));
            GameObject* button = GameObject::FindGlobal(pair._button);
            ASSERT_NE(button, nullptr);
            GameObject* badge = pair._badge.empty() ? nullptr : button->Find(pair._badge);
            if (badge) {
                button->Find("Image")->SetActive(badge->GetName() == "Image");
                button->Find("Text")->SetActive(badge->GetName() == "Text");
            }
            RefreshLayouts();
            const Rect frame = button->GetComponent<RectTransform>()->GetCanvasRect();
            const Rect icon = button->Find(pair._icon)->GetComponent<RectTransform>()->GetCanvasRect();
            Text* label = button->Find(pair._label)->GetComponent<Text>();
            float left = 0, right = 0;
            extentOf(label, left, right);
            const std::string quoted = "\"" + label->GetText() + "\"";
            EXPECT_TRUE(label->DoesFit()) << quoted << " at " << label->GetAppliedFontSize();
            EXPECT_TRUE(left >= icon.x + icon.w || right <= icon.x) << quoted << " over its icon";
            EXPECT_GE(std::min(left, icon.x), frame.x);
            EXPECT_LE(std::max(right, icon.x + icon.w), frame.x + frame.w);
            if (!badge) continue;
            float badgeLeft = 0, badgeRight = 0;
            if (Text* badgeText = badge->GetComponent<Text>()) {
                extentOf(badgeText, badgeLeft, badgeRight);
                EXPECT_TRUE(badgeText->DoesFit()) << "\"" << badgeText->GetText() << "\"";
            } else {
                const Rect badgeRect = badge->GetComponent<RectTransform>()->GetCanvasRect();
                badgeLeft = badgeRect.x;
                badgeRight = badgeRect.x + badgeRect.w;
            }
            EXPECT_GE(badgeLeft - right, 16.0f) << quoted << " runs into what follows it";
            EXPECT_LE(badgeRight, frame.x + frame.w);
        }
    }
}

}  // namespace
