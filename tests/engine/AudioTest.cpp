// Audio sources on the null backend (what plays, for how long, at what volume), clip files and
// their lengths, the decoder, and the SDL_mixer backend on SDL's dummy driver.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDecoder.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/LoadContext.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Time.h"
#include "engine/io/Resources.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/TestAssets.h"

namespace {
// Low byte first, as both WAV and Ogg store their numbers, whatever the byte order of the machine.
void Put16(std::ofstream& out, uint16_t v) { out.put(static_cast<char>(v & 0xff)).put(static_cast<char>(v >> 8)); }
void Put32(std::ofstream& out, uint32_t v) {
    Put16(out, static_cast<uint16_t>(v & 0xffff));
    Put16(out, static_cast<uint16_t>(v >> 16));
}

// A 16-bit mono WAV of the given length (a quiet square wave).
void WriteWav(const std::string& file, double seconds, uint32_t rate = 22050) {
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    const auto frames = static_cast<uint32_t>(seconds * rate);
    std::ofstream out(file, std::ios::binary);
    out.write("RIFF", 4);
    Put32(out, 36 + frames * 2 + 12);
    out.write("WAVE", 4);
    out.write("LIST", 4);  // a chunk the reader must skip
    Put32(out, 4);
    out.write("INFO", 4);
    out.write("fmt ", 4);
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, rate);
    Put32(out, rate * 2);  // bytes per second
    Put16(out, 2);         // block align
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, frames * 2);
    for (uint32_t i = 0; i < frames; ++i) Put16(out, (i / 50) % 2 ? 0x0400 : 0xfc00);
}

// Ogg framing with a Vorbis identification header and a last page whose granule position says
// the length (enough for the length reader; not decodable audio).
void WriteOggHeaderOnly(const std::string& file, uint32_t rate, uint64_t samples) {
    // Creates no folders, unlike WriteWav: the caller must name one that exists, such as Audio/Bgm
    // from SetUp.
    std::ofstream out(file, std::ios::binary);
    // Writes one page holding one packet. The size goes into a single segment byte, so a packet
    // must stay below 255 bytes; 255 would mean that it continues. Type 2 marks the first page of
    // the stream, 4 the last and 0 one in between.
    auto page = [&](uint8_t type, uint64_t granule, const std::string& packet) {
        out.write("OggS", 4);
        out.put(0).put(static_cast<char>(type));
        for (int i = 0; i < 8; ++i) out.put(static_cast<char>(granule >> (8 * i)));
        Put32(out, 0x1234);  // serial
        Put32(out, 0);       // sequence
        Put32(out, 0);       // checksum (not read)
        out.put(1).put(static_cast<char>(packet.size()));
        out.write(packet.data(), static_cast<std::streamsize>(packet.size()));
    };
    // The length 7 is the packet type byte plus "vorbis". Four zero bytes of version and the
    // channel count, 2, follow.
    std::string id = std::string("\x01vorbis", 7) + std::string(4, '\0') + std::string(1, '\x02');
    for (int i = 0; i < 4; ++i) id.push_back(static_cast<char>(rate >> (8 * i)));
    // A Vorbis identification header is 30 bytes long; the 16 written so far are filled up with
    // zeros.
    id += std::string(30 - id.size(), '\0');
    page(2, 0, id);
    // This middle page carries a small granule position, so a reader that stopped here instead of
    // at the last page would report a far shorter length.
    page(0, 4096, std::string(200, 'a'));
    page(4, samples, std::string(100, 'b'));
}

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        AudioBackend::Install(std::make_unique<NullAudioBackend>());
        _backend = NullAudioBackend::GetInstalled();
        ASSERT_NE(_backend, nullptr);
        Resources::SetAssetsRoot(_assets.GetPath());
        WriteWav(_assets.File("Audio/Sfx/Beep.wav"), 0.5);
        WriteWav(_assets.File("Audio/Bgm/Song.wav"), 2.0);
    }
    void TearDown() override { Resources::SetAssetsRoot(TestAssets::GetRoot()); }

    // The source belongs to its new game object, and nothing sounds until the test calls Play.
    AudioSource* MakeSource(const std::string& clip, bool loop = false) {
        GameObject* o = GameObject::Create("Speaker");
        auto* source = o->AddComponent<AudioSource>();
        source->SetClip(clip);
        source->SetLoop(loop);
        return source;
    }

    HeadlessGame _game;
    TempDir _assets;
    NullAudioBackend* _backend = nullptr;
};
}  // namespace

