// The result of a game against a kill at any frame from the ending swipe to the next game's
// first turn: the game is dropped without any shutdown save and started again on what its
// preferences file held at that frame. The coins after the restart are always what the player
// was owed at the kill (the coins held plus a result not yet paid): nothing lost, nothing paid
// twice, and a result that had not opened yet opens and pays on the restart.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "data/GameDataManager.h"
#include "data/RecordSerializer.h"
#include "data/RecordStore.h"
#include "engine/core/Engine.h"
#include "engine/io/Preferences.h"
#include "platform/FakeAdService.h"
#include "playscreen/ResultUIController.h"
#include "tests/gameui/PanelFixture.h"

using namespace paneltest;

namespace {
constexpr const char* kRestart = "ResultUI/Popup/BackgroundImage/RestartButton";
constexpr const char* kAdButton = "ResultUI/Popup/BackgroundImage/ViewAdButton";
constexpr int32_t kPopulation = 5000;
constexpr int32_t kResultCoin = 300;  // 6 % of it
constexpr int32_t kCoins = 4000;

class ResultKillTest : public PanelFixture {
protected:
    struct Stored {
        std::string record, history;
        bool operator<(const Stored& o) const { return std::tie(record, history) < std::tie(o.record, o.history); }
    };

    static Stored ReadStored() {
        Preferences& prefs = Preferences::GetSharedInstance();
        return {prefs.GetString(RecordStore::kGameDataKey, ""), prefs.GetString(RecordStore::kPrevDataKey, "")};
    }
    // What the player is owed at this moment, from what the flow has shown so far: the coins
    // before the end; once the game has ended (its history emptied) the result, twice once the
    // video paid; in the next game (a new history) the coins held, its turns' fees included.
    int64_t Owed() {
        const bool isHistoryEmpty = History()._prevRideIndexList.empty();
        if (!_isEnded && !isHistoryEmpty) return kCoins;
        _isEnded = true;
        const ResultUIController* result = ResultUIController::_sharedInstance;
        if (!isHistoryEmpty) return Record()._coin;
        return kCoins + kResultCoin * (result && result->GetIsAdReward() ? 2 : 1);
    }
    // One frame, then what a kill right after it would leave: the stored texts and what was owed.
    void StepAndNote(int frames = 1) {
        for (int k = 0; k < frames; ++k) {
            _game.Step();
            const Stored stored = ReadStored();
            auto [it, isNew] = _owedByStored.emplace(stored, Owed());
            if (isNew) _order.push_back(stored);
            // The same stored state always stands for the same owed coins.
            EXPECT_EQ(it->second, Owed()) << "frame " << _frame;
            ++_frame;
        }
    }
    void StepSecondsAndNote(float seconds) { StepAndNote(static_cast<int>(seconds / HeadlessGame::kFrameTime + 0.5f)); }

    // The app killed and started again on the stored texts: the game scene as the start-up opens it.
    void KillAndStartOn(const Stored& stored) {
        Preferences& prefs = Preferences::GetSharedInstance();
        const std::string file = prefs.GetFilePath();
        prefs.Close();
        Engine::GetSharedInstance().Reset();
        ASSERT_TRUE(prefs.Open(file));
        EXPECT_TRUE(prefs.SetString(RecordStore::kGameDataKey, stored.record));
        EXPECT_TRUE(prefs.SetString(RecordStore::kPrevDataKey, stored.history));
        ASSERT_TRUE(RideManager::GetSharedInstance().LoadFromText(boardrules::MakeCatalogue(), "rules catalogue"));
        LocalizationManager::GetSharedInstance().LoadScript(kEnglish);
        GameDataManager::GetSharedInstance().LoadData();
        GameObject* audioTemplate = Resources::LoadPrefab("Prefabs/TesselAudioManager");
        ASSERT_NE(audioTemplate, nullptr);
        GameObject::Instantiate(audioTemplate);
        OpenGameScene();
    }

