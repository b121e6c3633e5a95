// Every panel of the game scene pops in with "Popup_Appear", fades out with "Popup_Disappear" and
// is hidden and parked 0.25 s after closing; opening it again meanwhile keeps it showing.
#include <functional>

#include "gameui/LoadingUIController.h"
#include "gameui/PopupUIController.h"
#include "playscreen/GameOverUIController.h"
#include "playscreen/ResultUIController.h"
#include "tests/gameui/PanelFixture.h"

using namespace paneltest;

namespace {
struct PanelCase {
    const char* path;
    std::function<void()> open;
    std::function<void()> close;
};

class PanelControllerTest : public PanelFixture {
protected:
    static std::vector<PanelCase> Panels() {
        return {
            {"GameOverUI", [] { GameOverUIController::_sharedInstance->SetOnUI(); },
             [] { GameOverUIController::_sharedInstance->CloseUI(); }},
            {"ResultUI", [] { ResultUIController::_sharedInstance->SetOnResultUI(120); },
             [] { ResultUIController::_sharedInstance->CloseUI(); }},
            {"PopupUI", [] { PopupUIController::_sharedInstance->SetOnPopupUI("", "Pop_Ads_Text", "Button_Ok", {}); },
             [] { PopupUIController::_sharedInstance->ClosePopupUI(); }},
            {"LoadingCanvas/LoadingUI", [] { LoadingUIController::_sharedInstance->SetOnUI(); },
             [] { LoadingUIController::_sharedInstance->CloseUI(); }},
        };
    }
};

TEST_F(PanelControllerTest, PanelsStartHiddenWithBothClipsOfAQuarterSecond) {
    for (const PanelCase& c : Panels()) {
        SCOPED_TRACE(c.path);
        GameObject* panel = Object(c.path);
        ASSERT_NE(PanelOf(panel), nullptr);
        EXPECT_FALSE(PanelOf(panel)->IsPanelOn());
        EXPECT_TRUE(IsParked(panel));
        // The loading overlay stays active, parked out of view below its canvas.
        EXPECT_EQ(panel->IsActiveSelf(), std::string(c.path) == "LoadingCanvas/LoadingUI");
        auto* animation = panel->GetComponent<AnimationPlayer>();
        ASSERT_NE(animation, nullptr);
        EXPECT_FLOAT_EQ(animation->GetClipLength(PanelController::kAppearClip), 0.25f);
        EXPECT_FLOAT_EQ(animation->GetClipLength(PanelController::kDisappearClip), 0.25f);
    }
}

TEST_F(PanelControllerTest, OpeningPopsThePanelInAndClosingHidesItAQuarterSecondLater) {
    for (const PanelCase& c : Panels()) {
        SCOPED_TRACE(c.path);
        GameObject* panel = Object(c.path);
        c.open();
        EXPECT_TRUE(PanelOf(panel)->IsPanelOn());
        EXPECT_TRUE(panel->IsActiveSelf());
        EXPECT_TRUE(IsPlacedAtOrigin(panel));
        EXPECT_FLOAT_EQ(Alpha(panel), 0.0f);  // the first pose: faded out, shrunk
        EXPECT_FLOAT_EQ(PopupScale(panel), 0.8f);
        StepFor(0.15f);
        EXPECT_FLOAT_EQ(Alpha(panel), 1.0f);
        EXPECT_GT(PopupScale(panel), 1.0f);  // overshoots before it settles
        StepFor(0.15f);
        EXPECT_FLOAT_EQ(PopupScale(panel), 1.0f);
        EXPECT_TRUE(panel->GetComponent<CanvasGroup>()->GetBlocksRaycasts());

        c.close();
        EXPECT_FALSE(PanelOf(panel)->IsPanelOn());
        EXPECT_TRUE(PanelOf(panel)->IsPanelClosing());
        StepFor(0.1f);
        EXPECT_TRUE(panel->IsActiveSelf()) << "closing: the clip still plays";
        EXPECT_FALSE(panel->GetComponent<CanvasGroup>()->GetBlocksRaycasts()) << "a closing panel lets taps through";
        EXPECT_LT(Alpha(panel), 1.0f);
        EXPECT_LT(PopupScale(panel), 1.0f);
        StepFor(0.1f);
        EXPECT_TRUE(panel->IsActiveSelf());
        StepFor(0.1f);
        EXPECT_FALSE(panel->IsActiveSelf());
        EXPECT_TRUE(IsParked(panel));
        EXPECT_FALSE(PanelOf(panel)->IsPanelClosing());
    }
}

TEST_F(PanelControllerTest, ReopeningWhileClosingKeepsThePanelShowing) {
    for (const PanelCase& c : Panels()) {
        SCOPED_TRACE(c.path);
        GameObject* panel = Object(c.path);
        c.open();
        StepFor(0.3f);
        c.close();
        StepFor(0.2f);
        c.open();
        StepFor(1.0f);
        EXPECT_TRUE(PanelOf(panel)->IsPanelOn());
        EXPECT_TRUE(panel->IsActiveSelf());
        EXPECT_TRUE(IsPlacedAtOrigin(panel));
        EXPECT_FLOAT_EQ(Alpha(panel), 1.0f);
        EXPECT_FLOAT_EQ(PopupScale(panel), 1.0f);
        EXPECT_TRUE(panel->GetComponent<CanvasGroup>()->GetBlocksRaycasts());
        c.close();
        StepFor(0.3f);
        EXPECT_FALSE(panel->IsActiveSelf());
    }
}
}  // namespace