TEST_F(AudioTest, PlayLogsClipVolumeLoopAndTime) {
    AudioSource* source = MakeSource("Audio/Sfx/Beep");
    ASSERT_NE(source->GetClip(), nullptr);
    source->SetVolume(0.8f);
    // 6 frames are 0.1 s, so a play record that left its time at zero would be noticed.
    _game.Step(6);
    source->Play();
    ASSERT_EQ(_backend->GetPlayLog().size(), 1u);
    // A reference into the play log, so it is read only before the next Play adds an entry.
    const auto& record = _backend->GetPlayLog()[0];
    EXPECT_EQ(record.clipPath, "Audio/Sfx/Beep");
    EXPECT_FLOAT_EQ(record.volume, 0.8f);
    EXPECT_FALSE(record.isLoop);
    EXPECT_DOUBLE_EQ(record.time, Time::GetTime());
    EXPECT_NEAR(record.time, 0.1, 1e-6);

    AudioSource* music = MakeSource("Audio/Bgm/Song", true);
    music->Play();
    ASSERT_EQ(_backend->GetPlayLog().size(), 2u);
    EXPECT_TRUE(_backend->GetPlayLog()[1].isLoop);
    EXPECT_EQ(_backend->CountPlays("Audio/Bgm/Song"), 1u);
    // Clips are listed in the order in which they started.
    EXPECT_EQ(_backend->GetPlayingClips(), (std::vector<std::string>{"Audio/Sfx/Beep", "Audio/Bgm/Song"}));
}

TEST_F(AudioTest, OneShotEndsAfterItsLengthAndLoopsKeepGoing) {
    AudioSource* beep = MakeSource("Audio/Sfx/Beep");  // 0.5 s
    AudioSource* song = MakeSource("Audio/Bgm/Song", true);
    beep->Play();
    song->Play();
    _game.Step(29);  // 0.483 s
    EXPECT_TRUE(beep->IsPlaying());
    _game.Step(1);  // 0.5 s: the clip's end
    EXPECT_FALSE(beep->IsPlaying());
    _game.StepSeconds(5);
    EXPECT_TRUE(song->IsPlaying());
    EXPECT_EQ(_backend->GetPlayingClips(), std::vector<std::string>{"Audio/Bgm/Song"});
    song->Stop();
    EXPECT_FALSE(song->IsPlaying());
    // Stop on a source that is not playing is harmless; replaying starts from the beginning.
    song->Stop();
    beep->Play();
    _game.Step(20);
    beep->Play();
    _game.Step(20);
    EXPECT_TRUE(beep->IsPlaying());  // 0.33 s into the restart
    EXPECT_EQ(_backend->GetPlayingClips(), std::vector<std::string>{"Audio/Sfx/Beep"});
    EXPECT_EQ(_backend->CountPlays("Audio/Sfx/Beep"), 3u);
}

