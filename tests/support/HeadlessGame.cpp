#include "tests/support/HeadlessGame.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/SystemWiring.h"
#include "data/Utility.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/io/HttpClient.h"
#include "engine/io/Preferences.h"
#include "engine/io/Resources.h"
#include "engine/io/Settings.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/util/Clock.h"
#include "engine/util/DateTime.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "platform/DataFolder.h"
#include "platform/FakeAdService.h"
#include "platform/FakeAppEventLog.h"
#include "platform/FakeDeviceInfo.h"
#include "platform/FakeGameServices.h"
#include "platform/FakePushService.h"
#include "platform/PlatformServices.h"
#include "tests/support/TestAssets.h"

// Removes the first-play tutorial from a loaded game scene, before any of its objects starts.
class FirstPlayTutorialRemover : public EngineSystem {
public:
    bool _isRemoving = false;
    void OnSceneLoaded() override {
        if (!_isRemoving || SceneManager::GetActiveSceneName() != "GameScene") return;
        if (GameObject* tutorial = GameObject::FindGlobal("TutorialCanvas")) {
            GameObject::Destroy(tutorial);
            Engine::GetSharedInstance().FlushDestroyed();
        }
    }
};

namespace {
// Works out to 562.5 by 1218; the renderer and the engine must get the same size.
constexpr Vec2 kScreen{1125.0f / 2, 2436.0f / 2};

// Installs a new fake through the given PlatformServices installer; the fake for the test to script.
template <typename Fake, typename Interface>
Fake* InstallFake(void (*install)(std::unique_ptr<Interface>)) {
    // The raw pointer is taken before the move empties the unique_ptr. Ownership goes to the
    // installer, so the pointer is only good while that service stays installed.
    auto fake = std::make_unique<Fake>();
    Fake* raw = fake.get();
    install(std::move(fake));
    return raw;
}
}  // namespace

HeadlessGame::HeadlessGame() : _savedSettings(Settings::GetAll()) {
    Log::SetEchoToStderr(false);
    Engine::GetSharedInstance().Reset();
    Resources::SetAssetsRoot(TestAssets::GetRoot());
    // 2026-06-15 12:00:00 UTC, local time one hour ahead.
    Clock::SetFixedUtcTicks(DateTime::FromParts(2026, 6, 15, 12, 0, 0, DateTime::Kind::Utc).GetTicks());
    Clock::SetFixedLocalOffsetSeconds(3600);
    Random::Seed(12345);
    Utility::SetGroupSeparator(",");  // a test that chose a language leaves its grouping behind
    Preferences::GetSharedInstance().Close();
    DataFolder::Set(_tempDir.GetPath());
    UiEventSystem::GetSharedInstance().Reset();

    // Wired as the program wires itself, with a null screen, silent sound and scripted services.
    SystemWiring wiring;
    wiring._renderer = Renderer::CreateNull(kScreen);
    wiring._audio = std::make_unique<NullAudioBackend>();
    wiring._preferencesFile = _tempDir.File("prefs.sqlite");
    wiring._installServices = [this] {
        _gameServices = InstallFake<FakeGameServices>(&PlatformServices::InstallGameServices);
        _adService = InstallFake<FakeAdService>(&PlatformServices::InstallAdService);
        _pushService = InstallFake<FakePushService>(&PlatformServices::InstallPushService);
        _appEventLog = InstallFake<FakeAppEventLog>(&PlatformServices::InstallAppEventLog);
        _deviceInfo = InstallFake<FakeDeviceInfo>(&PlatformServices::InstallDeviceInfo);
    };
    if (!WireSystems(std::move(wiring))) ADD_FAILURE() << "the test's preferences file did not open";
    _tutorialRemover = std::make_unique<FirstPlayTutorialRemover>();
    Engine::GetSharedInstance().AddSystem(_tutorialRemover.get(), 2000);
}

void HeadlessGame::SetFirstPlayTutorial(bool isOn) { _tutorialRemover->_isRemoving = !isOn; }