    std::map<Stored, int64_t> _owedByStored;
    std::vector<Stored> _order;
    int _frame = 0;
    bool _isEnded = false;
};

TEST_F(ResultKillTest, AKillAtAnyFrameFromTheEndingSwipeToTheNextTurnLosesNothingAndPaysNothingTwice) {
    FakeAdService& ads = _game.GetAdService();
    ads.SetRewardedVideoAvailable(true);
    ads.SetRewardedVideoShowScript({FakeAdService::VideoEvent::Rewarded, FakeAdService::VideoEvent::Closed});
    Record()._coin = kCoins;
    Record()._startItemCount = {0, 0, 0};
    std::vector<int32_t> stuck;
    for (int i = 0; i < boardrules::kSize; ++i)
        for (int j = 0; j < boardrules::kSize; ++j) stuck.push_back(1 + (i + j) % 2);
    Resume({stuck}, {kPopulation});
    Record()._isCantMovePopup = true;  // the no-move warning was closed: the next dead swipe ends the game
    GameDataManager::GetSharedInstance().SaveProgress();
    StepAndNote();

    _game.PressKey(Key::Up);  // the ending swipe
    StepSecondsAndNote(2.5f);
    ResultUIController* result = ResultUIController::_sharedInstance;
    ASSERT_TRUE(result && result->IsPanelOn());
    StepSecondsAndNote(2.1f);
    ASSERT_TRUE(_game.Click(kAdButton));  // the video pays the result a second time
    StepSecondsAndNote(2.0f);
    EXPECT_EQ(Record()._coin, kCoins + 2 * kResultCoin);
    ASSERT_TRUE(_game.Click(kRestart));
    StepSecondsAndNote(4.0f);
    ASSERT_FALSE(result->IsPanelOn());
    const size_t snapshots = History()._prevRideIndexList.size();
    for (Key key : {Key::Up, Key::Left, Key::Right, Key::Down}) {
        _game.PressKey(key);
        StepSecondsAndNote(0.5f);
        if (History()._prevRideIndexList.size() > snapshots) break;
    }
    ASSERT_GT(History()._prevRideIndexList.size(), snapshots) << "the next game's first turn settled";

    // Every stored state a kill could leave, in the order they were written: the game before its
    // end, ended with its result due, paid, doubled, the new game, its first turn.
    ASSERT_GE(_order.size(), 5u);
    int pendingStarts = 0;
    for (size_t k = 0; k < _order.size(); ++k) {
        SCOPED_TRACE("stored state " + std::to_string(k));
        PlayerStatistics stored;
        std::string error;
        ASSERT_TRUE(RecordSerializer::FromText(_order[k].record, stored, error)) << error;
        const bool isPending = stored._pendingResultPopulation >= 0;
        pendingStarts += isPending;
        KillAndStartOn(_order[k]);
        _game.StepSeconds(0.5f);
        ResultUIController* shown = ResultUIController::_sharedInstance;
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->IsPanelOn(), isPending) << "a result not paid yet opens on the restart";
        EXPECT_EQ(Record()._pendingResultPopulation, -1);
        EXPECT_EQ(Record()._coin, _owedByStored[_order[k]]);
        if (isPending) {
            EXPECT_EQ(Record()._bestScore, kPopulation);
            // Its new game starts from the result, and a second kill pays nothing more.
            const int32_t paid = Record()._coin;
            _game.StepSeconds(2.1f);
            ASSERT_TRUE(_game.Click(kRestart));
            _game.StepSeconds(4.0f);
            EXPECT_FALSE(shown->IsPanelOn());
            EXPECT_FALSE(History()._prevRideIndexList.empty()) << "a new game is on the board";
            KillAndStartOn(ReadStored());
            _game.StepSeconds(0.5f);
            EXPECT_EQ(Record()._coin, paid);
            EXPECT_FALSE(ResultUIController::_sharedInstance->IsPanelOn());
        }
    }
    EXPECT_EQ(pendingStarts, 1) << "the end of the game is one write: history emptied, result due";
}
}  // namespace
