#pragma once
// Builds object trees from scene and prefab data (see the format in engine/COMPONENTS.md).
#include <memory>

#include <nlohmann/json.hpp>

class GameObject;
class LoadContext;

class SceneLoader {
public:
    // One object and its children, not yet placed in a scene (nothing is awakened).
    // Problems are reported through ctx; a broken object still yields what could be read.
    static std::unique_ptr<GameObject> BuildObject(const nlohmann::json& data, LoadContext& ctx);
    // Every object of a scene document {"name": ..., "objects": [...]}.
    static bool BuildScene(const nlohmann::json& doc, LoadContext& ctx,
                           std::vector<std::unique_ptr<GameObject>>& roots);
};
