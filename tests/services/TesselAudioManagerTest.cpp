// The cue player as the start-up scene holds it: the prefab's sources, cue and track playback,
// volumes, the stored mute switches and the relay of one track into another.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Preferences.h"
#include "services/TesselAudioManager.h"
#include "tests/services/AudioTestAssets.h"
#include "tests/support/HeadlessGame.h"

namespace {
// The timings below count on this half second.
constexpr double kSfxLength = 0.5;

// The path as handed to WriteClip, without ".wav", which is also the form in which the backend
// reports clips.
std::string SfxClip(SfxType type) { return "Audio/Sfx/" + std::string(GetSfxTypeName(type)); }
std::string BgmClip(BgmType type) { return "Audio/Bgm/" + std::string(GetBgmTypeName(type)); }

// Loads the real prefab through a start scene, but with silent clips under the names it refers to.
// The tests then read from the null backend what was started, at which volume and what still
// sounds.
class TesselAudioManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The clips, the prefab and the scene files must be on disk before LoadScene, which
        // resolves the prefab and through it the clips.
        for (auto name : kSfxTypeNames) _assets.WriteClip("Audio/Sfx/" + std::string(name), kSfxLength);
        for (auto name : kBgmTypeNames) _assets.WriteClip("Audio/Bgm/" + std::string(name), 2.0);
        _assets.CopyFromAssets("Prefabs/TesselAudioManager.json");
        _assets.WriteFile("Scenes/StartScene.json",
                          R"({"name": "StartScene", "objects": [{"prefab": "Prefabs/TesselAudioManager"}]})");
        _assets.WriteFile("Scenes/OtherScene.json", R"({"name": "OtherScene", "objects": []})");
        ASSERT_TRUE(SceneManager::LoadScene("StartScene"));
        // The load can succeed and still have counted errors, so the count is checked separately.
        ASSERT_EQ(SceneManager::GetLastLoadErrorCount(), 0);
        _audio = TesselAudioManager::_sharedInstance;
        ASSERT_NE(_audio, nullptr);
        _backend = NullAudioBackend::GetInstalled();
        ASSERT_NE(_backend, nullptr);
        // Anything started during the load is dropped, so each test counts its own plays from
        // zero.
        _backend->ClearLog();
    }

    // The tests expect clips in the order of their latest start: a cue that is played again moves
    // to the end.
    std::vector<std::string> Playing() const { return _backend->GetPlayingClips(); }
    size_t Plays(const std::string& clip) const { return _backend->CountPlays(clip); }

    // The order of these two matters. _assets is built second, so its assets root is the one in
    // force, and destroyed first, so it resets the engine and drops the clips while the game still
    // exists.
    HeadlessGame _game;
    AudioTestAssets _assets;
    TesselAudioManager* _audio = nullptr;
    NullAudioBackend* _backend = nullptr;
};

TEST_F(TesselAudioManagerTest, EveryCueAndTrackPlaysItsOwnClip) {
    for (int i = 0; i < kSfxTypeCount; ++i) {
        const auto type = static_cast<SfxType>(i);
        AudioSource* source = _audio->GetSfxAudioSource(type);
        ASSERT_NE(source, nullptr) << GetSfxTypeName(type);
        ASSERT_NE(source->GetClip(), nullptr) << GetSfxTypeName(type);
        // Cleared for each cue, so entry 0 is this cue's start and a size of 1 shows that no
        // second source was set off with it.
        _backend->ClearLog();
        _audio->PlaySfx(type);
        ASSERT_EQ(_backend->GetPlayLog().size(), 1u);
        EXPECT_EQ(_backend->GetPlayLog()[0].clipPath, SfxClip(type));
        // Only the two running cues loop; every other cue is a one-shot.
        const bool isLoop = type == SfxType::Engine_Loop || type == SfxType::Result_CoinUp;
        EXPECT_EQ(_backend->GetPlayLog()[0].isLoop, isLoop) << GetSfxTypeName(type);
    }
    for (int i = 0; i < kBgmTypeCount; ++i) {
        const auto type = static_cast<BgmType>(i);
        _backend->ClearLog();
        _audio->PlayBgm(type);
        ASSERT_EQ(_backend->GetPlayLog().size(), 1u);
        EXPECT_EQ(_backend->GetPlayLog()[0].clipPath, BgmClip(type));
        EXPECT_TRUE(_backend->GetPlayLog()[0].isLoop);
    }
    EXPECT_EQ(GetSfxTypeName(SfxType::Result_CoinUp), "Result_CoinUp");
    // Pins the numbers at two places, so a cue inserted before them is noticed.
    EXPECT_EQ(static_cast<int>(SfxType::Result_CoinUp), 25);
    EXPECT_EQ(static_cast<int>(SfxType::UI_Button), 19);
    // 26 is one past the last cue: a number out of range gives an empty name.
    EXPECT_EQ(GetSfxTypeName(static_cast<SfxType>(26)), "");
}

