// The generic keyed sound manager: keyed sounds and their missing-clip line, the listener
// volume and 3D roll-off, music tracks with fade-in and pause, one-shots and the stored switches.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/io/Preferences.h"
#include "services/AudioManager.h"
#include "services/KeyedSound.h"
#include "tests/services/AudioTestAssets.h"
#include "tests/support/HeadlessGame.h"

namespace {
// The fixture writes short silent-run assets, then lets tests call the sound manager and read what
// reached the audio backend. The backend's play log holds the clip path, volume and loop flag of
// each start, while GetPlayingClips shows what is sounding now.
class AudioManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The lengths matter: the one-shot test counts on 0.5 s for Ding, and the songs' 2 s
        // outlast the 1.1 s of the fade-in test.
        _assets.WriteClip("Audio/Test/Ding", 0.5);
        _assets.WriteClip("Audio/Test/Bell", 0.5);
        _assets.WriteClip("Audio/Test/SongA", 2);
        _assets.WriteClip("Audio/Test/SongB", 2);
        _backend = NullAudioBackend::GetInstalled();
        ASSERT_NE(_backend, nullptr);
        _manager = &AudioManager::GetSharedInstance();
    }
    // The volume at the moment the last sound started, not its present one. At least one sound
    // must have been played, as back() on an empty log is undefined.
    float LastVolume() const { return _backend->GetPlayLog().back().volume; }

    HeadlessGame _game;
    AudioTestAssets _assets;
    NullAudioBackend* _backend = nullptr;
    AudioManager* _manager = nullptr;
};

TEST_F(AudioManagerTest, ACopiedThreeDSoundDrivesItsOwnSource) {
    GameObject* cart = GameObject::Create("Cart");
    AudioSource* original = _manager->AddSound3D("Audio/Test/Ding", "cart", cart, 50);
    ASSERT_NE(original, nullptr);
    _game.Step();
    GameObject* copy = GameObject::Instantiate(cart);
    // With the original gone, a copied component that still pointed at the cart's source would
    // fail the checks below.
    GameObject::Destroy(cart);
    _game.Step();
    auto* sound = copy->GetComponentInChildren<KeyedSound>(true);
    ASSERT_NE(sound, nullptr);
    ASSERT_NE(sound->_source.Get(), nullptr);
    EXPECT_EQ(sound->_source->GetGameObject()->GetParent(), copy) << "not the removed original's source";
    _game.Step(2);  // its updates touch only its own source
}

TEST_F(AudioManagerTest, CreatesOneSurvivingObjectOnFirstUse) {
    EXPECT_EQ(&AudioManager::GetSharedInstance(), _manager);
    GameObject* object = GameObject::FindGlobal("AudioManager");
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetComponent<AudioManager>(), _manager);
    EXPECT_NE(object->GetComponent<AudioSource>(), nullptr);
    EXPECT_EQ(object->GetScene(), Engine::GetSharedInstance().GetPersistentScene());
}

TEST_F(AudioManagerTest, KeyedSoundsPlayByKeyAndReportAMissingClip) {
    // Declared before the call that logs it. AddSound reports the missing clip and returns null.
    _game.ExpectError("AUDIO: not found: \"Audio/Test/Absent\"");
    ASSERT_NE(_manager->AddSound("Audio/Test/Ding", "ding"), nullptr);
    _manager->Play("ding");
    EXPECT_EQ(_backend->CountPlays("Audio/Test/Ding"), 1u);
    EXPECT_TRUE(_manager->IsPlaying("ding"));
    _manager->Stop("ding");
    EXPECT_FALSE(_manager->IsPlaying("ding"));

    _manager->ChangeClip("ding", "Audio/Test/Bell");
    _manager->SetLoop("ding", true);
    _manager->Play("ding");
    EXPECT_EQ(_backend->GetPlayLog().back().clipPath, "Audio/Test/Bell");
    EXPECT_TRUE(_backend->GetPlayLog().back().isLoop);

    // Re-adding a key replaces its sound.
    _manager->AddSound("Audio/Test/Ding", "ding");
    // The replaced sound was looping, so it could not have run out by itself. Silence after this
    // step shows that it was removed.
    _game.Step();
    EXPECT_TRUE(_backend->GetPlayingClips().empty()) << "the replaced sound went with its object";

    EXPECT_EQ(_manager->AddSound("Audio/Test/Absent", "none"), nullptr);
    // The plus turns each lambda into a plain function pointer, which gives the braced list a
    // single element type. A key whose clip failed to load and a key never added must both log one
    // line and do nothing else.
    for (auto call : {+[](AudioManager& m) { m.Play("none"); }, +[](AudioManager& m) { m.SetVolume("none", 1); },
                      +[](AudioManager& m) { m.Play("unknown"); }}) {
        _game.GetLog().Clear();
        call(*_manager);
        EXPECT_EQ(_game.GetLog().CountContaining("\tAudioClip is null"), 1u);
    }
    EXPECT_TRUE(_game.GetLog().Contains("key : unknown\tAudioClip is null"));
}

