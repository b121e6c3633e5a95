// Where the play screen's pictures and labels fall against one another on the shipped scene and
// prefabs, at the reference canvas: what is drawn over what, and which rects must not meet.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "collection/MaxLevelRewardPopupUIController.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/SystemLanguage.h"
#include "playscreen/PlaySceneUIController.h"
#include "playscreen/PlayingTutorialUIController.h"
#include "tests/gameui/PanelFixture.h"

using namespace paneltest;

namespace {
const std::string kHud = "PlaySceneCanvas/PlaySceneUI/TabAnchor/";
const std::string kInGame = kHud + "InGameUIAnchor/";
const std::string kGauge = kInGame + "BottomUI/SkillGauge/";
const std::string kFeverButton = kInGame + "TopUI/LEFT/Fever_Ads_View/Button_ViewAds/";

// The UI's drawing order: a parent before its children, siblings in their order.
bool IsDrawnBefore(const GameObject* a, const GameObject* b) {
    std::vector<const GameObject*> pathA, pathB;
    for (const GameObject* o = a; o; o = o->GetParent()) pathA.insert(pathA.begin(), o);
    for (const GameObject* o = b; o; o = o->GetParent()) pathB.insert(pathB.begin(), o);
    size_t k = 0;
    while (k < pathA.size() && k < pathB.size() && pathA[k] == pathB[k]) ++k;
    if (k == 0) return false;  // separate roots: not one canvas
    if (k == pathA.size()) return true;
    if (k == pathB.size()) return false;
    return pathA[k]->GetSiblingIndex() < pathB[k]->GetSiblingIndex();
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
bool Contains(const Rect& outer, const Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

class ScreenLayoutTest : public PanelFixture {
protected:
    static Rect RectOf(const std::string& path) { return Object(path)->GetComponent<RectTransform>()->GetCanvasRect(); }
    static Text* TextOf(const std::string& path) { return Object(path)->GetComponent<Text>(); }
};

TEST_F(ScreenLayoutTest, EffectsAndMarkersAreDrawnUnderTheLabelsAndBadgesTheyMeet) {
    const std::string gatcha = kHud + "GatchaTab/";
    const std::string result = "ResultUI/Popup/BackgroundImage/";
    const std::string skins = kHud + "RideInfoTab/Bg_Lower/";
    struct Case {
        std::string under, over;
    };
    const Case cases[] = {
        {gatcha + "Direction_lift/Set/Box/FX_Background", gatcha + "DefiniteReward/Label"},  // the reveal's rays
        {gatcha + "Direction_lift/Set/Box/FX_Background", gatcha + "DefiniteReward/Set"},
        {result + "Direction_Ads-Coin2x", result + "CoinText"},  // the doubling
        {result + "Direction_Result-CoinSum", result + "CoinText"},
        {skins + "Image_Selected", skins + "SkinItemAnchor/SkinItem0/Opened/Badege_New"},  // the skin marker
        {kGauge + "Gauge/SkillItemButton/CountPlate", kGauge + "Gauge/SkillItemButton/Text_SkillCount"},
        {kGauge + "Button_Recharge/CountPlate", kGauge + "Button_Recharge/Text_Count"},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(IsDrawnBefore(Object(c.under), Object(c.over))) << c.under << " under " << c.over;
}

TEST_F(ScreenLayoutTest, CountsSitOnTheirPlatesClearOfTheIconsTheyLabel) {
    const std::string icon = kGauge + "Gauge/SkillItemButton";
    for (const std::string& count : {icon + "/Text_SkillCount", kGauge + "Button_Recharge/Text_Count"}) {
        SCOPED_TRACE(count);
        const std::string plate = count.substr(0, count.rfind('/')) + "/CountPlate";
        EXPECT_TRUE(Contains(RectOf(plate), RectOf(count))) << "never on the snow behind the button";
    }
    // The bolt fills the middle of the gauge's icon: 30 % of its width, half its height.
    const Rect iconRect = RectOf(icon);
    const Rect bolt{iconRect.x + iconRect.w * 0.35f, iconRect.y + iconRect.h / 4, iconRect.w * 0.3f, iconRect.h / 2};
    EXPECT_FALSE(Overlap(RectOf(icon + "/Text_SkillCount"), bolt));
}

TEST_F(ScreenLayoutTest, TutorialBubblesLeaveTheFeverButtonAndTheGuideInView) {
    // The first-play tutorial's bubble, in a first game, as it stands when the tutorial is open.
    Record()._isTutorialClear = false;
    _game.SetFirstPlayTutorial(true);
    OpenGameScene();
    Object("TutorialCanvas/TutorialUI")->SetLocalPosition({0, 0, 0});
    PlayingTutorialUIController::_sharedInstance->SetOnUI(PlayingTutorialType::FreeBoostTutorial);
    // Without insets and under a phone's notch (44 pt at the top, 34 pt at the bottom): the HUD
    // moves down with the top inset, and the tutorials with it.
    std::vector<float> guideBelowFever;
    for (const float top : {0.0f, 44.0f * 3}) {
        SCOPED_TRACE("top inset " + std::to_string(top));
        Canvas::SetSafeAreaInsets(top, top > 0 ? 34.0f * 3 : 0);
        const Rect fever = RectOf(kInGame + "TopUI/LEFT/Fever_Ads_View");
        EXPECT_FALSE(Overlap(RectOf("TutorialCanvas/TutorialUI/SpeechBubbleImage/Image_Bubble"), fever));
        const Rect guide = RectOf("PlayingTutorialUI/Popup/Guide");
        const Rect bubble = RectOf("PlayingTutorialUI/Popup/SpeechBubbleImage/Image_Bubble");
        EXPECT_FALSE(Overlap(bubble, fever));
        EXPECT_GE(guide.y, bubble.y + bubble.h) << "the guide stands on the bubble, legs in view";
        guideBelowFever.push_back(fever.y - guide.y);
    }
    Canvas::SetSafeAreaInsets(0, 0);
    EXPECT_EQ(guideBelowFever[0], guideBelowFever[1]) << "the guide keeps its place under the FEVER button";
    PlayingTutorialUIController::_sharedInstance->CloseUI();
}

TEST_F(ScreenLayoutTest, TheFeverButtonsFreeStandsApartFromItsLabel) {
    // In its own words from the first frame it shows, and in languages whose label is wider than
    // the English one.
    for (const SystemLanguage language :
         {SystemLanguage::English, SystemLanguage::German, SystemLanguage::French, SystemLanguage::Japanese}) {
        SCOPED_TRACE(static_cast<int>(language));
        LocalizationManager::GetSharedInstance().LoadScript(static_cast<int>(language));
        PlaySceneUIController::_sharedInstance->SetOnOffButtonAdState(false);
        _game.Step();
        Text* label = TextOf(kFeverButton + "Label");
        Text* free = TextOf(kFeverButton + "Text");
        ASSERT_TRUE(free->GetGameObject()->IsActiveInHierarchy());
        EXPECT_EQ(free->GetText(), TableText("Fever_Button_Free"));
        const float labelRight = RectOf(kFeverButton + "Label").x + label->GetPreferredWidth();
        const Rect freeRect = RectOf(kFeverButton + "Text");
        const float freeLeft = freeRect.Center().x - free->GetPreferredWidth() / 2;  // centred in its rect
        EXPECT_GE(freeLeft - labelRight, 16.0f)
            << "\"" << label->GetText() << "\" and \"" << free->GetText() << "\" read as two words";
        if (language == SystemLanguage::English) {
            const Rect button = RectOf(kFeverButton.substr(0, kFeverButton.size() - 1));
            EXPECT_LE(freeRect.Center().x + free->GetPreferredWidth() / 2, button.x + button.w);
        }
        PlaySceneUIController::_sharedInstance->SetOnOffButtonAdState(true);
    }
    LocalizationManager::GetSharedInstance().LoadScript(static_cast<int>(SystemLanguage::English));
}

TEST_F(ScreenLayoutTest, TheMaxLevelRewardsCoinIconAndAmountStandSideBySideCentred) {
    MaxLevelRewardPopupUIController* popup = MaxLevelRewardPopupUIController::_sharedInstance;
    ASSERT_NE(popup, nullptr);
    const std::string button = "MaxLevelRewardPopupUI/Popup/GetRewardButton";
    for (int32_t coin : {300, 25000}) {
        SCOPED_TRACE(coin);
        popup->SetOnUI(1, 0, coin);
        StepFor(0.3f);  // its pop-in scale
        const Rect icon = RectOf(button + "/Icon");
        const Rect amount = RectOf(button + "/CoinText");  // left-aligned: its glyphs start at its left edge
        const float amountRight = amount.x + TextOf(button + "/CoinText")->GetPreferredWidth();
        EXPECT_NEAR(amount.x - (icon.x + icon.w), MaxLevelRewardPopupUIController::kRewardIconGap, 0.5f);
        EXPECT_NEAR((icon.x + amountRight) / 2, RectOf(button).Center().x, 1.0f);
        popup->CloseUI();
        StepFor(0.5f);
    }
}

}  // namespace