HeadlessGame::~HeadlessGame() {
    // Objects still alive may log while they go: check after the engine is reset.
    Engine::GetSharedInstance().Reset();
    Engine::GetSharedInstance().RemoveSystem(_tutorialRemover.get());
    PlatformServices::UninstallAll();
    DataFolder::Set({});
    Preferences::GetSharedInstance().Close();
    Clock::UseSystemClock();
    // Whatever the test set, the next one starts from the settings this one found.
    Settings::SetDefaults(_savedSettings);
    ReportUnexpectedErrors();
}

void HeadlessGame::ReportUnexpectedErrors() const {
    // Only inside a running test (benchmarks use the harness too).
    if (!::testing::UnitTest::GetInstance()->current_test_info()) return;
    const std::vector<std::string> unexpected = _log.GetUnexpectedErrors();
    if (!unexpected.empty()) {
        std::string text = "unexpected error lines (declare the ones the test causes with ExpectError):";
        for (const std::string& line : unexpected) text += "\n  " + line;
        ADD_FAILURE() << text;
    }
    const std::vector<std::string> unmet = _log.GetUnmetExpectations();
    if (!unmet.empty()) {
        std::string text = "errors declared with ExpectError that never came:";
        for (const std::string& fragment : unmet) text += "\n  " + fragment;
        ADD_FAILURE() << text;
    }
}

void HeadlessGame::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        // As the program's fixed frames do: a scene being read arrives at the next frame.
        SceneManager::WaitForAsyncReads();
        Engine::GetSharedInstance().Step(kFrameTime);
    }
}

void HeadlessGame::StepSeconds(float seconds) {
    // Rounds to the nearest frame: 0.5 s gives 30 frames, and 0.001 s rounds to 0 and is raised to
    // 1, so time always advances.
    int frames = static_cast<int>(seconds / kFrameTime + 0.5f);
    Step(frames < 1 ? 1 : frames);
}

bool HeadlessGame::StepUntil(const std::function<bool()>& condition, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (condition()) return true;
        Step();
    }
    // The loop checks before each step, so a condition that already holds costs no frame; this
    // last check sees the result of the final step.
    return condition();
}

void HeadlessGame::Press(Vec2 point) {
    Input::QueuePointer(InputEvent::Type::PointerDown, point);
    Step();
}

void HeadlessGame::DragTo(Vec2 point) {
    Input::QueuePointer(InputEvent::Type::PointerMove, point);
    Step();
}

void HeadlessGame::Release(Vec2 point) {
    Input::QueuePointer(InputEvent::Type::PointerUp, point);
    Step();
}

void HeadlessGame::Tap(Vec2 point) {
    Press(point);
    Release(point);
}

void HeadlessGame::Swipe(Vec2 from, Vec2 to, int steps) {
    Press(from);
    // The cast keeps the fraction from being an integer division. From x = 0 to 60 in 6 steps the
    // drags land on 10, 20 and so on to 60, so the release happens where the last drag ended. The
    // whole swipe takes steps + 2 frames.
    for (int i = 1; i <= steps; ++i) DragTo(from + (to - from) * (static_cast<float>(i) / steps));
    Release(to);
}

void HeadlessGame::PressKey(Key key) {
    Input::QueueKey(key);
    Step();
}

bool HeadlessGame::Click(const std::string& path) {
    GameObject* o = GameObject::FindGlobal(path);
    bool clicked = false;
    // The first component that accepts the click ends the search, so one call clicks at most one.
    // No pointer event is involved, and the frame below runs even when nothing was found.
    if (o && o->IsActiveInHierarchy())
        for (auto& c : o->GetComponents())
            if (!clicked && c->IsActiveAndEnabled() && c->ScriptClick()) clicked = true;
    Step();
    return clicked;
}

void HeadlessGame::PressBack() { PressKey(Key::Escape); }

Vec2 HeadlessGame::GetScreenSize() const { return Engine::GetSharedInstance().GetScreenSize(); }

void HeadlessGame::LetTransfersFinish() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (HttpClient::GetActiveCount() > 0 && std::chrono::steady_clock::now() < deadline) {
        HttpClient::Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

bool HeadlessGame::StepUntilAnswered(const std::function<bool()>& condition, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (condition()) return true;
        LetTransfersFinish();
        Step();
    }
    return condition();
}