TEST_F(TesselAudioManagerTest, SurvivesSceneLoadsAndAReloadedStartSceneKeepsTheFirstPlayer) {
    _audio->PlayBgm(BgmType::GameBgm);
    ASSERT_TRUE(SceneManager::LoadScene("OtherScene"));
    _game.Step();
    EXPECT_EQ(TesselAudioManager::_sharedInstance, _audio);
    EXPECT_EQ(Playing(), std::vector<std::string>{BgmClip(BgmType::GameBgm)}) << "the music plays on";

    ASSERT_TRUE(SceneManager::LoadScene("StartScene"));
    _game.Step();
    EXPECT_EQ(TesselAudioManager::_sharedInstance, _audio);
    _audio->PlaySfx(SfxType::Popup);
    EXPECT_EQ(Plays(SfxClip(SfxType::Popup)), 1u);
    int players = 0;
    for (Scene* scene :
         {Engine::GetSharedInstance().GetActiveScene(), Engine::GetSharedInstance().GetPersistentScene()})
        for (auto& root : scene->GetRoots())
            if (root->GetComponentInChildren<TesselAudioManager>(true)) ++players;
    EXPECT_EQ(players, 1) << "the second copy removed itself";
    EXPECT_EQ(Playing(), (std::vector<std::string>{BgmClip(BgmType::GameBgm), SfxClip(SfxType::Popup)}));
}

TEST_F(TesselAudioManagerTest, ACueRestartsInsteadOfLayeringAndOthersKeepSounding) {
    _audio->PlaySfx(SfxType::Button);
    _audio->PlaySfx(SfxType::Move);
    _game.StepSeconds(0.2f);
    _audio->PlaySfx(SfxType::Button);
    EXPECT_EQ(Plays(SfxClip(SfxType::Button)), 2u);
    // Button started first but comes last here because of its restart, and it is listed once: the
    // new start replaced the old.
    EXPECT_EQ(Playing(), (std::vector<std::string>{SfxClip(SfxType::Move), SfxClip(SfxType::Button)}));
    // Restarted at 0.2 s, so it outlives the first start's end at 0.5 s.
    _game.StepSeconds(0.4f);
    // At 0.6 s Move has ended at 0.5 s, while Button runs from 0.2 s to 0.7 s. The check after the
    // next step is at 0.8 s, when both are over.
    EXPECT_EQ(Playing(), std::vector<std::string>{SfxClip(SfxType::Button)});
    _game.StepSeconds(0.2f);
    EXPECT_TRUE(Playing().empty());
}

TEST_F(TesselAudioManagerTest, RunningCuesLoopUntilStopped) {
    _audio->PlaySfx(SfxType::Engine_Loop);
    _audio->PlaySfx(SfxType::Result_CoinUp);
    // Six times the clip length, so a cue that did not loop would have fallen silent long before.
    _game.StepSeconds(3);
    EXPECT_EQ(Playing().size(), 2u);
    _audio->StopSfx(SfxType::Engine_Loop);
    EXPECT_EQ(Playing(), std::vector<std::string>{SfxClip(SfxType::Result_CoinUp)});
    _audio->StopSfx(SfxType::Engine_Loop);  // stopping a silent cue is harmless
    _audio->StopSfx(SfxType::Result_CoinUp);
    EXPECT_TRUE(Playing().empty());
}

TEST_F(TesselAudioManagerTest, PlayBgmLeavesExactlyOneTrack) {
    _audio->PlayBgm(BgmType::GameBgm);
    // A looping cue is kept running to show that a change of track stops the other music and
    // leaves the cues alone.
    _audio->PlaySfx(SfxType::Engine_Loop);
    _audio->PlayBgm(BgmType::TutorialBgm);
    EXPECT_EQ(Playing(), (std::vector<std::string>{SfxClip(SfxType::Engine_Loop), BgmClip(BgmType::TutorialBgm)}));
    _audio->PlayBgm(BgmType::TutorialBgm);
    EXPECT_EQ(Plays(BgmClip(BgmType::TutorialBgm)), 2u) << "asking again starts the track over";
    // Still the engine cue and one track: the restart adds a play to the log but no second voice.
    EXPECT_EQ(Playing().size(), 2u);
}

TEST_F(TesselAudioManagerTest, VolumesReachEverySourceOfTheirKindOnly) {
    _audio->SetSfxVolume(0);
    for (int i = 0; i < kSfxTypeCount; ++i) {
        EXPECT_EQ(_audio->GetSfxAudioSource(static_cast<SfxType>(i))->GetVolume(), 0.0f);
        EXPECT_FALSE(_audio->GetSfxAudioSource(static_cast<SfxType>(i))->IsMute());
    }
    _audio->SetBgmVolume(0.5f);
    for (int i = 0; i < kBgmTypeCount; ++i)
        EXPECT_EQ(_audio->GetBgmAudioSource(static_cast<BgmType>(i))->GetVolume(), 0.5f);
    _audio->PlayBgm(BgmType::Boost);
    _audio->PlaySfx(SfxType::Hammer);
    ASSERT_EQ(_backend->GetPlayLog().size(), 2u);
    EXPECT_FLOAT_EQ(_backend->GetPlayLog()[0].volume, 0.5f);
    EXPECT_FLOAT_EQ(_backend->GetPlayLog()[1].volume, 0.0f);
    EXPECT_FALSE(Preferences::GetSharedInstance().HasKey("IsSfxMute")) << "volumes are not stored";
}

