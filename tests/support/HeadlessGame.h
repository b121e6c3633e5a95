#pragma once
// A headless game for tests: a fresh engine, null renderer, fixed frame time of 1/60 s (a scene
// loaded asynchronously arrives at the frame after its request), a fixed
// clock, a seeded random generator, a temporary data folder with its own preferences file, and
// input injection (press, drag, release at screen points, keys, the back key).
// Every error logged during the game's life fails the running test when the game ends, unless
// the test declared it with ExpectError: a quiet breakage cannot pass.
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Input.h"
#include "engine/util/Math.h"
#include "tests/support/LogCapture.h"

class FakeAdService;
class FakeAppEventLog;
class FakeDeviceInfo;
class FakeGameServices;
class FakePushService;
class FirstPlayTutorialRemover;
#include "tests/support/TempDir.h"

class HeadlessGame {
public:
    static constexpr float kFrameTime = 1.0f / 60.0f;

    HeadlessGame();
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    void Step(int frames = 1);
    void StepSeconds(float seconds);
    // Steps until the condition holds; false if it did not within maxFrames.
    bool StepUntil(const std::function<bool()>& condition, int maxFrames = 600);
    // Waits in real time (up to 5 s) until no HTTP transfer is running: a loopback server's
    // answer then never loses against the game's time-outs of a few seconds of frames.
    static void LetTransfersFinish();
    // StepUntil, with the running transfers let finish before each frame.
    bool StepUntilAnswered(const std::function<bool()>& condition, int maxFrames = 120);

    // Pointer injection in screen pixels (origin bottom left, y up); each takes one frame.
    void Press(Vec2 point);
    void DragTo(Vec2 point);
    void Release(Vec2 point);
    void Tap(Vec2 point);
    // Press, a few drag steps along the line, release.
    void Swipe(Vec2 from, Vec2 to, int steps = 6);
    // Clicks the button at an object path as the player would (listeners run when it is active
    // and interactable), then steps one frame; false when there is nothing to click.
    bool Click(const std::string& path);
    void PressKey(Key key);
    void PressBack();

    const TempDir& GetTempDir() const { return _tempDir; }
    std::string GetDataDir() const { return _tempDir.GetPath(); }
    LogCapture& GetLog() { return _log; }
    // An error line the test causes: declared, and required to come by the end of the test.
    void ExpectError(std::string fragment) { _log.ExpectError(std::move(fragment)); }
    // An error line that may come (a fixture's declaration that only some of its tests meet).
    void AllowError(std::string fragment) { _log.AllowError(std::move(fragment)); }
    Vec2 GetScreenSize() const;

    // The game scene's first-play tutorial takes over a board whose record has not cleared it, as
    // in the game. Off: a "GameScene" loaded afterwards comes without it (as if the scene had no
    // tutorial), so a test of the board or a screen starts a plain game. Set before loading.
    void SetFirstPlayTutorial(bool isOn);

    // The scripted outside services installed for this game.
    FakeGameServices& GetGameServices() { return *_gameServices; }
    FakeAdService& GetAdService() { return *_adService; }
    FakePushService& GetPushService() { return *_pushService; }
    FakeAppEventLog& GetAppEventLog() { return *_appEventLog; }
    FakeDeviceInfo& GetDeviceInfo() { return *_deviceInfo; }

private:
    void ReportUnexpectedErrors() const;

    nlohmann::json _savedSettings;  // put back when the game goes
    TempDir _tempDir;
    LogCapture _log;
    FakeGameServices* _gameServices = nullptr;
    FakeAdService* _adService = nullptr;
    FakePushService* _pushService = nullptr;
    FakeAppEventLog* _appEventLog = nullptr;
    FakeDeviceInfo* _deviceInfo = nullptr;
    std::unique_ptr<FirstPlayTutorialRemover> _tutorialRemover;
};
