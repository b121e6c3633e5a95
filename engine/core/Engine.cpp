#include "engine/core/Engine.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/Sequence.h"
#include "engine/core/Time.h"
#include "engine/core/Tween.h"
#include "engine/util/Log.h"

namespace {
// A component whose Start or Update throws is handled as a sequence that throws: one line naming
// it, then it ends cleanly (it is disabled, and its OnDisable releases what it holds), and the
// frame goes on.
template <class F>
void RunContained(Component* component, const char* step, F&& call) {
    try {
        call();
    } catch (...) {
        std::string line = std::string("ENGINE: ") + component->GetTypeName();
        if (const GameObject* object = component->GetGameObject()) line += " on \"" + object->GetPath() + "\"";
        Log::Error(line + " " + step + " threw: " + Log::DescribeException(std::current_exception()) +
                   "; the component is disabled");
        component->SetEnabled(false);
    }
}
}  // namespace

Engine::~Engine() = default;

Engine::Engine()
    : _activeScene(std::make_unique<Scene>("Untitled")),
      _persistentScene(std::make_unique<Scene>("DontDestroyOnLoad")) {}

void Engine::QueueStart(Component* component) { _startList.Add(component, component->_startSlot); }
void Engine::AddUpdatable(Component* component) { _updateList.Add(component, component->_updateSlot); }

void Engine::AddSystem(EngineSystem* system, int order) {
    // Adding a system that is already listed moves it to its new order instead of calling it twice
    // per frame.
    RemoveSystem(system);
    _systems.emplace_back(order, system);
    // The stable sort keeps systems of equal order in the sequence they were added: A at 100, B at
    // 50, C at 100 run as B, A, C.
    std::stable_sort(_systems.begin(), _systems.end(), [](auto& a, auto& b) { return a.first < b.first; });
}

void Engine::RemoveSystem(EngineSystem* system) {
    std::erase_if(_systems, [&](auto& s) { return s.second == system; });
}

Scene* Engine::GetActiveScene() { return _activeScene.get(); }
Scene* Engine::GetPersistentScene() { return _persistentScene.get(); }

Scene* Engine::ReplaceActiveScene(const std::string& name) {
    // The old scene's objects are gone before the new scene's objects awaken.
    FlushDestroyed();
    _activeScene->DestroyAll();
    _activeScene = std::make_unique<Scene>(name);
    // The engine keeps ownership; the pointer goes stale at the next replacement or Reset.
    return _activeScene.get();
}

void Engine::Step(float dt) {
    _isInFrame = true;
    Time::BeginFrame(dt);
    const std::vector<InputEvent>& events = Input::BeginFrame();
    for (const InputEvent& e : events) {
        if (e.type == InputEvent::Type::Pause) SetApplicationPaused(true);
        if (e.type == InputEvent::Type::Resume) SetApplicationPaused(false);
        if (e.type == InputEvent::Type::Quit) RequestQuit();
        if (e.type == InputEvent::Type::FocusLost) SetFocused(false);
        if (e.type == InputEvent::Type::FocusGained) SetFocused(true);
    }
    // Systems may add or remove systems while they run: walk a copy.
    _systemsSnapshot = _systems;
    for (auto& s : _systemsSnapshot) s.second->OnInput(events);
    for (auto& s : _systemsSnapshot) s.second->OnPreUpdate();

    // Start runs for every component enabled before this frame, before the frame's first Update;
    // those enabled from here on wait for the next frame. Lists are walked by index: callbacks
    // enable (append) and disable (clear an entry) components as they go.
    _startList.Compact();
    size_t startCount = _startList.GetSize();
    for (size_t i = 0; i < startCount; ++i) {
        Component* c = _startList.At(i);
        if (!c) continue;
        c->_startSlot.Leave();
        if (!c->_isStarted && c->IsActiveAndEnabled()) {
            c->_isStarted = true;
            RunContained(c, "Start", [c] { c->Start(); });
        }
    }
    _startList.Compact();
    _updateList.Compact();
    size_t updateCount = _updateList.GetSize();
    for (size_t i = 0; i < updateCount; ++i) {
        Component* c = _updateList.At(i);
        if (c && c->_isStarted) RunContained(c, "Update", [c] { c->Update(); });
    }

    SequenceScheduler::StepAll();
    Tween::UpdateAll(Time::GetDeltaTime());
    _systemsSnapshot = _systems;
    for (auto& s : _systemsSnapshot) s.second->OnAnimate(Time::GetDeltaTime());
    for (auto& s : _systemsSnapshot) s.second->OnAudio();
    for (auto& s : _systemsSnapshot) s.second->OnRender();

    FlushDestroyed();
    _isInFrame = false;
    if (_pendingSceneChange) {
        auto change = std::move(_pendingSceneChange);
        _pendingSceneChange = nullptr;
        change();
    }
}

