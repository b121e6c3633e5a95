#include "app/App.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <exception>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "app/AppPlatform.h"
#include "app/PlatformPump.h"
#include "app/ScriptRunner.h"
#include "app/SystemWiring.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/ScriptCommands.h"
#include "engine/core/Window.h"
#include "engine/io/HttpClient.h"
#include "engine/io/Preferences.h"
#include "engine/io/Resources.h"
#include "engine/io/Settings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/util/Clock.h"
#include "engine/util/DateTime.h"
#include "engine/util/DeveloperMode.h"
#include "engine/util/JsonDepth.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "platform/DataFolder.h"
#include "platform/DesktopGameServices.h"
#include "platform/DesktopServiceOverlay.h"
#include "platform/FileStore.h"
#include "platform/PlatformServices.h"
#include "services/AdNetworkManager.h"

namespace {
constexpr float kFixedFrameTime = 1.0f / 60.0f;
constexpr Vec2 kHeadlessScreen{1125.0f / 2, 2436.0f / 2};
std::string gStartScene = "CIScene";
std::string gRunScene;  // this run's first scene
const CommandLine* gOptions = nullptr;
bool (*gGameSetup)() = nullptr;

// Built-in values of everything that is not a secret; keys come from the settings file.
nlohmann::json DefaultSettings() {
    return {
        {"GameDataServerUrl", "http://127.0.0.1:8787/gamedata"},
        {"GameDataAppKey", ""},
        {"AnalyticsUrl", "http://127.0.0.1:8788/"},
        {"AnalyticsKey", ""},
        {"ConnectivityCheckUrl", "http://127.0.0.1:8789/ping"},
        {"WebProtocolTestUrl", "http://127.0.0.1:8789/app.php"},
        {"AnalyticsTestKey", "qlbyts"},
        {"AesKey", ""},
        {"AesIv", ""},
        {"AdAppKey", ""},
        {"AdUserId", "3f6c2a1e-8d4b-4c7a-9e21-5b0d7f3a6c19"},
        {"LeaderboardId", "leaderboard_population"},
        {"AchievementNewRide", "achievement_new_ride"},
        {"AchievementBoostUp", "achievement_boost_up"},
        {"AchievementMagicPower", "achievement_magic_power"},
        {"AchievementOrderUp", "achievement_order_up"},
        {"AchievementFirstAmusement", "achievement_first_amusement"},
        {"TermsUrl", "https://quillby.example.com/terms"},
        {"PolicyUrl", "https://quillby.example.com/privacy"},
        {"KorPrivacyPolicyUrl", "https://quillby.example.com/ko/privacy"},
        {"KorTermsUrl", "https://quillby.example.com/ko/terms"},
        {"SupportMail", "support@quillby.example.com"},
        {"SupportMailSubject", "Quillby support"},
        {"StoreUrl", "https://quillby.example.com/store"},
        {"OtherGamesUrl", "https://quillby.example.com/games"},
        {"OtherGamesIosUrl", "https://quillby.example.com/games/ios"},
        {"HttpMaxReplyBytes", static_cast<int>(HttpClient::kDefaultMaxReplyBytes)},
    };
}

// The clock has no fixed starting point, so only differences between two readings mean anything.
double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// CPU time of the whole process (all threads, the GL driver's included).
double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Looks in order at the --settings path, the data folder and the config folder beside the assets.
// A path given by option is returned without checking that it exists. An empty result means no
// file was found, and Start then keeps the built-in defaults. Start must apply --assets and
// --data-dir before calling this, since both folders are searched.
std::string FindSettingsFile(const CommandLine& options) {
    if (!options._settingsFile.empty()) return options._settingsFile;
    // With an error code the file checks report trouble as "not a file" instead of throwing.
    std::error_code ec;
    std::string inData = (DataFolder::Get() / "settings.json").string();
    if (std::filesystem::is_regular_file(inData, ec)) return inData;
    std::string shipped = Resources::GetAssetsRoot() + "/../config/settings.json";
    if (std::filesystem::is_regular_file(shipped, ec)) return shipped;
    return {};
}
}  // namespace