TEST_F(AudioTest, MutedSourcePlaysSilentlyAndComesBackAtItsVolume) {
    AudioSource* song = MakeSource("Audio/Bgm/Song", true);
    song->SetMute(true);
    // Setting a volume while muted stores it but does not lift the mute.
    song->SetVolume(1.0f);
    song->Play();
    // A muted source still starts a voice, at volume 0, so that unmuting later can be heard
    // without a new Play.
    EXPECT_FLOAT_EQ(_backend->GetPlayLog().back().volume, 0.0f);
    EXPECT_TRUE(song->IsPlaying());
    song->SetVolume(0.6f);
    EXPECT_FLOAT_EQ(song->GetEffectiveVolume(), 0.0f);
    song->SetMute(false);
    EXPECT_FLOAT_EQ(song->GetEffectiveVolume(), 0.6f);
    _game.Step();
    // The playing voice took the change without a restart.
    EXPECT_EQ(_backend->GetPlayLog().size(), 1u);
    EXPECT_EQ(_backend->GetPlayingClips().size(), 1u);
    // Volumes above 1 are cut to 1.
    song->SetVolume(3.0f);
    EXPECT_FLOAT_EQ(song->GetVolume(), 1.0f);
}

TEST_F(AudioTest, DisablingOrDestroyingStopsAndAppPauseHoldsTime) {
    AudioSource* song = MakeSource("Audio/Bgm/Song", true);
    song->Play();
    song->GetGameObject()->SetActive(false);
    EXPECT_FALSE(song->IsPlaying());
    song->GetGameObject()->SetActive(true);
    EXPECT_FALSE(song->IsPlaying());  // playOnAwake is off
    song->Play();
    GameObject::Destroy(song->GetGameObject());
    _game.Step();
    EXPECT_TRUE(_backend->GetPlayingClips().empty());

    AudioSource* beep = MakeSource("Audio/Sfx/Beep");
    beep->Play();
    _game.Step(15);  // 0.25 s in
    Engine::GetSharedInstance().SetApplicationPaused(true);
    _game.Step(120);
    EXPECT_TRUE(_backend->IsPaused());
    EXPECT_TRUE(beep->IsPlaying());
    Engine::GetSharedInstance().SetApplicationPaused(false);
    _game.Step(14);
    EXPECT_TRUE(beep->IsPlaying());
    _game.Step(2);
    EXPECT_FALSE(beep->IsPlaying());
}

TEST_F(AudioTest, TheSoundHaltsWhileTheWindowHasNoFocusAndTheGameRunsOn) {
    AudioSource* song = MakeSource("Audio/Bgm/Song", true);
    song->Play();
    InputEvent focus;
    focus.type = InputEvent::Type::FocusLost;
    Input::QueueEvent(focus);
    _game.Step();
    EXPECT_TRUE(_backend->IsPaused());
    EXPECT_FALSE(Engine::GetSharedInstance().IsApplicationPaused()) << "the game itself is not paused";
    focus.type = InputEvent::Type::FocusGained;
    Input::QueueEvent(focus);
    _game.Step();
    EXPECT_FALSE(_backend->IsPaused());
    EXPECT_TRUE(song->IsPlaying());
}