void Engine::DeliverPause(GameObject* object, bool paused) {
    // Stopping here skips the whole subtree, which is why testing the object's own flag is enough
    // when the walk starts at a root.
    if (!object->IsActiveSelf() || object->IsDestroyed()) return;
    for (size_t i = 0; i < object->GetComponents().size(); ++i) {
        Component* c = object->GetComponents()[i].get();
        if (c->_isAwake && !c->_isDestroyed && c->IsEnabled()) c->OnApplicationPause(paused);
    }
    for (size_t i = 0; i < object->GetChildren().size(); ++i) DeliverPause(object->GetChild(i), paused);
}

void Engine::SetApplicationPaused(bool paused) {
    // Repeated pause or resume events reach components once per actual change.
    if (_isPaused == paused) return;
    _isPaused = paused;
    for (size_t i = 0; i < _persistentScene->GetRoots().size(); ++i)
        DeliverPause(_persistentScene->GetRoots()[i].get(), paused);
    for (size_t i = 0; i < _activeScene->GetRoots().size(); ++i)
        DeliverPause(_activeScene->GetRoots()[i].get(), paused);
}

void Engine::QueueDestroy(GameObject* object) { _destroyQueue.push_back(object); }
void Engine::QueueDestroy(Component* component) { _destroyComponentQueue.push_back(component); }

void Engine::FlushDestroyed() {
    // OnDestroy may destroy further objects: repeat until nothing is queued.
    while (!_destroyQueue.empty() || !_destroyComponentQueue.empty()) {
        // The queue is swapped out so that requests made by the callbacks below land in an empty
        // queue and are handled by the next pass of the outer loop.
        _flushComponentList.swap(_destroyComponentQueue);
        _destroyComponentQueue.clear();
        for (Component* c : _flushComponentList) {
            if (c->_isDestroyed) continue;
            GameObject* owner = c->_gameObject;
            // An enabled component gets OnDisable before OnDestroy; one that never awoke gets
            // neither.
            if (c->_isEnabledCalled) c->DeliverDisable();
            SequenceScheduler::StopAll(c);
            if (c->_isAwake) c->OnDestroy();
            c->_isDestroyed = true;
            // This deletes the component, so c must not be used afterwards.
            if (owner) owner->RemoveDestroyedComponents();
        }
        _flushComponentList.clear();

        _flushList.swap(_destroyQueue);
        _destroyQueue.clear();
        for (GameObject* o : _flushList) {
            // Only the top-most of a destroyed subtree is detached; its children go with it.
            if (o->GetParent() && o->GetParent()->IsDestroyed()) continue;
            // The subtree gets its OnDisable calls while it is still attached, so callbacks can
            // still reach the parent and the scene.
            if (o->IsLive() && o->IsActiveInHierarchy()) o->DeliverActivation(false);
            o->RunDestroyCallbacks();
            std::unique_ptr<GameObject> owned;
            if (o->GetParent()) owned = o->GetParent()->DetachChild(o);
            else if (o->_scene) owned = o->_scene->DetachRoot(o);
            // `owned` is deleted here. A loose tree (a template) belongs to whoever made it.
        }
        _flushList.clear();
    }
}

void Engine::Reset() {
    _pendingSceneChange = nullptr;
    _systemsSnapshot = _systems;
    for (auto& s : _systemsSnapshot) s.second->OnEngineReset();
    FlushDestroyed();
    _activeScene->DestroyAll();
    _persistentScene->DestroyAll();
    // Whatever teardown queued belongs to objects already gone.
    _destroyQueue.clear();
    _destroyComponentQueue.clear();
    _activeScene = std::make_unique<Scene>("Untitled");
    _persistentScene = std::make_unique<Scene>("DontDestroyOnLoad");
    SequenceScheduler::Clear();
    Tween::Clear();
    _systemsSnapshot = _systems;
    for (auto& s : _systemsSnapshot) s.second->OnEngineResetDone();
    Time::Reset();
    Input::Reset();
    _destroyQueue.clear();
    _destroyComponentQueue.clear();
    _isPaused = false;
    _isFocused = true;
    _safeAreaInsets = {};
    _isQuitRequested = false;
    _isInFrame = false;
}

void Engine::NotifySceneLoaded() {
    _systemsSnapshot = _systems;
    for (auto& s : _systemsSnapshot) s.second->OnSceneLoaded();
}
