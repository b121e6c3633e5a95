#pragma once
// A headless game scene with the board built (4 x 4) on a small catalogue of kTierCount tiers of
// kSkinCount skins and a first-run player record, plus helpers to lay out and read lines.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "board/Direction.h"
#include "board/PlayBoardController.h"
#include "board/RideController.h"
#include "board/TileController.h"
#include "catalogue/RideManager.h"
#include "data/GameDataManager.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/SceneManager.h"
#include "tests/support/GameSceneFixture.h"
#include "tests/support/TestCatalogue.h"

namespace boardtest {

constexpr int kTierCount = 5;  // the top tier of the test catalogue
constexpr int kSkinCount = 2;
constexpr int kSize = 4;

inline std::string MakeCatalogue(int tierCount, int skinCount) {
    TestCatalogueOptions options;
    options._name = [](int t, int s) { return "Ride_Name_T" + std::to_string(t) + "_S" + std::to_string(s); };
    return MakeTestCatalogue(std::vector<int>(static_cast<size_t>(tierCount), skinCount), options);
}

// Cell m (0 = the leading edge) of line k for a move towards dir.
inline std::pair<int, int> CellOf(Direction dir, int k, int m) {
    switch (dir) {
        case Direction::Left: return {m, k};
        case Direction::Right: return {kSize - 1 - m, k};
        case Direction::Lower: return {k, m};
        default: return {k, kSize - 1 - m};  // Upper
    }
}

inline const char* Name(Direction dir) {
    static const char* kNames[] = {"Upper", "Left", "Right", "Lower", "None"};
    return kNames[static_cast<int>(dir)];
}

constexpr std::array<Direction, 4> kDirections = {Direction::Upper, Direction::Left, Direction::Right,
                                                  Direction::Lower};

class BoardFixture : public GameSceneFixture {
protected:
    BoardFixture() {
        // A player past the in-play tutorials, so that no tutorial tab covers the board; the
        // first-play tutorial stays out of the scene.
        SceneSetup()
            .WithCatalogue(MakeCatalogue(kTierCount, kSkinCount), "test catalogue")
            .WithRecord([](PlayerStatistics& record) { record._isGatchTutorial = record._isBoostTutorial = true; })
            .WithBoard(kSize)
            .WithFirstPlayTutorial(false)
            .WithoutSoundPlayer();
    }
    void SetUp() override {
        OpenScene();
        // The scene's first second (its first frame and 59 more) starts a game; these tests lay
        // out their own boards.
        _game.Step(59);
        ASSERT_TRUE(_board->LayOutRides(std::vector<int32_t>(kSize * kSize, 0)));
        Settle();
        _audio->ClearLog();
    }
    TileController* Tile(int i, int j) const { return _board->GetTile(i, j); }
    int TierAt(int i, int j) const {
        RideController* ride = Tile(i, j)->GetRide();
        return ride ? ride->GetTier() : 0;
    }

    // Lays out one line (cells from the leading edge of dir), the rest of the board empty.
    void LayOutLine(Direction dir, int k, const std::array<int, kSize>& line) {
        std::vector<int32_t> tiers(kSize * kSize, 0);
        for (int m = 0; m < kSize; ++m) {
            auto [i, j] = CellOf(dir, k, m);
            tiers[static_cast<size_t>(i * kSize + j)] = line[static_cast<size_t>(m)];
        }
        ASSERT_TRUE(_board->LayOutRides(tiers));
    }
    std::array<int, kSize> ReadLine(Direction dir, int k) const {
        std::array<int, kSize> line{};
        for (int m = 0; m < kSize; ++m) {
            auto [i, j] = CellOf(dir, k, m);
            line[static_cast<size_t>(m)] = TierAt(i, j);
        }
        return line;
    }
    // Ends the move as the turn settlement does, and the counters the turn sequence resets.
    void Settle() {
        _board->ReleaseMergedRides();
        _board->SetMoveCount(0);
    }
};

}  // namespace boardtest
