#include "engine/core/SceneManager.h"

#include <chrono>
#include <thread>
#include <vector>

#include "engine/core/AssetSource.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/LoadContext.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/util/JsonDepth.h"
#include "engine/util/Log.h"

namespace {
int gLastErrors = 0;
// The web build has no threads: a scene's file is read on the main thread when it is asked for,
// and arrives at the next frame as a fixed-frame run's read does.
#ifdef __EMSCRIPTEN__
constexpr bool kReadsOnThread = false;
#else
constexpr bool kReadsOnThread = true;
#endif

void ReadSceneFile(const std::shared_ptr<AsyncSceneLoad>& load, const std::string& file) {
    if (!AssetSource::ReadAll(file, load->_text)) load->_isFailed = true;
    load->_isRead = true;
}

bool ApplyScene(const std::string& name, const nlohmann::json& doc) {
    LoadContext ctx("Scenes/" + name + ".json");
    std::vector<std::unique_ptr<GameObject>> roots;
    if (!SceneLoader::BuildScene(doc, ctx, roots)) {
        gLastErrors = ctx.GetErrorCount();
        return false;
    }
    gLastErrors = ctx.GetErrorCount();
    Scene* scene = Engine::GetSharedInstance().ReplaceActiveScene(name);
    // Every object is in place before the first Awake, so Awake can find any of them.
    std::vector<GameObject*> placed;
    for (auto& r : roots) placed.push_back(scene->AddRootSilently(std::move(r)));
    for (GameObject* r : placed)
        if (r->IsActiveSelf() && !r->IsDestroyed()) r->DeliverActivation(true);
    Engine::GetSharedInstance().NotifySceneLoaded();
    Log::Info("Scene loaded: " + name);
    return true;
}

bool ParseScene(const std::string& name, const std::string& text, nlohmann::json& doc) {
    std::string error;
    doc = JsonDepth::Parse(text, &error);
    if (doc.is_discarded()) {
        Log::Error("SCENE: [Scenes/" + name + ".json]: malformed JSON (" + error + ")");
        return false;
    }
    return true;
}

// Finishes asynchronous loads on the main thread once their file has been read.
class AsyncLoadSystem : public EngineSystem {
public:
    std::vector<std::shared_ptr<AsyncSceneLoad>> _pending;
    void OnEngineReset() override { _pending.clear(); }
    void OnPreUpdate() override {
        for (size_t i = 0; i < _pending.size(); ++i) {
            auto load = _pending[i];
            if (!load->_isRead) continue;
            _pending.erase(_pending.begin() + static_cast<long>(i));
            --i;
            Engine::GetSharedInstance().SetPendingSceneChange([load] {
                nlohmann::json doc;
                bool ok = !load->_isFailed && ParseScene(load->_name, load->_text, doc) && ApplyScene(load->_name, doc);
                load->_isFailed = !ok;
                load->_isDone = true;
                load->_text.clear();
            });
        }
    }
};
AsyncLoadSystem& AsyncSystem() {
    static AsyncLoadSystem system;
    return system;
}
}  // namespace

bool SceneManager::LoadScene(const std::string& name) {
    nlohmann::json doc;
    if (!AssetSource::LoadJson("Scenes/" + name, doc)) return false;
    if (Engine::GetSharedInstance().IsInFrame()) {
        Engine::GetSharedInstance().SetPendingSceneChange([name, doc] { ApplyScene(name, doc); });
        return true;
    }
    return ApplyScene(name, doc);
}

std::shared_ptr<AsyncSceneLoad> SceneManager::LoadSceneAsync(const std::string& name) {
    auto load = std::make_shared<AsyncSceneLoad>();
    load->_name = name;
    std::string file = AssetSource::ResolvePath("Scenes/" + name, {".json"});
    if (file.empty()) {
        Log::Error("RESOURCES: not found: \"Scenes/" + name + "\"");
        load->_isFailed = true;
        load->_isDone = true;
        return load;
    }
    Engine::GetSharedInstance().AddSystem(&AsyncSystem(), -100);
    AsyncSystem()._pending.push_back(load);
    if (kReadsOnThread) std::thread([load, file] { ReadSceneFile(load, file); }).detach();
    else ReadSceneFile(load, file);
    return load;
}

void SceneManager::WaitForAsyncReads() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (const auto& load : AsyncSystem()._pending)
        while (!load->_isRead && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::microseconds(100));
}

const std::string& SceneManager::GetActiveSceneName() {
    return Engine::GetSharedInstance().GetActiveScene()->GetName();
}

int SceneManager::GetLastLoadErrorCount() { return gLastErrors; }
