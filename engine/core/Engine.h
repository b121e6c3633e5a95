#pragma once
// The engine core: the active scene and the scene of objects kept across loads, the frame step
// in its fixed order, deferred destruction, scene changes and app pause/resume.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ComponentList.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/SharedInstance.h"
#include "engine/util/Math.h"

class Component;
class GameObject;
class Scene;

class Engine : public SharedInstance<Engine, SharedLifetime::Program> {
public:
    // One frame of dt seconds: input, Start/Update, HTTP poll, sequences, tweens, animation,
    // audio, render, then deferred destruction and a requested scene change.
    void Step(float dt);
    bool IsInFrame() const { return _isInFrame; }

    void AddSystem(EngineSystem* system, int order);  // lower order runs first
    void RemoveSystem(EngineSystem* system);

    Scene* GetActiveScene();
    Scene* GetPersistentScene();
    // Replaces the active scene by a new empty one of that name (destroying the old objects).
    Scene* ReplaceActiveScene(const std::string& name);

    // App sent to the background (true) or back (false): OnApplicationPause on every component.
    void SetApplicationPaused(bool paused);
    bool IsApplicationPaused() const { return _isPaused; }
    // The window has the input focus (desktop); without it the sound halts as in a pause, while
    // the game runs on.
    void SetFocused(bool isFocused) { _isFocused = isFocused; }
    bool IsFocused() const { return _isFocused; }
    void RequestQuit() { _isQuitRequested = true; }
    bool IsQuitRequested() const { return _isQuitRequested; }
    void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }
    int GetTargetFrameRate() const { return _targetFrameRate; }
    Vec2 GetScreenSize() const { return _screenSize; }  // pixels
    void SetScreenSize(Vec2 size) { _screenSize = size; }
    // The parts of the screen at each edge that the device covers (a notch, rounded corners, the
    // home indicator), in screen pixels; zero where the window says nothing (desktop).
    struct SafeAreaInsets {
        float top = 0, right = 0, bottom = 0, left = 0;
        bool operator==(const SafeAreaInsets&) const = default;
    };
    SafeAreaInsets GetSafeAreaInsets() const { return _safeAreaInsets; }
    void SetSafeAreaInsets(SafeAreaInsets insets) { _safeAreaInsets = insets; }

    // Tears down every scene, sequence and tween, and resets time and input (tests, app exit).
    void Reset();

    // Internal.
    void QueueDestroy(GameObject* object);
    void QueueDestroy(Component* component);
    void SetPendingSceneChange(std::function<void()> change) { _pendingSceneChange = std::move(change); }
    void FlushDestroyed();
    // Components enabled on active objects: waiting for Start, and those that update.
    void QueueStart(Component* component);
    void AddUpdatable(Component* component);
    size_t GetUpdatableCount() const { return _updateList.GetCount(); }
    // Tells every system that a scene was loaded.
    void NotifySceneLoaded();
    // Calls OnApplicationPause(paused) below an object.
    static void DeliverPause(GameObject* object, bool paused);

private:
    friend class SharedInstance<Engine, SharedLifetime::Program>;
    Engine();
    ~Engine();  // out of line: the scenes' type is complete only there
    std::vector<GameObject*> _flushList;
    std::vector<Component*> _flushComponentList;
    std::vector<std::pair<int, EngineSystem*>> _systemsSnapshot;

    std::unique_ptr<Scene> _activeScene;
    std::unique_ptr<Scene> _persistentScene;
    std::vector<std::pair<int, EngineSystem*>> _systems;
    std::vector<GameObject*> _destroyQueue;
    std::vector<Component*> _destroyComponentQueue;
    ComponentList<Component> _startList;
    ComponentList<Component> _updateList;
    std::function<void()> _pendingSceneChange;
    bool _isInFrame = false;
    bool _isPaused = false;
    bool _isFocused = true;
    bool _isQuitRequested = false;
    int _targetFrameRate = 60;
    SafeAreaInsets _safeAreaInsets;
    Vec2 _screenSize{1125.0f / 2, 2436.0f / 2};
};