// Defined here and not in the header, because the unique_ptr members need the complete Window and
// ScriptRunner types, which the header only declares.
App::App() = default;
App::~App() = default;

void App::SetStartScene(std::string name) { gStartScene = std::move(name); }
const std::string& App::GetStartScene() { return gRunScene; }
const CommandLine& App::GetOptions() { return *gOptions; }
void App::SetGameSetup(bool (*setup)()) { gGameSetup = setup; }

int App::Run(const std::vector<std::string>& args) {
    if (Begin(args))
        while (RunFrame()) {}
    return End();
}

bool App::Begin(const std::vector<std::string>& args) {
    _startSeconds = SteadySeconds();
    gOptions = &_options;
    std::string error;
    if (!_options.Parse(args, error)) {
        std::fprintf(stderr, "quillby: %s\n", error.c_str());
        _exitCode = 2;
        return false;
    }
    if (_options._isHelp) {
        std::fputs(CommandLine::GetUsage().c_str(), stdout);
        return false;
    }
    if (_options._isVersion) {
        std::printf("quillby %s\n", QUILLBY_VERSION);
        return false;
    }
    _isShutdownDue = true;
    bool isStarted = false;
    try {
        isStarted = Start();
    } catch (const std::exception& e) {
        // The start runs game code (loading the record, the first scene) under the same rule as
        // a frame: a broken invariant stops the game without saving over the last good save.
        Log::Error(std::string("APP: the start failed and the game stops: ") + e.what());
        _isFrameFailed = true;
        _exitCode = 1;
    }
    if (!isStarted) return false;
    _isLooping = true;
    _isFixedFrames = _script || _options._isHeadless || !_window;
    _lastFrameSeconds = SteadySeconds();
    return true;
}

int App::End() {
    if (!_isShutdownDue) return _exitCode;
    _isShutdownDue = false;
    if (_isLooping && !_options._screenshotFile.empty() && !SaveScreenshot(_options._screenshotFile)) _exitCode = 1;
    _isLooping = false;
    if (_options._isTiming) PrintTiming();
    Shutdown();
    return _exitCode;
}

void App::SetScreenshotTaker(std::function<bool(const std::string&)> taker) { _screenshotTaker = std::move(taker); }

bool App::SaveScreenshot(const std::string& file) {
    return _screenshotTaker ? _screenshotTaker(file) : Renderer::Get()->SaveScreenshot(file);
}

