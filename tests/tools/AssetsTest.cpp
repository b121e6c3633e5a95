// Checks the generated pictures and sounds: every ride picture the catalogue expects exists,
// every SVG rasterizes through SDL_image, every cue and music track exists, loads through
// SDL_mixer and is clean (peak below full scale, no DC offset, no click at its ends, seamless
// loops for the looped cues).
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include "engine/audio/AudioDecoder.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/util/XmlDocument.h"

namespace fs = std::filesystem;

namespace {

const char* const kSfxNames[] = {
    "Back",      "Button",        "Clear",        "CoinZero",     "EnergyFull",   "EnergyUp",  "Engine",
    "EngineBox", "EngineOpen",    "EngineOpenUp", "EnginePickup", "Hammer",       "Magic",     "Match_0",
    "Match_1",   "Match_2",       "ResultCoin",   "SkinSet",      "SkinSwipe",    "UI_Button", "Popup",
    "Move",      "Engine_Runout", "Warning",      "Engine_Loop",  "Result_CoinUp"};
const char* const kBgmNames[] = {"GameBgm", "TutorialBgm", "Boost"};
constexpr int kTierCount = 18;

// Tier 0 is the placeholder and ignores the skin; tier 3, skin 5 gives
// assets/Sprites/Rides/Ride_T03_S5.svg. Tiers are padded to two digits, skins are not.
std::string RidePicture(int tier, int skin) {
    char name[64];
    if (tier == 0) std::snprintf(name, sizeof name, "assets/Sprites/Rides/Ride_T00.svg");
    else std::snprintf(name, sizeof name, "assets/Sprites/Rides/Ride_T%02d_S%d.svg", tier, skin);
    return name;
}

// Holds for tiers 1 to kTierCount: 1 to 17 have 8 skins, 18 has 4. Tier 0 would get 8 here, so
// loops that include it put 1 in its place.
int SkinCount(int tier) { return tier == kTierCount ? 4 : 8; }

// Compares the bare cue name, not the path. A new looped cue has to be added here, or it is held
// to the silent-ends rule of one-shot sounds instead of the seam rule.
bool IsLooped(const std::string& name) {
    return name == "Engine_Loop" || name == "Result_CoinUp" || name == "GameBgm" || name == "TutorialBgm" ||
           name == "Boost";
}

// Mono samples in [-1, 1] and the sample rate of a cue, decoded by the decoder the web build
// plays them with.
struct Clip {
    std::vector<float> samples;
    int rate = 0;
};

bool ReadClip(const std::string& path, Clip& clip, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.empty()) {
        error = "cannot read " + path;
        return false;
    }
    AudioDecoder decoder;
    if (!decoder.Open(bytes.data(), bytes.size(), error)) return false;
    if (decoder.GetChannelCount() != 1) {
        error = "not mono";
        return false;
    }
    clip.rate = decoder.GetSampleRate();
    clip.samples.resize(decoder.GetFrameCount());
    float* channel = clip.samples.data();
    if (decoder.Read(&channel, clip.samples.size()) != clip.samples.size()) {
        error = "shorter than its header says";
        return false;
    }
    return true;
}

double Rms(const std::vector<float>& x) {
    double acc = 0;
    for (float v : x) acc += double(v) * v;
    return std::sqrt(acc / x.size());
}

// RMS of the differences between neighbouring samples, a measure of how fast the wave moves. n
// samples have n - 1 steps, so at least two are needed; {0, 0.1, 0} has steps of 0.1 and -0.1 and
// gives 0.1.
double StepRms(const std::vector<float>& x) {
    double acc = 0;
    for (size_t i = 1; i < x.size(); ++i) acc += double(x[i] - x[i - 1]) * (x[i] - x[i - 1]);
    return std::sqrt(acc / (x.size() - 1));
}

class AssetsTest : public ::testing::Test {
protected:
    // Opened once; a failure fails every test (a fatal failure in SetUpTestSuite would only skip
    // them, which a test runner counts as passed).
    static void SetUpTestSuite() {
        // Without a sound card the mixer only opens on the dummy driver.
        if (!SDL_getenv("SDL_AUDIODRIVER")) SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        _isReady = SDL_Init(SDL_INIT_AUDIO) == 0;
        if (!_isReady) {
            _error = std::string("SDL_Init: ") + SDL_GetError();
            return;
        }
        IMG_Init(IMG_INIT_PNG);
        Mix_Init(MIX_INIT_OGG);
        _isReady = Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
        if (!_isReady) _error = std::string("Mix_OpenAudio: ") + Mix_GetError();
    }
    static void TearDownTestSuite() {
        Mix_CloseAudio();
        Mix_Quit();
        IMG_Quit();
        SDL_Quit();
    }
    void SetUp() override { ASSERT_TRUE(_isReady) << _error; }