TEST_F(AudioManagerTest, RollOffIsFullToFiveUnitsThenLinearToTheFadeOutDistance) {
    struct Case {
        float distance, fadeOut, expected;
    } cases[] = {{0, 15, 1}, {5, 15, 1}, {10, 15, 0.5f}, {14, 15, 0.1f}, {15, 15, 0}, {40, 15, 0}, {6, 5, 0}};
    for (const Case& c : cases)
        EXPECT_NEAR(KeyedSound::GetRollOff(c.distance, c.fadeOut), c.expected, 1e-5f)
            << c.distance << " / " << c.fadeOut;

    _manager->AddSound3D("Audio/Test/Ding", "near", Vec3{3, 0, 0}, 15);
    _manager->AddSound3D("Audio/Test/Ding", "mid", Vec3{0, 10, 0}, 15);
    GameObject* walker = GameObject::Create("Walker");
    walker->SetWorldPosition({30, 0, 0});
    _manager->AddSound3D("Audio/Test/Bell", "walker", walker, 15);
    _manager->Play("near");
    EXPECT_FLOAT_EQ(LastVolume(), 1);
    _manager->Play("mid");
    EXPECT_FLOAT_EQ(LastVolume(), 0.5f);
    _manager->Play("walker");
    EXPECT_FLOAT_EQ(LastVolume(), 0);
    // The attached sound follows its parent and is heard once it comes near.
    walker->SetWorldPosition({10, 0, 0});
    _game.Step();
    EXPECT_FLOAT_EQ(_manager->GetSound("walker")->GetVolume(), 0.5f);
    // ... and leaves the table with it.
    GameObject::Destroy(walker);
    _game.Step();
    EXPECT_EQ(_manager->GetSound("walker"), nullptr);
}

TEST_F(AudioManagerTest, EffectMuteSilencesSoundsThroughTheListenerButNotMusic) {
    _manager->AddSound("Audio/Test/Ding", "ding");
    const int song = _manager->AddMusic("Audio/Test/SongA");
    _manager->SetSfxMute(true);
    // The default of -1 tells a stored switch from one that was never written.
    EXPECT_EQ(Preferences::GetSharedInstance().GetInt("IsSfxMute", -1), 1);
    EXPECT_EQ(_manager->GetListenerVolume(), 0.0f);
    _manager->Play("ding");
    EXPECT_EQ(LastVolume(), 0.0f);
    _manager->PlayOneShot("Audio/Test/Bell");
    EXPECT_EQ(LastVolume(), 0.0f);
    // The last argument makes the one-shot ignore the muted listener, so its own 0.8 is used
    // unscaled.
    _manager->PlayOneShot("Audio/Test/Bell", 0.8f, true);
    EXPECT_FLOAT_EQ(LastVolume(), 0.8f) << "a one-shot may bypass the listener";
    _manager->PlayMusic(song);
    EXPECT_EQ(LastVolume(), 1.0f);

    _manager->SetSfxMute(false);
    // Unmuting reaches an existing sound at once, with no step in between.
    EXPECT_FLOAT_EQ(_manager->GetSound("ding")->GetVolume(), 1);
    _manager->SetBgmMute(true);
    EXPECT_TRUE(_manager->IsBgmMute());
    EXPECT_EQ(Preferences::GetSharedInstance().GetInt("IsBgmMute", -1), 1);
    // Needed because PlayMusic leaves the current track alone. Without the stop there would be no
    // new start in the log for LastVolume to read.
    _manager->StopMusic();
    _manager->PlayMusic(song);
    EXPECT_EQ(LastVolume(), 0.0f) << "music starts with the stored mute";
}