TEST_F(AudioTest, SceneDataAndPlayOnAwake) {
    _game.ExpectError("clip \"Audio/Sfx/Nope\" not found");
    LoadContext ctx("test");
    auto object = SceneLoader::BuildObject(nlohmann::json::parse(R"({"name": "Sfx", "children": [
        {"name": "Button", "components": [{"type": "AudioSource", "clip": "Audio/Sfx/Beep", "volume": 0.5,
                                           "playOnAwake": true}]},
        {"name": "Bgm", "active": false, "components": [{"type": "AudioSource", "clip": "Audio/Bgm/Song",
                                                         "loop": true, "mute": true, "playOnAwake": true}]}]})"),
                                           ctx);
    ASSERT_EQ(ctx.GetErrorCount(), 0);
    GameObject* root = Engine::GetSharedInstance().GetActiveScene()->AddRoot(std::move(object));
    auto* button = root->Find("Button")->GetComponent<AudioSource>();
    auto* bgm = root->Find("Bgm")->GetComponent<AudioSource>();
    ASSERT_TRUE(button && bgm);
    EXPECT_TRUE(button->IsPlaying());
    EXPECT_FLOAT_EQ(button->GetVolume(), 0.5f);
    EXPECT_FALSE(bgm->IsPlaying());
    EXPECT_TRUE(bgm->IsLoop());
    EXPECT_TRUE(bgm->IsMute());
    root->Find("Bgm")->SetActive(true);
    EXPECT_TRUE(bgm->IsPlaying());
    EXPECT_FLOAT_EQ(_backend->GetPlayLog().back().volume, 0.0f);

    // A copy shares the clip but not the playing sound.
    GameObject* copy = GameObject::Instantiate(root->Find("Button"));
    auto* copied = copy->GetComponent<AudioSource>();
    EXPECT_EQ(copied->GetClip(), button->GetClip());
    EXPECT_TRUE(copied->IsPlaying());  // its own playOnAwake
    copied->Stop();
    EXPECT_TRUE(button->IsPlaying());

    LoadContext bad("bad");
    _game.GetLog().Clear();
    SceneLoader::BuildObject(
        nlohmann::json::parse(R"({"name": "X", "components": [{"type": "AudioSource", "clip": "Audio/Sfx/Nope"}]})"),
        bad);
    EXPECT_EQ(bad.GetErrorCount(), 1);
    EXPECT_TRUE(_game.GetLog().ContainsError("AUDIO: not found: \"Audio/Sfx/Nope\""));
}

TEST_F(AudioTest, ClipsAreCachedAndLengthsReadFromTheFiles) {
    _game.ExpectError("AUDIO: not found: \"Audio/Sfx/Missing\"");
    AudioClip* beep = AudioClip::Get("Audio/Sfx/Beep");
    ASSERT_NE(beep, nullptr);
    // The same pointer, not an equal clip: a second request is served from the cache.
    EXPECT_EQ(AudioClip::Get("Audio/Sfx/Beep"), beep);
    EXPECT_DOUBLE_EQ(beep->GetLength(), 0.5);
    EXPECT_EQ(beep->GetSampleRate(), 22050);
    EXPECT_EQ(beep->GetChannelCount(), 1);

    // 44100 * 5 / 2 = 110250 samples, which at 44100 a second last 2.5 s.
    WriteOggHeaderOnly(_assets.File("Audio/Bgm/Long.ogg"), 44100, 44100 * 5 / 2);
    AudioClip* ogg = AudioClip::Get("Audio/Bgm/Long");
    ASSERT_NE(ogg, nullptr);
    EXPECT_DOUBLE_EQ(ogg->GetLength(), 2.5);
    EXPECT_EQ(ogg->GetChannelCount(), 2);

    // The right first four letters are not enough to pass as a WAV. The stream is a temporary, so
    // the file is closed and complete before the clip is read.
    std::ofstream(_assets.File("Audio/Sfx/Broken.wav")) << "RIFF....not really";
    _game.GetLog().Clear();
    EXPECT_EQ(AudioClip::Get("Audio/Sfx/Broken"), nullptr);
    EXPECT_EQ(AudioClip::Get("Audio/Sfx/Missing"), nullptr);
    // Asked for twice but logged once: a failed lookup is remembered as well.
    EXPECT_EQ(AudioClip::Get("Audio/Sfx/Missing"), nullptr);
    EXPECT_EQ(_game.GetLog().CountContaining("AUDIO: not found: \"Audio/Sfx/Missing\""), 1u);
    EXPECT_TRUE(_game.GetLog().ContainsError("Broken.wav] not a readable WAV or Ogg Vorbis file"));

    // A source without a clip plays nothing and reports nothing.
    AudioSource* silent = MakeSource("");
    silent->Play();
    EXPECT_FALSE(silent->IsPlaying());
    EXPECT_TRUE(_backend->GetPlayLog().empty());
}