    static inline bool _isReady = false;
    static inline std::string _error;
};

TEST_F(AssetsTest, EveryRideSkinHasItsPicture) {
    std::vector<std::string> missing;
    int count = 0;
    for (int tier = 0; tier <= kTierCount; ++tier) {
        for (int skin = 0; skin < (tier == 0 ? 1 : SkinCount(tier)); ++skin) {
            ++count;
            if (!fs::exists(RidePicture(tier, skin))) missing.push_back(RidePicture(tier, skin));
        }
    }
    // Written out as 1 + 136 + 4 = 141, so a change to kTierCount or SkinCount shows up here even
    // when the files exist.
    EXPECT_EQ(count, 1 + 17 * 8 + 4);
    // gtest evaluates the streamed text only on failure, so front() is not called on an empty
    // list.
    EXPECT_TRUE(missing.empty()) << missing.size() << " missing, first " << missing.front();
}

TEST_F(AssetsTest, CatalogueSkinsMatchRidePictures) {
    // The catalogue's picture list is the placeholder plus one picture per skin, in catalogue order.
    const std::string path = "assets/RideData/Vantor_Building_Data.xml";
    if (!fs::exists(path)) GTEST_SKIP() << "no ride catalogue at " << path;
    std::ifstream in(path, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    XmlDocument doc;
    ASSERT_TRUE(doc.Parse(text)) << path << ": " << doc.GetError();
    const XmlNode* building = doc.FindPath("BUILDING");
    ASSERT_TRUE(building) << "no BUILDING element";
    int tier = 0;
    for (const XmlNode* tierNode = building->first_node(); tierNode; tierNode = tierNode->next_sibling()) {
        ++tier;
        int skins = 0;
        for (const XmlNode* n = tierNode->first_node(); n; n = n->next_sibling()) ++skins;
        ASSERT_LE(tier, kTierCount) << "catalogue has more tiers than pictures";
        EXPECT_EQ(skins, SkinCount(tier)) << "tier " << tier;
        for (int skin = 0; skin < skins; ++skin)
            EXPECT_TRUE(fs::exists(RidePicture(tier, skin))) << RidePicture(tier, skin);
    }
    EXPECT_EQ(tier, kTierCount);
}

TEST_F(AssetsTest, EverySvgRasterizes) {
    int count = 0;
    for (const auto& entry : fs::recursive_directory_iterator("assets/Sprites")) {
        if (entry.path().extension() != ".svg") continue;
        ++count;
        const std::string path = entry.path().string();
        SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
        ASSERT_NE(rw, nullptr) << path;
        // Reads from the stream's position and leaves the stream open, hence the seek to the start
        // before the second rasterizing and the close at the end.
        SDL_Surface* native = IMG_LoadSVG_RW(rw);
        ASSERT_NE(native, nullptr) << path << ": " << IMG_GetError();
        EXPECT_GT(native->w, 0) << path;
        EXPECT_GT(native->h, 0) << path;
        SDL_RWseek(rw, 0, RW_SEEK_SET);
        // At phone size too, the way the renderer rasterizes it.
        SDL_Surface* small = IMG_LoadSizedSVG_RW(rw, std::max(1, native->w / 2), std::max(1, native->h / 2));
        EXPECT_NE(small, nullptr) << path << ": " << IMG_GetError();
        SDL_FreeSurface(small);
        SDL_FreeSurface(native);
        SDL_RWclose(rw);
    }
    // 141 is the number of ride pictures, so at least one other SVG must have been found too; an
    // empty folder also fails here.
    EXPECT_GT(count, 141);
}

TEST_F(AssetsTest, RidePicturesShareOneCanvasAndAreNotBlank) {
    for (int tier = 0; tier <= kTierCount; ++tier) {
        for (int skin = 0; skin < (tier == 0 ? 1 : SkinCount(tier)); ++skin) {
            SDL_Surface* s = IMG_Load(RidePicture(tier, skin).c_str());
            ASSERT_NE(s, nullptr) << RidePicture(tier, skin) << ": " << IMG_GetError();
            EXPECT_EQ(s->w, 256);
            EXPECT_EQ(s->h, 256);
            // RGBA32 puts the bytes in the order R, G, B, A on either endianness, so offset 3 is
            // alpha. Rows are stepped by pitch, which can exceed 4 x width.
            SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
            int opaque = 0;
            const Uint8* p = static_cast<const Uint8*>(rgba->pixels);
            for (int y = 0; y < rgba->h; ++y)
                for (int x = 0; x < rgba->w; ++x) opaque += p[y * rgba->pitch + x * 4 + 3] > 128;
            EXPECT_GT(opaque, tier == 0 ? 500 : 3000) << RidePicture(tier, skin);
            SDL_FreeSurface(rgba);
            SDL_FreeSurface(s);
        }
    }
}

struct CueCase {
    std::string name;
    std::string path;
};

std::vector<CueCase> AllCues() {
    std::vector<CueCase> cues;
    for (const char* n : kSfxNames) cues.push_back({n, std::string("assets/Audio/Sfx/") + n + ".ogg"});
    for (const char* n : kBgmNames) cues.push_back({n, std::string("assets/Audio/Bgm/") + n + ".ogg"});
    return cues;
}

TEST_F(AssetsTest, EveryCueLoadsThroughTheMixer) {
    ASSERT_EQ(AllCues().size(), 29u);
    for (const auto& cue : AllCues()) {
        Mix_Chunk* chunk = Mix_LoadWAV(cue.path.c_str());
        EXPECT_NE(chunk, nullptr) << cue.path << ": " << Mix_GetError();
        if (chunk) Mix_FreeChunk(chunk);
    }
}

TEST_F(AssetsTest, EveryCueIsCleanAndLoopsSeamlessly) {
    for (const auto& cue : AllCues()) {
        SCOPED_TRACE(cue.path);
        Clip clip;
        std::string error;
        ASSERT_TRUE(ReadClip(cue.path, clip, error)) << error;
        ASSERT_GT(clip.samples.size(), 100u);
        float peak = 0;
        double sum = 0;
        for (float v : clip.samples) {
            peak = std::max(peak, std::fabs(v));
            sum += v;
        }
        EXPECT_LT(peak, 0.95f) << "peak at full scale";
        EXPECT_GT(peak, 0.1f) << "nearly silent";
        EXPECT_LT(std::fabs(sum / clip.samples.size()), 0.002) << "DC offset";
        const double step = StepRms(clip.samples);
        if (IsLooped(cue.name)) {
            // The wrap from the last sample to the first must look like any other step.
            const float seam = std::fabs(clip.samples.back() - clip.samples.front());
            EXPECT_LE(seam, 4 * step + 1e-3) << "loop seam jumps by " << seam;
        } else {
            EXPECT_LT(std::fabs(clip.samples.front()), 0.01f) << "click at the start";
            EXPECT_LT(std::fabs(clip.samples.back()), 0.01f) << "click at the end";
        }
        const double seconds = double(clip.samples.size()) / clip.rate;
        if (cue.name == "Boost") EXPECT_NEAR(seconds, 54.308, 0.001);
        else if (IsLooped(cue.name) && cue.path.find("/Bgm/") != std::string::npos) EXPECT_GT(seconds, 15.0);
        else EXPECT_LT(seconds, 3.0);
    }
}

TEST_F(AssetsTest, MergeCuesGetBrighter) {
    // Brightness as the share of high-frequency energy: RMS of the sample steps over the RMS.
    double previous = 0;
    for (const char* name : {"Match_0", "Match_1", "Match_2"}) {
        Clip clip;
        std::string error;
        ASSERT_TRUE(ReadClip(std::string("assets/Audio/Sfx/") + name + ".ogg", clip, error)) << error;
        double brightness = StepRms(clip.samples) / Rms(clip.samples);
        EXPECT_GT(brightness, previous) << name;
        previous = brightness;
    }
}

TEST_F(AssetsTest, AudioFolderStaysSmallAndHoldsOneFilePerCue) {
    uintmax_t total = 0;
    for (const auto& entry : fs::recursive_directory_iterator("assets/Audio")) {
        if (!entry.is_regular_file()) continue;
        total += entry.file_size();
        // The loader tries .wav before .ogg: a WAV left beside a cue would shadow it.
        if (entry.path().extension() == ".ogg") {
            fs::path wav = entry.path();
            EXPECT_FALSE(fs::exists(wav.replace_extension(".wav"))) << wav;
        }
    }
    // Compressed, the sounds are under 1 MB (6.7 MB as 16-bit WAV).
    EXPECT_LT(total, 2u * 1024 * 1024);
}

}  // namespace
