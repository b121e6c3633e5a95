#pragma once
// The game scene with the board built (4 x 4) on a catalogue of 12 tiers of 2 skins whose
// yields tell tier, skin and level apart, a record past every tutorial, the cue player, and
// helpers to resume a game from a history, lay out rides and play turns.
//
// Catalogue: tier t, skin s, level L yields 100 t + 10 s + L energy; its coin fee is 100 % at
// level 1, 0 % at level 2 and 50 % at levels 3 to 5.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/Direction.h"
#include "board/PlayBoardController.h"
#include "board/PlaySceneManager.h"
#include "board/RideController.h"
#include "board/TileController.h"
#include "catalogue/RideManager.h"
#include "data/GameDataManager.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Resources.h"
#include "services/SfxType.h"
#include "services/TesselAudioManager.h"
#include "tests/support/GameSceneFixture.h"
#include "tests/support/TestCatalogue.h"

namespace boardrules {

constexpr int kSize = 4;
constexpr int kTierCount = 12;
constexpr int kSkinCount = 2;

inline float SkillPointOf(int tier, int skin, int level) { return static_cast<float>(100 * tier + 10 * skin + level); }

inline std::string MakeCatalogue() {
    TestCatalogueOptions options;
    options._name = [](int t, int s) { return "Ride_Name_T" + std::to_string(t) + "_S" + std::to_string(s); };
    options._level = [](int t, int s, int level) {
        TestSkinLevel v;
        v._coin = level == 1 ? "100" : level == 2 ? "0" : "50";
        v._skill = std::to_string(static_cast<int>(SkillPointOf(t, s, level)));
        return v;
    };
    return MakeTestCatalogue(std::vector<int>(kTierCount, kSkinCount), options);
}

struct PlacedRide {
    int i, j, tier;
};

// size² tiers in snapshot order, the given rides on their tiles.
inline std::vector<int32_t> Tiers(const std::vector<PlacedRide>& rides) {
    std::vector<int32_t> tiers(kSize * kSize, 0);
    for (const PlacedRide& ride : rides) tiers[static_cast<size_t>(ride.i * kSize + ride.j)] = ride.tier;
    return tiers;
}

class BoardRulesFixture : public GameSceneFixture {
protected:
    BoardRulesFixture() {
        SceneSetup().WithCatalogue(MakeCatalogue(), "rules catalogue").WithTutorialsDone().WithBoard(kSize);
    }
    void SetUp() override { OpenScene(); }
    // Loads "GameScene" again, builds the board and runs its first frame.
    void OpenGameScene() { LoadScene(); }
    TileController* Tile(int i, int j) const { return _board->GetTile(i, j); }
    int TierAt(int i, int j) const {
        RideController* ride = Tile(i, j)->GetRide();
        return ride ? ride->GetTier() : 0;
    }
    size_t Plays(SfxType type) const { return _audio->CountPlays("Audio/Sfx/" + std::string(GetSfxTypeName(type))); }
    bool IsInputEnable() const { return PlaySceneManager::_sharedInstance->GetIsInputEnable(); }

    // A saved game resumed by a board rebuild: the history given, the last entry on the board.
    void Resume(const std::vector<std::vector<int32_t>>& boards, const std::vector<int32_t>& scores) {
        History()._prevRideIndexList = boards;
        History()._prevScoreList = scores;
        _board->RegenerateBoard();
        ASSERT_EQ(_board->GetBoardTiers(), boards.back());
    }
    void Resume(const std::vector<PlacedRide>& rides, int32_t score = 0) { Resume({Tiers(rides)}, {score}); }
    // A new game: empty history, board rebuilt.
    void NewGame() {
        History() = {};
        _board->RegenerateBoard();
    }
    // One settled turn: the first direction that moves something, then Respawn(tier).
    bool PlayTurn(int tier = 1) {
        for (Direction dir : {Direction::Upper, Direction::Left, Direction::Right, Direction::Lower}) {
            _board->MoveTileDirection(dir);
            if (_board->GetMoveCount() == 0) continue;
            _board->SetMoveCount(0);
            _board->Respawn(tier);
            return true;
        }
        return false;
    }
};

}  // namespace boardrules