TEST_F(AudioTest, SdlMixerBackendFallsBackToTheDummyDriver) {
    // A driver that cannot open, as on a machine without a sound card.
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    std::string saved = previous ? previous : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    auto created = SdlAudioBackend::Create();
    if (previous) setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
    EXPECT_TRUE(_game.GetLog().Contains("AUDIO: cannot open the audio device"));
    if (created->IsNull()) GTEST_SKIP() << "no audio device, not even the dummy one";
    EXPECT_TRUE(_game.GetLog().Contains("AUDIO: opened with driver dummy"));
    AudioBackend::Install(std::move(created));
    WriteWav(_assets.File("Audio/Sfx/Tick.wav"), 0.05);
    AudioClip* tick = AudioClip::Get("Audio/Sfx/Tick");
    AudioClip* song = AudioClip::Get("Audio/Bgm/Song");
    ASSERT_TRUE(tick && song);
    AudioBackend& backend = AudioBackend::GetSharedInstance();
    ASSERT_TRUE(backend.Prepare(*tick));

    auto music = backend.Play(*song, 0.5f, true);
    auto crossFade = backend.Play(*song, 0.5f, true);  // two tracks at once
    auto shortSound = backend.Play(*tick, 1.0f, false);
    ASSERT_NE(music, 0u);
    ASSERT_NE(crossFade, 0u);
    EXPECT_TRUE(backend.IsPlaying(music) && backend.IsPlaying(crossFade));
    backend.SetVolume(music, 0.1f);
    backend.Stop(crossFade);
    EXPECT_FALSE(backend.IsPlaying(crossFade));

    // The mixer thread reports the end of the short sound; the main thread sees it without locks.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (backend.IsPlaying(shortSound) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_FALSE(backend.IsPlaying(shortSound));
    EXPECT_TRUE(backend.IsPlaying(music));

    // A stale voice id never reaches the sound that took its channel later.
    auto next = backend.Play(*song, 1.0f, true);
    EXPECT_TRUE(backend.IsPlaying(next));
    backend.Stop(shortSound);
    backend.Stop(crossFade);
    EXPECT_TRUE(backend.IsPlaying(next));

    // More sounds than channels: the oldest gives way.
    std::vector<AudioBackend::VoiceId> voices;
    for (int i = 0; i < SdlAudioBackend::kChannelCount + 2; ++i) voices.push_back(backend.Play(*song, 0.1f, true));
    EXPECT_FALSE(backend.IsPlaying(music));
    EXPECT_TRUE(backend.IsPlaying(voices.back()));
    backend.StopAll();
    AudioBackend::Install(nullptr);
    EXPECT_TRUE(AudioBackend::GetSharedInstance().IsNull());
}

TEST_F(AudioTest, EveryShippedSoundResolvesWithoutExtensionAndPlaysThroughSdlMixer) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    auto created = SdlAudioBackend::Create();
    if (created->IsNull()) GTEST_SKIP() << "no audio device, not even the dummy one";
    AudioBackend::Install(std::move(created));
    Resources::SetAssetsRoot(TestAssets::GetRoot());
    AudioBackend& backend = AudioBackend::GetSharedInstance();
    int count = 0;
    for (const char* folder : {"Sfx", "Bgm"}) {
        for (const auto& entry : std::filesystem::directory_iterator(TestAssets::GetRoot() + "/Audio/" + folder)) {
            const std::string path = std::string("Audio/") + folder + "/" + entry.path().stem().string();
            SCOPED_TRACE(path);
            AudioClip* clip = AudioClip::Get(path);
            ASSERT_NE(clip, nullptr);
            EXPECT_GT(clip->GetLength(), 0.05);
            EXPECT_EQ(clip->GetChannelCount(), 1);
            ASSERT_TRUE(backend.Prepare(*clip));
            const auto voice = backend.Play(*clip, 0.5f, false);
            EXPECT_TRUE(backend.IsPlaying(voice));
            backend.Stop(voice);
            ++count;
        }
    }
    EXPECT_EQ(count, 29);
    AudioClip::ClearCache();
    AudioBackend::Install(nullptr);
}

