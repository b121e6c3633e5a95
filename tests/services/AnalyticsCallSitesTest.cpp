// The analytics events of the game's own call sites, played through the game scene, arriving at
// the reference document store with their fields in order (the same events reach the app-event
// log): the magic wand, then a game that ends and is restarted from its result; the other items,
// the in-play tutorials and the start offer. The sign-in events have their own tests, with the
// start-up scene and the settings.
#include <gtest/gtest.h>

#include <algorithm>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "DocumentStoreServer.h"
#include "engine/io/HttpClient.h"
#include "engine/io/Settings.h"
#include "engine/ui/Button.h"
#include "platform/FakeAppEventLog.h"
#include "playscreen/GameOverUIController.h"
#include "playscreen/PlaySceneUIController.h"
#include "playscreen/PlayingTutorialUIController.h"
#include "playscreen/ResultUIController.h"
#include "playscreen/StartAdItemUIController.h"
#include "services/Statlark.h"
#include "tests/board/PlaySceneFixture.h"

namespace {
using playscenetest::PlaySceneFixture;
constexpr const char* kAppKey = "qlbyev";
constexpr Vec2 kPress{280, 600};  // screen pixels, over the touch area
constexpr const char* kRestart = "ResultUI/Popup/BackgroundImage/RestartButton";

class AnalyticsCallSitesTest : public PlaySceneFixture {
protected:
    void SetUp() override {
        PlaySceneFixture::SetUp();
        DocumentStoreServer::Options options;
        options.port = 0;
        options.dbPath = _game.GetTempDir().File("documents.sqlite");
        options.isQuiet = true;
        _store = std::make_unique<DocumentStoreServer>(options);
        std::string error;
        ASSERT_TRUE(_store->Start(error)) << error;
        Settings::Set(Statlark::kUrlSetting, "http://127.0.0.1:" + std::to_string(_store->GetPort()) + "/");
        Statlark::GetSharedInstance().SetAppKey(kAppKey);
    }
    void TearDown() override {
        HttpClient::Reset();
        if (_store) _store->Stop();
    }
    // Lets every transfer finish in real time, then one frame.
    void Settle() {
        HeadlessGame::LetTransfersFinish();
        _game.Step();
    }
    void Swipe(Vec2 offset) {
        _game.Swipe(kPress, kPress + offset, 2);
        Settle();
    }
    // "key {fields}" of every document that arrived for a type, oldest first, without the
    // device fields (which another test checks).
    std::vector<std::string> Arrived(const std::string& type) {
        std::string error;
        auto texts = _store->GetStore().GetDocuments(DocumentStoreServer::CollectionOf(kAppKey, type), 100, error);
        EXPECT_TRUE(texts) << error;
        std::vector<std::string> list;
        for (const std::string& text : texts.value_or(std::vector<std::string>{})) {
            nlohmann::ordered_json document = nlohmann::ordered_json::parse(text);
            EXPECT_EQ((--document.end()).key(), "created_at") << text;
            for (const char* device : {"uuid", "os", "device_model", "device_name", "created_at"})
                document.erase(device);
            list.push_back(document.dump());
        }
        return list;
    }

