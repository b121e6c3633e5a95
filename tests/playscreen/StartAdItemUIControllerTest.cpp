// The start ad offer: when a new game offers it, the tier it grants (at most 17), the paid,
// closed and failed videos, and declining it by No or the back key.
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "gameui/PopupUIController.h"
#include "playscreen/StartAdItemUIController.h"
#include "tests/playscreen/StartGameFixture.h"

using namespace startgametest;

namespace {
constexpr const char* kOffer = "StartAdItemUI";
using Event = FakeAdService::VideoEvent;

class StartAdItemUIControllerTest : public StartGameFixture {
protected:
    StartAdItemUIController* Offer() const { return StartAdItemUIController::_sharedInstance; }
    bool IsButtonOn(const char* name) const {
        return GameObject::FindGlobal(std::string(kOffer) + "/Popup/" + name)->GetComponent<Button>()->IsInteractable();
    }
};

TEST_F(StartAdItemUIControllerTest, ANewGameOffersTheHighestFoundTierUpToSeventeen) {
    struct Case {
        int foundTier;
        int offeredTier;  // 0: no offer
    };
    for (const Case& c : {Case{18, 17}, Case{17, 17}, Case{6, 6}, Case{5, 5}, Case{4, 0}}) {
        SCOPED_TRACE(c.foundTier);
        Record()._foundTier = c.foundTier;
        NewGame();
        StepFor(0.4f);
        EXPECT_FALSE(Offer()->IsOnUI());
        StepFor(0.2f);
        EXPECT_EQ(Offer()->IsOnUI(), c.offeredTier > 0);
        if (c.offeredTier == 0) continue;
        EXPECT_EQ(StartAdItemUIController::GetOfferTier(), c.offeredTier);
        const std::string tier = std::to_string(c.offeredTier);
        EXPECT_NE(TextAt(std::string(kOffer) + "/Popup/ScriptText").find(" " + tier + " "), std::string::npos);
        EXPECT_EQ(GameObject::FindGlobal(std::string(kOffer) + "/Popup/Image_FoundMaxRides")
                      ->GetComponent<Image>()
                      ->GetSprite(),
                  RideManager::GetSharedInstance().GetRideSprite(c.offeredTier, 0));
        Offer()->CloseUI();
        StepFor(0.3f);
    }
}

TEST_F(StartAdItemUIControllerTest, APaidVideoPlacesTheOfferedRideAndClosesTheOffer) {
    Record()._foundTier = 18;
    NewGame();
    StepFor(0.6f);
    ASSERT_TRUE(Offer()->IsOnUI());
    FakeAdService& ads = _game.GetAdService();
    ads.SetRewardedVideoAvailable(true);
    ads.SetRewardedVideoShowScript({Event::Rewarded, Event::Closed});
    EXPECT_TRUE(_game.Click(std::string(kOffer) + "/Popup/YesButton"));
    EXPECT_FALSE(IsButtonOn("YesButton"));
    EXPECT_FALSE(IsButtonOn("NoButton"));
    StepFor(0.5f);
    EXPECT_EQ(CountRidesOfTier(17), 1);
    EXPECT_EQ(CountRidesOfTier(18), 0);
    EXPECT_FALSE(Offer()->IsPanelOn());
    EXPECT_EQ(CountAppEvents("LogAppEvent advertisement start_ride_get=true"), 1u);
    EXPECT_EQ(_analytics.Count("advertisement {\"start_ride_get\":true}"), 1u);
    EXPECT_EQ(BackStackOperations(), std::vector<std::string>{"QuitBackButtonEvent"});
}

TEST_F(StartAdItemUIControllerTest, AFailedVideoKeepsTheOfferOpenForAnotherTryAndAClosedOneGrantsNothing) {
    Record()._foundTier = 6;
    NewGame();
    StepFor(0.6f);
    ASSERT_TRUE(Offer()->IsOnUI());
    FakeAdService& ads = _game.GetAdService();
    ads.SetRewardedVideoAvailable(true);
    ads.SetRewardedVideoShowScript({Event::ShowFailed});
    _game.ExpectError("Video Ads Failed");
    const std::vector<int> before = RideTiers();
    EXPECT_TRUE(_game.Click(std::string(kOffer) + "/Popup/YesButton"));
    StepFor(0.5f);
    EXPECT_TRUE(Offer()->IsOnUI());
    EXPECT_TRUE(IsButtonOn("YesButton"));
    EXPECT_TRUE(IsButtonOn("NoButton"));
    EXPECT_EQ(PopupUIController::_sharedInstance->GetScriptKey(), "Pop_Ads_Text");
    EXPECT_TRUE(PopupUIController::_sharedInstance->IsPanelOn());
    EXPECT_EQ(RideTiers(), before);
    PopupUIController::_sharedInstance->OnOkButton();
    StepFor(0.3f);

    // Tried again, and closed before it paid: the offer goes, nothing is placed.
    ads.SetRewardedVideoShowScript({Event::Closed});
    EXPECT_TRUE(_game.Click(std::string(kOffer) + "/Popup/YesButton"));
    StepFor(0.5f);
    EXPECT_FALSE(Offer()->IsPanelOn());
    EXPECT_EQ(RideTiers(), before);
    EXPECT_EQ(CountAppEvents("LogAppEvent advertisement start_ride_get=true"), 0u);
}

TEST_F(StartAdItemUIControllerTest, NoAndTheBackKeyDeclineTheOffer) {
    Record()._foundTier = 9;
    for (bool isBackKey : {false, true}) {
        SCOPED_TRACE(isBackKey ? "back key" : "No");
        NewGame();
        StepFor(0.6f);
        ASSERT_TRUE(Offer()->IsOnUI());
        EXPECT_EQ(BackStackOperations(), (std::vector<std::string>{"QuitBackButtonEvent", "BackButtonEvent"}));
        const size_t buttonCues = Plays(SfxType::UI_Button);
        if (isBackKey) _game.PressBack();
        else EXPECT_TRUE(_game.Click(std::string(kOffer) + "/Popup/NoButton"));
        EXPECT_EQ(Plays(SfxType::UI_Button), buttonCues + (isBackKey ? 0 : 1));
        EXPECT_FALSE(Offer()->IsPanelOn());
        EXPECT_EQ(BackStackOperations(), std::vector<std::string>{"QuitBackButtonEvent"});
        StepFor(0.3f);
    }
    EXPECT_EQ(CountAppEvents("LogAppEvent advertisement start_ride_get=false"), 2u);
    EXPECT_EQ(_analytics.Count("advertisement {\"start_ride_get\":false}"), 2u);
}
}  // namespace