TEST_F(TesselAudioManagerTest, MuteSwitchesAreStoredAndOutlastVolumeChanges) {
    EXPECT_FALSE(_audio->IsBgmMute());
    EXPECT_FALSE(_audio->IsSfxMute());

    _audio->PlayBgm(BgmType::GameBgm);
    _audio->SetBgmMute(true);
    _audio->SetBgmVolume(1);
    AudioSource* music = _audio->GetBgmAudioSource(BgmType::GameBgm);
    EXPECT_TRUE(music->IsPlaying()) << "a muted track runs on silently";
    EXPECT_EQ(music->GetEffectiveVolume(), 0.0f);
    _audio->SetBgmVolume(0.5f);
    _audio->SetBgmMute(false);
    EXPECT_EQ(music->GetEffectiveVolume(), 0.5f) << "unmuted at the volume last set";

    _audio->SetSfxMute(true);
    _audio->PlaySfx(SfxType::Warning);
    EXPECT_EQ(_backend->GetPlayLog().back().volume, 0.0f);
    EXPECT_TRUE(_audio->IsSfxMute());
    EXPECT_FALSE(_audio->IsBgmMute());
    EXPECT_EQ(Preferences::GetSharedInstance().GetInt("IsSfxMute", -1), 1);
    EXPECT_EQ(Preferences::GetSharedInstance().GetInt("IsBgmMute", -1), 0);

    // A later run reads the stored switches back (a stored 2 counts as on).
    EXPECT_TRUE(Preferences::GetSharedInstance().SetInt("IsBgmMute", 2));
    Preferences& prefs = Preferences::GetSharedInstance();
    const std::string file = prefs.GetFilePath();
    prefs.Close();
    ASSERT_TRUE(prefs.Open(file));
    EXPECT_TRUE(_audio->IsBgmMute());
    EXPECT_TRUE(_audio->IsSfxMute());
}

TEST_F(TesselAudioManagerTest, RelayPlaysTheSecondTrackAfterTheDelay) {
    _audio->RelayPlayBgm(BgmType::Boost, BgmType::GameBgm, 54.308f);
    EXPECT_EQ(Playing(), std::vector<std::string>{BgmClip(BgmType::Boost)});
    EXPECT_TRUE(_audio->IsRelayWaiting());
    // The delay of 54.308 s is bracketed: at 54.2 s the first track still plays, and at 54.4 s the
    // second has taken over.
    _game.StepSeconds(54.2f);
    EXPECT_EQ(Playing(), std::vector<std::string>{BgmClip(BgmType::Boost)});
    _game.StepSeconds(0.2f);
    EXPECT_EQ(Playing(), std::vector<std::string>{BgmClip(BgmType::GameBgm)});
    EXPECT_FALSE(_audio->IsRelayWaiting());
    EXPECT_EQ(Plays(BgmClip(BgmType::GameBgm)), 1u);
}

TEST_F(TesselAudioManagerTest, PlayBgmDuringTheRelayWaitCancelsItsSecondStep) {
    _audio->RelayPlayBgm(BgmType::Boost, BgmType::GameBgm, 54.308f);
    _game.StepSeconds(20);
    _audio->PlayBgm(BgmType::GameBgm);
    EXPECT_FALSE(_audio->IsRelayWaiting());
    // 80 s in all, well past the 54.308 s at which the relay was due. Its second track is the one
    // already playing, so the list of playing clips could not reveal a late step; the count of 1
    // does.
    _game.StepSeconds(60);
    EXPECT_EQ(Plays(BgmClip(BgmType::GameBgm)), 1u);
    EXPECT_EQ(Plays(BgmClip(BgmType::Boost)), 1u);
    EXPECT_EQ(Playing(), std::vector<std::string>{BgmClip(BgmType::GameBgm)});
}

TEST_F(TesselAudioManagerTest, ASecondRelayReplacesTheFirst) {
    _audio->RelayPlayBgm(BgmType::Boost, BgmType::GameBgm, 10);
    _game.StepSeconds(1);
    // Starts at 1 s and is due at 4 s, while the first relay was due at 10 s with GameBgm.
    _audio->RelayPlayBgm(BgmType::TutorialBgm, BgmType::Boost, 3);
    EXPECT_EQ(Playing(), std::vector<std::string>{BgmClip(BgmType::TutorialBgm)});
    _game.StepSeconds(3.1f);
    EXPECT_EQ(Playing(), std::vector<std::string>{BgmClip(BgmType::Boost)});
    // Now at 14.1 s, past the first relay's time. A wait left running would have replaced Boost
    // with GameBgm at 10 s.
    _game.StepSeconds(10);
    EXPECT_EQ(Plays(BgmClip(BgmType::GameBgm)), 0u) << "the first relay's second step never comes";
    EXPECT_EQ(Playing(), std::vector<std::string>{BgmClip(BgmType::Boost)});
}
}  // namespace
