// The scene and prefab loader on any text: whatever the document, the loader reports through its
// context and builds what it can.
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/LoadContext.h"
#include "engine/core/SceneLoader.h"
#include "tools/fuzz/FuzzHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzHarness::Init();
    const nlohmann::json doc = nlohmann::json::parse(data, data + size, nullptr, false);
    if (doc.is_discarded()) return 0;
    LoadContext sceneContext("Scenes/Fuzz.json");
    std::vector<std::unique_ptr<GameObject>> roots;
    SceneLoader::BuildScene(doc, sceneContext, roots);
    // The same document as one prefab's object tree.
    LoadContext prefabContext("Prefabs/Fuzz.json");
    std::unique_ptr<GameObject> prefab = SceneLoader::BuildObject(doc, prefabContext);
    return 0;
}