TEST_F(AudioManagerTest, MusicPlaysOneTrackAndDoesNotRestartTheCurrentOne) {
    const int a = _manager->AddMusic("Audio/Test/SongA");
    const int b = _manager->AddMusic("Audio/Test/SongB");
    // -1 means no current track.
    EXPECT_EQ(_manager->GetPlayingMusicIndex(), -1);
    _manager->SetMusicVolume(0.6f);
    _manager->PlayMusic(a);
    // Asking for the track already playing must not start it again, hence a single play in the
    // log.
    _manager->PlayMusic(a);
    EXPECT_EQ(_backend->CountPlays("Audio/Test/SongA"), 1u);
    EXPECT_FLOAT_EQ(LastVolume(), 0.6f);
    _manager->PlayMusic(b);
    EXPECT_EQ(_manager->GetPlayingMusicIndex(), b);
    EXPECT_EQ(_backend->GetPlayingClips(), std::vector<std::string>{"Audio/Test/SongB"});

    _manager->PauseMusic();
    EXPECT_TRUE(_backend->GetPlayingClips().empty());
    EXPECT_EQ(_manager->GetPlayingMusicIndex(), b) << "a paused track is still the current one";
    _manager->ResumeMusic();
    EXPECT_EQ(_backend->GetPlayingClips(), std::vector<std::string>{"Audio/Test/SongB"});
    _manager->StopMusic();
    EXPECT_EQ(_manager->GetPlayingMusicIndex(), -1);

    // Removing a track closes the gap, so SongB moves down to index 0. An index kept from before,
    // such as b, must not be used after this.
    _manager->RemoveMusic(a);
    EXPECT_EQ(_manager->GetMusicCount(), 1);
    _manager->PlayMusic(0);
    EXPECT_EQ(_backend->GetPlayLog().back().clipPath, "Audio/Test/SongB");
}

TEST_F(AudioManagerTest, FadeInRisesLinearlyToTheMusicVolume) {
    const int song = _manager->AddMusic("Audio/Test/SongA");
    _manager->SetMusicVolume(0.8f);
    // The track starts at 0 and rises to 0.8 over one second, so half way it should be at 0.4. The
    // tolerance of 0.02 equals 0.025 s of the fade, room for frame rounding.
    _manager->PlayMusicFadeIn(song, 1.0f);
    EXPECT_EQ(LastVolume(), 0.0f);
    _game.StepSeconds(0.5f);
    AudioSource* source = _manager->GetMusic(song);
    ASSERT_NE(source, nullptr);
    EXPECT_NEAR(source->GetVolume(), 0.4f, 0.02f);
    // At 1.1 s the fade is over. The volume must stop at 0.8 and not run on to 0.88.
    _game.StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(source->GetVolume(), 0.8f);
}

TEST_F(AudioManagerTest, A3DOneShotRemovesItsObjectASecondAfterTheClip) {
    // At distance 10 with a fade-out of 15 the roll-off is 0.5, times the volume of 1.
    _manager->PlayOneShot3D("Audio/Test/Ding", Vec3{0, 10, 0}, 1, 15);
    EXPECT_FLOAT_EQ(LastVolume(), 0.5f);
    ASSERT_NE(GameObject::FindGlobal("OneShotAudio"), nullptr);
    // The object should live for the clip's 0.5 s plus one second, 1.5 s in all. It is checked at
    // 1.4 s, still there, and at 1.6 s, gone.
    _game.StepSeconds(1.4f);
    EXPECT_NE(GameObject::FindGlobal("OneShotAudio"), nullptr);
    _game.StepSeconds(0.2f);
    EXPECT_EQ(GameObject::FindGlobal("OneShotAudio"), nullptr);
}
}  // namespace
