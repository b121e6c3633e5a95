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
#include "catalogue/RideManager.h"
#include "board/TileController.h"
#include "data/GameDataManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/io/Resources.h"
#include "engine/core/SceneManager.h"
#include "services/SfxType.h"
#include "services/TesselAudioManager.h"
#include "tests/support/HeadlessGame.h"

namespace playscenetest {

constexpr int kSize = 4;

class PlaySceneFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(RideManager::GetSharedInstance().LoadFromResource(RideManager::kRideDataPath));
        GameDataManager::GetSharedInstance().CreateFirstRunPlayerStatistics();
        // The in-play tutorials would cover the board half a second into the first game.
        PlayerStatistics& record = GameDataManager::GetSharedInstance()._playerStat;
        record._isSkillTutorial = record._isGatchTutorial = record._isBoostTutorial = true;
        GameObject* audioTemplate = Resources::LoadPrefab("Prefabs/TesselAudioManager");
        ASSERT_NE(audioTemplate, nullptr);
        GameObject::Instantiate(audioTemplate);  // keeps itself across the scene load
        ASSERT_TRUE(SceneManager::LoadScene("GameScene"));
        ASSERT_EQ(SceneManager::GetLastLoadErrorCount(), 0);
        _manager = PlaySceneManager::_sharedInstance;
        _board = PlayBoardController::_sharedInstance;
        ASSERT_NE(_manager, nullptr);
        ASSERT_NE(_board, nullptr);
        ASSERT_NE(TesselAudioManager::_sharedInstance, nullptr);
        _game.Step();
        ASSERT_TRUE(_board->IsBuilt());
        _audio = NullAudioBackend::GetInstalled();
        ASSERT_NE(_audio, nullptr);
        _audio->ClearLog();
    }

    PlayerStatistics& Record() { return GameDataManager::GetSharedInstance()._playerStat; }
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

    HeadlessGame _game;
    PlaySceneManager* _manager = nullptr;
    PlayBoardController* _board = nullptr;
    NullAudioBackend* _audio = nullptr;
};

}  // namespace playscenetest
