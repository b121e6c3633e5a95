#pragma once
// The play scene as the game loads it: the shipped catalogue, a first-run record, the cue player
// and "GameScene" started for one frame (board built, panels hidden), plus helpers to lay out
// rides and to aim the pointer at scene objects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/PlayBoardController.h"
#include "board/PlaySceneManager.h"
#include "board/RideController.h"
#include "board/TileController.h"
#include "catalogue/RideManager.h"
#include "data/GameDataManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Resources.h"
#include "engine/render/Camera.h"
#include "services/SfxType.h"
#include "services/TesselAudioManager.h"
#include "tests/support/GameSceneFixture.h"

namespace playscenetest {

constexpr int kSize = 4;

class PlaySceneFixture : public GameSceneFixture {
protected:
    PlaySceneFixture() {
        // The in-play tutorials would cover the board half a second into the first game; the
        // first-play tutorial stays out of the scene.
        SceneSetup()
            .WithRecord([](PlayerStatistics& record) {
                record._isSkillTutorial = record._isGatchTutorial = record._isBoostTutorial = true;
            })
            .WithFirstPlayTutorial(false);
    }
    void SetUp() override {
        OpenScene();
        ASSERT_NE(TesselAudioManager::_sharedInstance, nullptr);
    }
    TileController* Tile(int i, int j) const { return _board->GetTile(i, j); }
    int TierAt(int i, int j) const {
        RideController* ride = Tile(i, j)->GetRide();
        return ride ? ride->GetTier() : 0;
    }
    struct PlacedRide {
        int i, j, tier;
    };
    // Rides by tile; every other tile empty.
    void LayOut(const std::vector<PlacedRide>& rides) {
        std::vector<int32_t> tiers(kSize * kSize, 0);
        for (const PlacedRide& ride : rides) tiers[static_cast<size_t>(ride.i * kSize + ride.j)] = ride.tier;
        ASSERT_TRUE(_board->LayOutRides(tiers));
    }
    // A full board on which no move is left: tiers 1 and 2 alternate along both axes.
    void LayOutStuckBoard() {
        std::vector<int32_t> tiers;
        for (int i = 0; i < kSize; ++i)
            for (int j = 0; j < kSize; ++j) tiers.push_back(1 + (i + j) % 2);
        ASSERT_TRUE(_board->LayOutRides(tiers));
    }
    Vec2 ScreenPointOf(const GameObject* object) const {
        return Camera::GetMain()->WorldToScreenPoint(object->GetWorldPosition());
    }
    size_t Plays(SfxType type) const { return _audio->CountPlays("Audio/Sfx/" + std::string(GetSfxTypeName(type))); }
    float MusicVolume() const {
        return TesselAudioManager::_sharedInstance->GetBgmAudioSource(BgmType::GameBgm)->GetVolume();
    }
};

}  // namespace playscenetest