bool App::Start() {
    DeveloperMode::Set(_options._isDeveloperMode);
    if (_options._dateYear > 0) {
        // Today moved to the given day; the clock keeps running from the real time of day.
        const int day = std::min(_options._dateDay, DateTime::DaysInMonth(_options._dateYear, _options._dateMonth));
        const DateTime target = DateTime::FromParts(_options._dateYear, _options._dateMonth, day);
        Clock::SetSystemOffsetTicks(target.GetTicks() - DateTime::Today().GetTicks());
        Log::Info("APP: the date is set to " + DateTime::Now().ToString());
    }
    if (!_options._assetsDir.empty()) Resources::SetAssetsRoot(_options._assetsDir);
    if (!_options._dataDir.empty()) DataFolder::Set(_options._dataDir);
    Random::Seed(_options._seed ? *_options._seed
                                : static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));

    Settings::SetDefaults(DefaultSettings());
    std::string settingsFile = FindSettingsFile(_options);
    if (!settingsFile.empty() && !Settings::LoadFile(settingsFile))
        Log::Info("APP: the built-in settings are used: " + settingsFile + " was not taken");
    HttpClient::SetMaxReplyBytes(static_cast<size_t>(
        std::max(1, Settings::GetInt("HttpMaxReplyBytes", static_cast<int>(HttpClient::kDefaultMaxReplyBytes)))));

    std::unique_ptr<Renderer> renderer;
    if (!_options._isHeadless) {
        _window = AppPlatform::OpenWindow(_options);
        if (_window) {
            renderer = _window->CreateRenderer();
            if (!renderer) _window.reset();
        }
        if (!_window) {
            // Automation falls back to a headless run; a player gets told instead of a game
            // running unseen.
            if (_options._frames == 0 && _options._scriptFile.empty()) {
                Log::Error("APP: no window could be opened (is there a display?); try --headless");
                _exitCode = 1;
                return false;
            }
            Log::Error("APP: no window; running headless");
        }
    }
    SystemWiring wiring;
    wiring._renderer = _window ? std::move(renderer) : Renderer::CreateNull(kHeadlessScreen);
    if (_options._isHeadless || !_window) wiring._audio = std::make_unique<NullAudioBackend>();
    else wiring._audio = AppPlatform::CreateAudio();
    wiring._preferencesFile = (DataFolder::Get() / "preferences.sqlite").string();
    wiring._installServices = [] {
        // The desktop game services list the game's achievements before any is reported.
        std::vector<std::string> achievementIds;
        for (const char* key : {"AchievementNewRide", "AchievementBoostUp", "AchievementMagicPower",
                                "AchievementOrderUp", "AchievementFirstAmusement"})
            achievementIds.push_back(Settings::GetString(key));
        PlatformServices::InstallGameServices(std::make_unique<DesktopGameServices>(DataFolder::Get(), achievementIds));
        DesktopServiceOverlay::Install();
    };
    WireSystems(std::move(wiring));
    // Screenshots need each frame's pixels read back, which costs a frame's worth of GPU sync.
    Renderer::Get()->SetFrameCapture(!_options._screenshotFile.empty() || !_options._scriptFile.empty());
    ScriptRunner::RegisterBuiltinCommands();
    gRunScene = _options._scene.empty() ? gStartScene : _options._scene;
    if (gGameSetup && !gGameSetup()) {
        _exitCode = 1;
        return false;
    }
    if (!_options._scriptFile.empty()) {
        _script = std::make_unique<ScriptRunner>();
        if (!_script->Load(_options._scriptFile)) {
            _exitCode = 1;
            return false;
        }
    }
    if (DeveloperMode::IsOn()) {
        // Lets scripts look at the desktop services' own screens.
        ScriptCommands::Register("house-video", [](const std::vector<std::string>&) {
            AdNetworkManager::GetSharedInstance().ShowVideoAds([] { Log::Info("house-video: reward earned"); },
                                                               [] { Log::Info("house-video: closed"); },
                                                               [] { Log::Info("house-video: no video shown"); });
            return ScriptCommands::Result::Ok();
        });
        ScriptCommands::Register("achievements", [](const std::vector<std::string>&) {
            auto& services = PlatformServices::GetGameServices();
            if (services.IsAuthenticated()) services.ShowAchievementsUI();
            else
                services.Authenticate([](bool isSignedIn) {
                    if (isSignedIn) PlatformServices::GetGameServices().ShowAchievementsUI();
                });
            ScriptCommands::Result r;
            r._waitFrames = 2;
            return r;
        });
    }
    const std::string& scene = gRunScene;
    if (!SceneManager::LoadScene(scene)) {
        Log::Error("APP: cannot start scene \"" + scene + "\"");
        _exitCode = 1;
        return false;
    }
    return true;
}

