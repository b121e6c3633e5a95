// The play screen's frame in the shipped GameScene: the coin label and the lottery badges, the tab
// bar's slide and back key, the top menu, the restart confirmation and the one-time gift.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "data/GameDataManager.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Resources.h"
#include "engine/io/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/util/Clock.h"
#include "gameui/AndroidBackButtonManager.h"
#include "gameui/PopupUIController.h"
#include "platform/FakeAdService.h"
#include "platform/FakeDeviceInfo.h"
#include "platform/FakeGameServices.h"
#include "platform/SystemLanguage.h"
#include "playscreen/PlaySceneUIController.h"
#include "services/LocalizationManager.h"
#include "tests/board/PlaySceneFixture.h"

namespace {
using playscenetest::PlaySceneFixture;

const std::string kUI = "PlaySceneCanvas/PlaySceneUI/";
const std::string kTop = kUI + "TabAnchor/InGameUIAnchor/TopUI/";
const std::string kTabBar = kUI + "BottmTapMenu_UI/";
const std::string kGift = kTop + "LEFT/PreRegistration_Reward";

class PlaySceneUIControllerHudTest : public PlaySceneFixture {
protected:
    void SetUp() override {
        PlaySceneFixture::SetUp();
        if (HasFatalFailure()) return;
        // A first game opens the lottery tutorial on the lottery tab: back on the play tab.
        _game.StepSeconds(PlayBoardController::kItemDelay + 0.1f);
        Hud()->SetTab(TabState::Play);
        Settle();
        Record()._isGatchTutorial = true;  // and not again after a restart
        Record()._isBoostTutorial = true;
        _audio->ClearLog();
    }
    PlaySceneUIController* Hud() const { return PlaySceneUIController::_sharedInstance; }
    static GameObject* Object(const std::string& path) { return GameObject::FindGlobal(path); }
    static bool IsShown(const std::string& path) { return Object(path)->IsActiveInHierarchy(); }
    static std::string TextAt(const std::string& path) { return Object(path)->GetComponent<Text>()->GetText(); }
    void Settle() { _game.StepSeconds(PlaySceneUIController::kTabSlideSeconds + 0.1f); }
    static std::vector<std::string> Handlers() {
        std::vector<std::string> names;
        for (const auto& handler : AndroidBackButtonManager::GetSharedInstance().GetBackButtonEventList())
            names.emplace_back(handler._operation);
        return names;
    }
    static size_t CountHandler(const std::string& name) {
        const std::vector<std::string> names = Handlers();
        return static_cast<size_t>(std::count(names.begin(), names.end(), name));
    }
    static bool IsTabCanvasOn(const char* panel) {
        return Object(kUI + "TabAnchor/" + panel)->GetComponent<Canvas>()->IsEnabled();
    }
};

// Contrast of WCAG 2: (L1 + 0.05) / (L2 + 0.05) of the relative luminances.
double Luminance(Color c) {
    auto channel = [](float v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}
double Contrast(Color a, Color b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
Color Over(Color top, float alpha, Color below) {
    return {top.r * alpha + below.r * (1 - alpha), top.g * alpha + below.g * (1 - alpha),
            top.b * alpha + below.b * (1 - alpha), 1};
}

TEST_F(PlaySceneUIControllerHudTest, TheCountersStandOutOnTheirPlatesOverAnyBackground) {
    // Each plate's layers (fill and opacity, in drawing order) laid over a white and a black park.
    const std::string top = kTop + "LEFT/";
    const std::string gauge = kUI + "TabAnchor/InGameUIAnchor/BottomUI/SkillGauge/Gauge/";
    const std::pair<const char*, std::vector<std::string>> plateList[] = {
        {"Hud_Plate_Population",
         {top + "PopulationImage/PopulationText", top + "PopulationImage/BestPopulationText",
          top + "PopulationImage/BestLabel"}},
        {"Hud_Plate_Coin", {top + "GoldImage/Set/CoinText", top + "GoldImage/Set/Info/Text"}},
        {"Hud_Plate_Energy", {gauge + "Text_Info"}},
    };
    static const std::regex layer(R"re(fill="#([0-9a-f]{6})" fill-opacity="([0-9.]+)")re");
    for (const auto& [plate, labels] : plateList) {
        SCOPED_TRACE(plate);
        std::ifstream file(Resources::GetAssetsRoot() + "/Sprites/UI/" + plate + ".svg");
        ASSERT_TRUE(file.good());
        std::stringstream svg;
        svg << file.rdbuf();
        const std::string text = svg.str();
        for (Color background : {Color{1, 1, 1, 1}, Color{0, 0, 0, 1}}) {
            Color shown = background;
            int layers = 0;
            for (auto it = std::sregex_iterator(text.begin(), text.end(), layer); it != std::sregex_iterator();
                 ++it, ++layers) {
                const unsigned rgb = std::stoul((*it)[1].str(), nullptr, 16);
                const Color fill{((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, 1};
                shown = Over(fill, std::stof((*it)[2].str()), shown);
            }
            ASSERT_GE(layers, 2);
            for (const std::string& label : labels) {
                Color color = Object(label)->GetComponent<Text>()->GetColor();
                EXPECT_GE(Contrast(color, shown), 4.5) << label;
            }
        }
    }
}

TEST_F(PlaySceneUIControllerHudTest, TheCoinLabelSetsTheLotteryBadgeUnlessAFreeDrawWaits) {
    const std::string count = kTabBar + "TabButton3/Notification_Enable_Gatcha";
    const std::string free = kTabBar + "TabButton3/Notification_Gatcha_Free";
    struct Case {
        int32_t coin;
        bool isFreeGatcha;
        const char* countText;  // the badge's count (left as it was below 1000)
        GatchaTabButtonNotiState state;
    };
    const Case caseList[] = {
        {12345, false, "12", GatchaTabButtonNotiState::Gatcha}, {999, false, "12", GatchaTabButtonNotiState::None},
        {1000, false, "1", GatchaTabButtonNotiState::Gatcha},   {5000, true, "5", GatchaTabButtonNotiState::FreeGatcha},
        {0, true, "5", GatchaTabButtonNotiState::FreeGatcha},
    };
    for (const Case& c : caseList) {
        SCOPED_TRACE(c.coin);
        Record()._isFreeGatcha = c.isFreeGatcha;
        if (c.isFreeGatcha) Hud()->SetGatchaTabButtonState(GatchaTabButtonNotiState::FreeGatcha);
        Hud()->SetCoinText(c.coin);
        EXPECT_EQ(TextAt(kTop + "LEFT/GoldImage/Set/CoinText"), std::to_string(c.coin));
        EXPECT_EQ(TextAt(count + "/Set/Text_Count"), c.countText);
        EXPECT_EQ(Hud()->GetGatchaTabButtonState(), c.state);
        EXPECT_EQ(IsShown(count), c.state == GatchaTabButtonNotiState::Gatcha);
        EXPECT_EQ(IsShown(free), c.state == GatchaTabButtonNotiState::FreeGatcha);
    }
}

TEST_F(PlaySceneUIControllerHudTest, TheNewRideMarkFollowsTheBoardAndTheCollection) {
    Hud()->SetOffRideInfoNoti();
    EXPECT_FALSE(IsShown(kTabBar + "TabButton1/Image_NewMark"));
    Hud()->SetRideInfoButtonUI();
    EXPECT_TRUE(IsShown(kTabBar + "TabButton1/Image_NewMark"));
}

TEST_F(PlaySceneUIControllerHudTest, TabsSlideThePanelsIntoViewAndTheBackKeyReturnsToPlay) {
    const float width = Hud()->GetLayoutWidth();
    GameObject* anchor = Object(kUI + "TabAnchor");
    struct Case {
        const char* button;
        TabState tab;
        float x;
        const char* panel;  // the one panel drawn once the slide ends
        float volume;
        float parkX;  // the park behind slides a little the other way
    };
    const Case caseList[] = {
        {"TabButton1", TabState::MyRide, width, "RideInfoTab", 0.5f, 5},
        {"TabButton3", TabState::Gatcha, -width, "GatchaTab", 0.5f, -5},
        {"TabButton4", TabState::Setting, -2 * width, "SettingTab", 0.5f, -5},
    };
    GameObject* park = _board->GetGameObject();
    for (const Case& c : caseList) {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(_game.Click(kTabBar + c.button));
        EXPECT_EQ(Plays(SfxType::UI_Button), 1u);
        _audio->ClearLog();
        EXPECT_EQ(Hud()->GetTabState(), c.tab);
        EXPECT_TRUE(IsTabCanvasOn(c.panel)) << "drawn while it slides in";
        Settle();
        EXPECT_FLOAT_EQ(anchor->GetLocalPosition().x, c.x);
        EXPECT_FLOAT_EQ(park->GetLocalPosition().x, c.parkX);
        for (const char* panel : {"RideInfoTab", "GatchaTab", "SettingTab"})
            EXPECT_EQ(IsTabCanvasOn(panel), panel == std::string(c.panel)) << panel;
        const float buttonX = Object(kTabBar + c.button)->GetLocalPosition().x;
        EXPECT_FLOAT_EQ(Object(kTabBar + "SelectedArrow")->GetLocalPosition().x, buttonX);
        EXPECT_FLOAT_EQ(Object(kTabBar + "SelectedImage")->GetLocalPosition().x, buttonX);
        EXPECT_FALSE(Object(kTabBar + c.button)->GetComponent<Button>()->IsInteractable());
        EXPECT_FLOAT_EQ(MusicVolume(), c.volume);
        EXPECT_EQ(CountHandler("TabChangeAndroidBackButtonEvent"), 1u);

        _game.PressBack();
        EXPECT_EQ(Hud()->GetTabState(), TabState::Play);
        EXPECT_EQ(CountHandler("TabChangeAndroidBackButtonEvent"), 0u);
        Settle();
        EXPECT_FLOAT_EQ(anchor->GetLocalPosition().x, 0);
        EXPECT_FLOAT_EQ(park->GetLocalPosition().x, 0);
        for (const char* panel : {"RideInfoTab", "GatchaTab", "SettingTab"})
            EXPECT_FALSE(IsTabCanvasOn(panel)) << panel;
        EXPECT_FLOAT_EQ(MusicVolume(), 1.0f);
    }
    // From the collection to the settings, the panels passed on the way are drawn.
    Hud()->SetTab(TabState::MyRide);
    Settle();
    Hud()->SetTab(TabState::Setting);
    for (const char* panel : {"RideInfoTab", "GatchaTab", "SettingTab"}) EXPECT_TRUE(IsTabCanvasOn(panel)) << panel;
}

TEST_F(PlaySceneUIControllerHudTest, TheTabShownSelectedAgainStillClosesTheMenuAndChecksTheInterstitial) {
    FakeAdService& ads = _game.GetAdService();
    ads.SetInterstitialReady(true);
    GameDataManager::GetSharedInstance().SetInterstitialCoolTime(DateTime::Now().AddMinutes(-1));
    Hud()->SetOnOffTopMenuUI(true);
    Hud()->SetTab(TabState::Play);
    EXPECT_FALSE(Hud()->IsMenuOn());
    _game.StepSeconds(0.6f);
    EXPECT_EQ(ads.GetShowInterstitialCount(), 1);
    EXPECT_GT(GameDataManager::GetSharedInstance().GetInterstitialCoolTime(), DateTime::Now().AddMinutes(2.9));

    // Selected again on a panel tab, the back handler stays there once.
    Hud()->SetTab(TabState::Gatcha);
    Hud()->SetTab(TabState::Gatcha);
    EXPECT_EQ(CountHandler("TabChangeAndroidBackButtonEvent"), 1u);
}

TEST_F(PlaySceneUIControllerHudTest, TheTopMenuPushesItsHandlerOnceAndTheBackKeyClosesOnlyIt) {
    GameObject* menu = Object(kTop + "TopMenu");
    EXPECT_FLOAT_EQ(menu->GetLocalPosition().y, PlaySceneUIController::kTopMenuClosedY);
    EXPECT_FALSE(menu->IsActiveInHierarchy()) << "the closed menu is not drawn at all";
    ASSERT_TRUE(_game.Click(kTop + "RIGHT/TopButton"));
    Hud()->SetOnOffTopMenuUI(true);
    EXPECT_EQ(CountHandler("AndroidBackButtonEvent"), 1u);
    _game.StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(menu->GetLocalPosition().y, PlaySceneUIController::kTopMenuOpenY);

    // On a panel tab with the menu open, the back key closes the menu and leaves the tab.
    Hud()->SetTab(TabState::Gatcha);
    Settle();
    Hud()->SetOnOffTopMenuUI(true);
    _game.PressBack();
    EXPECT_FALSE(Hud()->IsMenuOn());
    EXPECT_EQ(Hud()->GetTabState(), TabState::Gatcha);
    EXPECT_EQ(CountHandler("AndroidBackButtonEvent"), 0u);
    _game.StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(menu->GetLocalPosition().y, PlaySceneUIController::kTopMenuClosedY);
    EXPECT_FALSE(menu->IsActiveInHierarchy());
    _game.PressBack();
    EXPECT_EQ(Hud()->GetTabState(), TabState::Play);
}

TEST_F(PlaySceneUIControllerHudTest, TheCreditsSlideInAndTheBackKeyClosesThem) {
    const std::string credits = kUI + "TabAnchor/InGameUIAnchor/Credits";
    ASSERT_TRUE(_game.Click(kTop + "RIGHT/TopButton"));
    ASSERT_TRUE(_game.Click(kTop + "TopMenu/CreditButton"));
    _game.StepSeconds(0.6f);
    EXPECT_TRUE(IsShown(credits));
    EXPECT_FLOAT_EQ(Object(credits)->GetLocalPosition().y, 0);
    EXPECT_TRUE(IsShown(credits + "/Frame/Text_Credits_Eng"));
    EXPECT_FALSE(IsShown(credits + "/Frame/Text_Credits_Kor"));
    _game.PressBack();
    EXPECT_TRUE(Hud()->IsMenuOn()) << "only the credits close";
    _game.StepSeconds(0.6f);
    EXPECT_FALSE(IsShown(credits));

    // In Korean the Korean credits show (the scene is loaded anew after a change of language).
    LocalizationManager::GetSharedInstance().LoadScript(static_cast<int>(SystemLanguage::Korean));
    ASSERT_TRUE(SceneManager::LoadScene("GameScene"));
    _game.Step();
    EXPECT_TRUE(Object(credits + "/Frame/Text_Credits_Kor")->IsActiveSelf());
    EXPECT_FALSE(Object(credits + "/Frame/Text_Credits_Eng")->IsActiveSelf());
    LocalizationManager::GetSharedInstance().LoadScript(static_cast<int>(SystemLanguage::English));
}

TEST_F(PlaySceneUIControllerHudTest, RestartAsksFirstAndYesStartsANewGameWithoutReward) {
    LayOut({{0, 0, 3}, {1, 1, 4}, {2, 2, 5}});
    _board->SaveCurrentRideState();
    const std::vector<int32_t> before = _board->GetBoardTiers();
    const int32_t coin = Record()._coin;
    PopupUIController* popup = PopupUIController::_sharedInstance;

    ASSERT_TRUE(_game.Click(kTop + "RIGHT/TopButton"));
    ASSERT_TRUE(_game.Click(kTop + "TopMenu/RestartButton"));
    EXPECT_EQ(popup->GetScriptKey(), "Pop_Restart_Text");
    ASSERT_TRUE(_game.Click("PopupUI/Popup/CancelButton"));  // No
    _game.StepSeconds(0.5f);
    EXPECT_EQ(_board->GetBoardTiers(), before);
    EXPECT_TRUE(Hud()->IsMenuOn());

    ASSERT_TRUE(_game.Click(kTop + "TopMenu/RestartButton"));
    ASSERT_TRUE(_game.Click("PopupUI/Popup/OkButton"));  // Yes
    _game.StepSeconds(0.5f);
    EXPECT_FALSE(Hud()->IsMenuOn());
    std::vector<int32_t> tiers = _board->GetBoardTiers();
    EXPECT_EQ(std::count(tiers.begin(), tiers.end(), 1), 2) << "a new game of two tier-1 rides";
    EXPECT_EQ(std::count(tiers.begin(), tiers.end(), 0), 14);
    EXPECT_EQ(Record()._coin, coin);
    EXPECT_EQ(Hud()->GetTabState(), TabState::Play);
}

TEST_F(PlaySceneUIControllerHudTest, TheGiftShowsOnlyInItsWindowAndIsGivenOnce) {
    Record()._isTutorialClear = true;
    struct Case {
        DateTime now;
        bool isShown;
    };
    const Case caseList[] = {
        {DateTime::FromParts(2018, 3, 15), false},  // the window's edges are excluded
        {DateTime::FromParts(2018, 4, 5), false},
        {DateTime::FromParts(2026, 6, 15), false},
        {DateTime::FromParts(2018, 3, 20, 9), true},
    };
    for (const Case& c : caseList) {
        SCOPED_TRACE(c.now.ToString());
        Clock::SetFixedLocalOffsetSeconds(0);
        Clock::SetFixedUtcTicks(c.now.GetTicks());
        Hud()->SetOnOffSpecialGiftUI(true);
        _game.StepSeconds(0.6f);
        EXPECT_EQ(IsShown(kGift), c.isShown);
        if (c.isShown) {
            EXPECT_FLOAT_EQ(Object(kGift)->GetLocalPosition().x, PlaySceneUIController::kGiftOnX);
        }
    }
    const int32_t items = Record()._skillPointRechargeItem;
    ASSERT_TRUE(_game.Click(kGift));
    EXPECT_FALSE(_game.Click(kGift)) << "the button is off after a claim";
    Hud()->OnSpecialGiftButton();
    EXPECT_TRUE(Record()._isSpecialThirdGift);
    EXPECT_EQ(Record()._skillPointRechargeItem, items + PlaySceneUIController::kSpecialGiftItemCount);
    _game.StepSeconds(1.2f);
    EXPECT_FALSE(IsShown(kGift));
    EXPECT_EQ(TextAt(kUI + "TabAnchor/InGameUIAnchor/BottomUI/SkillGauge/Button_Recharge/Text_Count"),
              "x" + std::to_string(items + PlaySceneUIController::kSpecialGiftItemCount));
}

TEST_F(PlaySceneUIControllerHudTest, TheSortOfferSlidesAndItsVideoSortsOnceOrTellsItFailed) {
    const std::string offer = kUI + "TabAnchor/InGameUIAnchor/BottomUI/BlockAlignUI";
    FakeAdService& ads = _game.GetAdService();
    Hud()->SetOnOffAdSortUI(true);
    _game.StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(Object(offer)->GetLocalPosition().x, PlaySceneUIController::kSortOnX);

    ads.SetRewardedVideoAvailable(false);
    ASSERT_TRUE(_game.Click(offer + "/AdViewButton"));
    EXPECT_EQ(PopupUIController::_sharedInstance->GetScriptKey(), "Pop_Ads_Text");
    EXPECT_FALSE(Record()._isAdViewSort);
    _game.StepSeconds(0.6f);
    EXPECT_FALSE(IsShown(offer)) << "hidden once out of view";

    PopupUIController::_sharedInstance->ClosePopupUI();
    LayOutStuckBoard();
    ads.SetRewardedVideoAvailable(true);
    ads.SetRewardedVideoShowScript({FakeAdService::VideoEvent::Rewarded, FakeAdService::VideoEvent::Closed});
    Hud()->SetOnOffAdSortUI(true);
    _game.StepSeconds(0.6f);
    ASSERT_TRUE(_game.Click(offer + "/AdViewButton"));
    _game.StepSeconds(0.5f);
    EXPECT_TRUE(Record()._isAdViewSort);
}

TEST_F(PlaySceneUIControllerHudTest, TheGameServicesButtonsShowWhenSignedInAndOpenTheirScreens) {
    FakeGameServices& services = _game.GetGameServices();
    EXPECT_FALSE(IsShown(kTop + "RIGHT/GoogleAchievement"));
    services.SetSignedIn(true);
    Hud()->SetOnGooglePlayButton();
    ASSERT_TRUE(_game.Click(kTop + "RIGHT/GoogleAchievement"));
    ASSERT_TRUE(_game.Click(kTop + "RIGHT/GoogleLeaderboard"));
    EXPECT_EQ(services.GetAchievementsScreenCount(), 1);
    EXPECT_EQ(services.GetLeaderboardScreenCount(), 1);

    ASSERT_TRUE(_game.Click(kTop + "RIGHT/TopButton"));
    ASSERT_TRUE(_game.Click(kTop + "TopMenu/MoreGamesButton"));
    ASSERT_FALSE(_game.GetDeviceInfo().GetOpenedUrlList().empty());
    EXPECT_EQ(_game.GetDeviceInfo().GetOpenedUrlList().back(),
              Settings::GetString(PlaySceneUIController::kMoreGamesSetting, "https://quillby.example.com/games"));
}

}  // namespace