TEST_F(AudioTest, DecoderReadsWavAndVorbisInSlicesAndRefusesDamage) {
    auto readAll = [](const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return std::vector<unsigned char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    // WAV: the square wave written above, in uneven slices.
    const auto wav = readAll(_assets.File("Audio/Sfx/Beep.wav"));
    AudioDecoder decoder;
    std::string error;
    ASSERT_TRUE(decoder.Open(wav.data(), wav.size(), error)) << error;
    EXPECT_EQ(decoder.GetSampleRate(), 22050);
    ASSERT_EQ(decoder.GetFrameCount(), 11025u);
    std::vector<float> samples(decoder.GetFrameCount() + 10);
    size_t total = 0;
    for (;;) {
        float* out = samples.data() + total;
        const size_t n = decoder.Read(&out, 777);
        if (n == 0) break;
        total += n;
    }
    EXPECT_EQ(total, 11025u);
    EXPECT_FLOAT_EQ(samples[0], -1024 / 32768.0f);
    EXPECT_FLOAT_EQ(samples[50], 1024 / 32768.0f);

    // Vorbis: a shipped cue, whole and in slices, gives the same samples.
    const auto ogg = readAll(TestAssets::GetRoot() + "/Audio/Sfx/Match_0.ogg");
    AudioDecoder whole;
    ASSERT_TRUE(whole.Open(ogg.data(), ogg.size(), error)) << error;
    EXPECT_EQ(whole.GetSampleRate(), 44100);
    ASSERT_EQ(whole.GetFrameCount(), 19845u);  // 0.45 s, sample-exact
    std::vector<float> a(19845), b(19845);
    float* outA = a.data();
    EXPECT_EQ(whole.Read(&outA, 19845), 19845u);
    AudioDecoder sliced;
    ASSERT_TRUE(sliced.Open(ogg.data(), ogg.size(), error));
    for (size_t done = 0; done < b.size();) {
        float* out = b.data() + done;
        const size_t n = sliced.Read(&out, 1000);
        ASSERT_GT(n, 0u);
        done += n;
    }
    EXPECT_EQ(a, b);

    // Damaged input: refused with a reason, or cut short, never read past its end.
    std::vector<std::vector<unsigned char>> bad = {
        {},
        {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'},
        std::vector<unsigned char>(wav.begin(), wav.begin() + 56),  // cut after the data chunk header: no samples
        {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'd', 'a', 't', 'a', 4, 0, 0, 0, 1, 2, 3, 4},  // no fmt
        {'O', 'g', 'g', 'S', 1, 2, 3},
        std::vector<unsigned char>(ogg.begin(), ogg.begin() + 100),
    };
    // A comment length near 2^31 (stb_vorbis would overflow its size arithmetic on it).
    std::vector<unsigned char> hugeComment = ogg;
    size_t page = 27 + hugeComment[26];
    for (size_t i = 0; i < hugeComment[26]; ++i) page += hugeComment[27 + i];
    const size_t vendorLength = page + 27 + hugeComment[page + 26] + 7;
    for (size_t i = 0; i < 4; ++i) hugeComment[vendorLength + i] = i == 3 ? 0x7f : 0xff;
    bad.push_back(hugeComment);
    for (const auto& bytes : bad) {
        AudioDecoder broken;
        std::string reason;
        EXPECT_FALSE(broken.Open(bytes.data(), bytes.size(), reason));
        EXPECT_FALSE(reason.empty());
    }
    std::vector<unsigned char> cut(ogg.begin(), ogg.begin() + static_cast<long>(ogg.size() / 2));
    AudioDecoder half;
    if (half.Open(cut.data(), cut.size(), error)) {
        std::vector<float> out(half.GetFrameCount() + 1);
        float* p = out.data();
        const size_t n = half.Read(&p, out.size());
        EXPECT_LE(n, half.GetFrameCount());
        EXPECT_EQ(n < half.GetFrameCount(), half.IsCutShort());
    }
}