bool App::RunFrame(bool isDrawn) {
    if (!_isLooping || Engine::GetSharedInstance().IsQuitRequested()) return false;
    if (_window && !_window->PumpEvents()) Engine::GetSharedInstance().RequestQuit();
    if (_script && !_script->BeforeFrame()) {
        if (_script->HasFailed()) _exitCode = 1;
        return false;
    }
    // A headless script that ends without "quit" ends the run; a window stays open to play.
    if (_script && _script->IsFinished() && !_window) return false;
    const double now = SteadySeconds();
    float dt = _isFixedFrames ? kFixedFrameTime : static_cast<float>(now - _lastFrameSeconds);
    _lastFrameSeconds = now;
    Engine::GetSharedInstance().SetScreenSize(Renderer::Get()->GetOutputSize());
    // Fixed frames replay the same way on any machine: a scene being read arrives at the
    // frame after its request.
    if (_isFixedFrames) SceneManager::WaitForAsyncReads();
    RenderSystem::GetSharedInstance().SetDrawSkipped(!isDrawn && !(_script && _script->HasPendingScreenshot()));
    try {
        Engine::GetSharedInstance().Step(dt);
    } catch (const std::exception& e) {
        // A broken invariant: stop at once without saving a half-updated game over the
        // last good save.
        Log::Error(std::string("APP: the frame failed and the game stops: ") + e.what());
        _isFrameFailed = true;
        _exitCode = 1;
        RenderSystem::GetSharedInstance().SetDrawSkipped(false);
        return false;
    }
    RenderSystem::GetSharedInstance().SetDrawSkipped(false);
    ++_frames;
    if (_options._isTiming) NoteFrameTiming(_frames);
    if (_script) {
        std::string shot = _script->TakePendingScreenshot();
        if (!shot.empty() && !SaveScreenshot(shot)) _exitCode = 1;
    }
    if (_options._frames > 0 && _frames >= _options._frames) return false;
    if (Engine::GetSharedInstance().IsQuitRequested()) return false;
    // Frame pacing in a desktop window; headless runs go as fast as they can, and the page's
    // animation frames pace the web build.
    if (_window && !AppPlatform::IsFramePacedByHost()) {
        int fps = Engine::GetSharedInstance().GetTargetFrameRate();
        if (fps > 0) {
            const double left = now + 1.0 / fps - SteadySeconds();
            if (left > 0.001) std::this_thread::sleep_for(std::chrono::duration<double>(left));
        }
    }
    return true;
}

// Must be called once per finished frame with a count that starts at 1, as frame 1 chooses where
// measuring begins. With --frames 20 that is min(60, 20 / 4 + 1) = frame 6, so the averages cover
// frames 7 to 20. With --frames 1 it is frame 1 itself, and the per-frame figures stay zero.
void App::NoteFrameTiming(int frames) {
    if (frames == 1) {
        _firstFrameSeconds = SteadySeconds() - _startSeconds;
        // The first frames rasterize and load what the screen shows: per-frame figures start after them.
        _measureFromFrame = _options._frames > 0 ? std::min(60, _options._frames / 4 + 1) : 60;
    }
    if (frames == _measureFromFrame) {
        _measureCpuSeconds = ProcessCpuSeconds();
        _measureWallSeconds = SteadySeconds();
    } else if (frames > _measureFromFrame) {
        // The averages are recomputed from the baseline each frame, so the last frame leaves the
        // figures that are printed. In a window the wall time includes the pacing sleep.
        int counted = frames - _measureFromFrame;
        _cpuPerFrameSeconds = (ProcessCpuSeconds() - _measureCpuSeconds) / counted;
        _wallPerFrameSeconds = (SteadySeconds() - _measureWallSeconds) / counted;
    }
}

void App::PrintTiming() const {
    // layer-draws: how often the cached layer of the world's lowest pictures was drawn anew.
    // copies: texture copies of the whole run, scaled: those that resampled.
    const Renderer::CopyCounts copies = Renderer::Get()->GetCopyCounts();
    std::printf(
        "timing: first-frame-ms=%.1f cpu-per-frame-ms=%.3f wall-per-frame-ms=%.3f layer-draws=%d copies=%lld "
        "scaled=%lld\n",
        _firstFrameSeconds * 1e3, _cpuPerFrameSeconds * 1e3, _wallPerFrameSeconds * 1e3,
        RenderSystem::GetSharedInstance().GetLayerDrawCount(), static_cast<long long>(copies._copies),
        static_cast<long long>(copies._scaled));
    std::fflush(stdout);
}

void App::Shutdown() {
    // Closing the desktop app counts as going to the background, so the game saves its state.
    if (!_isFrameFailed) Engine::GetSharedInstance().SetApplicationPaused(true);
    Engine::GetSharedInstance().Reset();
    AudioBackend::Install(nullptr);
    Renderer::Install(nullptr);
    if (_window) AppPlatform::CloseWindow(*_window);
    _window.reset();
    PlatformServices::UninstallAll();
    Preferences::GetSharedInstance().Close();
    AppPlatform::Quit();
}