    std::unique_ptr<DocumentStoreServer> _store;
};

TEST_F(AnalyticsCallSitesTest, ItemUseGameOverAndRestartArriveAtTheStore) {
    LayOut({{1, 1, 3}, {2, 2, 4}});
    Record()._skillPoint = 200000;
    _manager->SetOnOffEvolveMode(true);
    _game.Tap(ScreenPointOf(Tile(2, 2)->GetGameObject()));
    Settle();
    EXPECT_EQ(Arrived("skill"), std::vector<std::string>{R"({"skill_use":"magic_wand"})"});

    // A stuck board: the warning, then the dead swipe ends the game.
    _game.StepSeconds(1.0f);
    LayOutStuckBoard();
    Record()._isAdViewSort = true;
    GameDataManager::GetSharedInstance().SetAdFeverCount(2);
    Swipe({-40, 40});
    ASSERT_TRUE(GameObject::FindGlobal("GameOverUI/Popup/OkButton")->GetComponent<Button>()->Click());
    Swipe({40, -40});
    Settle();
    const std::string lastTier = "2";  // the highest ride standing on the stuck board
    EXPECT_EQ(Arrived("game_over"), std::vector<std::string>{R"({"last_tier":)" + lastTier + "}"});
    // Sent in the same frame, the two may arrive in either order.
    std::vector<std::string> gameEnd = Arrived("advertisement");
    std::sort(gameEnd.begin(), gameEnd.end());
    EXPECT_EQ(gameEnd, (std::vector<std::string>{R"({"ad_sort":true})", R"({"boost":2})"}));

    // The result opens; its restart reports whether the coins were doubled by a video.
    _game.StepSeconds(4.0f);
    ASSERT_TRUE(ResultUIController::_sharedInstance->IsPanelOn());
    ASSERT_TRUE(_game.Click(kRestart));
    Settle();
    const std::vector<std::string> advertisements = Arrived("advertisement");
    ASSERT_EQ(advertisements.size(), 3u);
    EXPECT_EQ(advertisements.back(), R"({"2x_coin":false})");

    std::vector<std::string> appEvents;
    for (const std::string& call : _game.GetAppEventLog().GetCallList())
        if (call.rfind("LogAppEvent ", 0) == 0) appEvents.push_back(call.substr(12));
    EXPECT_EQ(appEvents, (std::vector<std::string>{"skill skill_use=magic_wand", "game_over last_tier=" + lastTier,
                                                   "advertisement ad_sort=true", "advertisement boost=2",
                                                   "advertisement 2x_coin=false"}));
}

TEST_F(AnalyticsCallSitesTest, TheOtherItemsTheTutorialsAndTheStartOfferArriveAtTheStore) {
    const std::string bottom = "PlaySceneCanvas/PlaySceneUI/TabAnchor/InGameUIAnchor/BottomUI/";
    PlaySceneUIController* hud = PlaySceneUIController::_sharedInstance;
    auto twoStates = [&] {
        LayOut({{0, 0, 1}});
        _board->SaveCurrentRideState();
        LayOut({{0, 0, 1}, {1, 1, 3}, {2, 2, 2}});
        _board->SaveCurrentRideState();
        Record()._skillPoint = 200000;
        hud->RefreshItemButtons();
    };
    twoStates();
    ASSERT_TRUE(_game.Click(bottom + "UndoButton"));
    Settle();
    _game.StepSeconds(1.0f);
    twoStates();
    ASSERT_TRUE(_game.Click(bottom + "CleanerButton"));
    Settle();
    _game.StepSeconds(1.0f);
    twoStates();
    _manager->SetOnOffDestroyMode(true);
    _game.Tap(ScreenPointOf(Tile(1, 1)->GetGameObject()));
    Settle();
    _game.StepSeconds(1.0f);
    EXPECT_EQ(Arrived("skill"), (std::vector<std::string>{R"({"skill_use":"undo"})", R"({"skill_use":"cleaner"})",
                                                          R"({"skill_use":"hammer"})"}));

    // Each in-play tutorial reports its opening.
    PlayingTutorialUIController* tutorial = PlayingTutorialUIController::_sharedInstance;
    ASSERT_NE(tutorial, nullptr);
    for (PlayingTutorialType type : {PlayingTutorialType::MagicWandTutorial, PlayingTutorialType::FreeGatchaTutorial,
                                     PlayingTutorialType::FreeBoostTutorial}) {
        tutorial->SetOnUI(type);
        Settle();
        tutorial->CloseUI();
    }
    EXPECT_EQ(Arrived("tutorial"),
              (std::vector<std::string>{R"({"playing_tutorial":"energy_10"})", R"({"playing_tutorial":"free_gatcha"})",
                                        R"({"playing_tutorial":"boost"})"}));

    // The start offer declined.
    StartAdItemUIController* offer = StartAdItemUIController::_sharedInstance;
    ASSERT_NE(offer, nullptr);
    Record()._foundTier = 6;
    offer->SetOnUI();
    _game.StepSeconds(0.5f);
    ASSERT_TRUE(_game.Click("StartAdItemUI/Popup/NoButton"));
    Settle();
    EXPECT_EQ(Arrived("advertisement"), std::vector<std::string>{R"({"start_ride_get":false})"});
}
}  // namespace
