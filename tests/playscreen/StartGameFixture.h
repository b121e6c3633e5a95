#pragma once
// The game scene on the shipped catalogue of 18 tiers with the English texts, a first-run record
// past the first-play tutorial and the in-play tutorials (a test turns one back on), and helpers
// for new games, the analytics lines and the screens of a new game's start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/PlayBoardController.h"
#include "board/PlaySceneManager.h"
#include "board/RideController.h"
#include "catalogue/RideManager.h"
#include "data/GameDataManager.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Resources.h"
#include "engine/ui/Text.h"
#include "gameui/AndroidBackButtonManager.h"
#include "platform/FakeAdService.h"
#include "platform/FakeAppEventLog.h"
#include "services/LocalizationManager.h"
#include "services/SfxType.h"
#include "services/TesselAudioManager.h"
#include "tests/support/AnalyticsCapture.h"
#include "tests/support/GameSceneFixture.h"

namespace startgametest {

class StartGameFixture : public GameSceneFixture {
protected:
    StartGameFixture() { SceneSetup().WithLanguage(10 /* English */).WithTutorialsDone().WithBoard(4); }
    void SetUp() override {
        // The pictures of an earlier, smaller catalogue of this test program are reported once.
        _game.AllowError("ride pictures supplied for");
        OpenScene();
    }
    void TearDown() override { EXPECT_EQ(_game.GetLog().GetUnexpectedErrors(), std::vector<std::string>{}); }

    // A new game as after a game over: empty history, the board rebuilt.
    void NewGame() {
        GameDataManager::GetSharedInstance().ClearPrevData();
        _board->RegenerateBoard();
    }
    std::vector<int> RideTiers() const {
        std::vector<int> tiers;
        for (RideController* ride : _board->GetLendRideList()) tiers.push_back(ride->GetTier());
        return tiers;
    }
    int CountRidesOfTier(int tier) const {
        int count = 0;
        for (int t : RideTiers()) count += t == tier;
        return count;
    }
    size_t Plays(SfxType type) const { return _audio->CountPlays("Audio/Sfx/" + std::string(GetSfxTypeName(type))); }
    std::vector<std::string> BackStackOperations() const {
        std::vector<std::string> names;
        for (const auto& entry : AndroidBackButtonManager::GetSharedInstance().GetBackButtonEventList())
            names.emplace_back(entry._operation);
        return names;
    }
    size_t CountAppEvents(const std::string& call) {
        size_t count = 0;
        for (const std::string& line : _game.GetAppEventLog().GetCallList()) count += line == call;
        return count;
    }
    static std::string TextAt(const std::string& path) {
        GameObject* object = GameObject::FindGlobal(path);
        EXPECT_NE(object, nullptr) << path;
        return object ? object->GetComponent<Text>()->GetText() : std::string();
    }
    static std::string TableText(const std::string& id) {
        const std::string* text = LocalizationManager::GetSharedInstance().GetLocalizedString(id);
        return text ? *text : "(" + id + " missing)";
    }
    void StepFor(float seconds) { _game.Step(static_cast<int>(seconds / HeadlessGame::kFrameTime + 0.5f)); }

    AnalyticsCapture _analytics;  // after the game: it needs the engine
};

}  // namespace startgametest
