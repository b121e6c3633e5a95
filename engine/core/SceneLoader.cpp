#include "engine/core/SceneLoader.h"

#include <exception>
#include <string>

#include "engine/core/AssetSource.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/LoadContext.h"

namespace {
// Deeper trees than any scene holds are refused: building recurses once per level.
constexpr int kMaxDepth = 64;
// Shared rather than passed down, so any BuildObject entered while another is still running adds
// to the same count.
int gDepth = 0;

// Lowers the count again on every way out of BuildObject, including early returns and exceptions.
struct DepthGuard {
    DepthGuard() { ++gDepth; }
    ~DepthGuard() { --gDepth; }
};

// Reads a component's properties; a fault inside (a list index, a conversion of the library)
// is reported like any other bad property and the rest of the scene still loads.
void LoadComponent(Component& component, const nlohmann::json& entry, LoadContext& ctx) {
    try {
        component.Load(entry, ctx);
    } catch (const std::exception& e) {
        ctx.Error(std::string("properties cannot be read: ") + e.what());
    }
}

// Writes only the values whose keys are read successfully, so a prefab clone keeps its own values
// for the rest.
void ReadTransform(const nlohmann::json& data, GameObject& o, LoadContext& ctx) {
    Vec3 v;
    if (ctx.Read(data, "position", v = o.GetLocalPosition())) o.SetLocalPosition(v);
    v = o.GetLocalScale();
    // A single number is handled before the array form and scales all axes: 2 becomes (2, 2, 2).
    if (data.contains("scale") && data["scale"].is_number()) {
        float s = data["scale"].get<float>();
        o.SetLocalScale({s, s, s});
    } else if (ctx.Read(data, "scale", v)) {
        // A two-element scale resets z instead of keeping the object's current one: [2, 3] gives
        // (2, 3, 1).
        if (data["scale"].size() == 2) v.z = 1;
        o.SetLocalScale(v);
    }
    float r = o.GetLocalRotation();
    if (ctx.Read(data, "rotation", r)) o.SetLocalRotation(r);
    bool active = o.IsActiveSelf();
    if (ctx.Read(data, "active", active)) o.SetActive(active);
    std::string tag;
    if (ctx.Read(data, "tag", tag)) o.SetTag(tag);
}
}  // namespace

std::unique_ptr<GameObject> SceneLoader::BuildObject(const nlohmann::json& data, LoadContext& ctx) {
    if (!data.is_object()) {
        ctx.Error("an object entry must be a JSON object");
        return nullptr;
    }
    DepthGuard depth;
    if (gDepth > kMaxDepth) {
        ctx.Error("objects nested deeper than " + std::to_string(kMaxDepth) + " levels");
        return nullptr;
    }
    std::string name = "GameObject";
    ctx.Read(data, "name", name);
    std::unique_ptr<GameObject> object;
    if (data.contains("prefab")) {
        std::string prefabPath;
        ctx.Read(data, "prefab", prefabPath);
        ctx.PushObject(name);
        const GameObject* prefab = AssetSource::LoadPrefab(prefabPath);
        if (!prefab) {
            ctx.Error("prefab \"" + prefabPath + "\" could not be loaded");
            ctx.PopObject();
            return std::make_unique<GameObject>(name);
        }
        ctx.PopObject();
        object = GameObject::CloneDetached(prefab);
        object->_isTemplate = false;
        if (data.contains("name")) object->SetName(name);
    } else {
        object = std::make_unique<GameObject>(name);
    }
    ctx.PushObject(object->GetName());
    ReadTransform(data, *object, ctx);
    if (data.contains("components")) {
        const auto& comps = data["components"];
        if (!comps.is_array()) {
            ctx.SetComponent("");
            ctx.Error("\"components\" must be an array");
        } else {
            for (const auto& entry : comps) {
                if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
                    ctx.SetComponent("");
                    ctx.Error("a component needs a \"type\"");
                    continue;
                }
                std::string type = entry["type"].get<std::string>();
                ctx.SetComponent(type);
                // A prefab instance may override the properties of a component it already has.
                Component* existing = object->GetComponentByName(type);
                if (existing && data.contains("prefab")) {
                    LoadComponent(*existing, entry, ctx);
                    continue;
                }
                auto component = ComponentRegistry::Create(type);
                if (!component) {
                    ctx.Error("unknown component type");
                    continue;
                }
                Component* raw = object->AttachComponent(std::move(component));
                LoadComponent(*raw, entry, ctx);
            }
            ctx.SetComponent("");
        }
    }
    if (data.contains("children")) {
        const auto& children = data["children"];
        if (!children.is_array()) {
            ctx.Error("\"children\" must be an array");
        } else {
            for (const auto& c : children) {
                // Children are placed before the tree is live: no lifecycle calls yet.
                if (auto child = BuildObject(c, ctx)) object->AdoptChild(std::move(child));
            }
        }
    }
    ctx.PopObject();
    return object;
}

bool SceneLoader::BuildScene(const nlohmann::json& doc, LoadContext& ctx,
                             std::vector<std::unique_ptr<GameObject>>& roots) {
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
        ctx.Error("a scene needs an \"objects\" array");
        return false;
    }
    for (const auto& o : doc["objects"]) {
        auto object = BuildObject(o, ctx);
        if (object) roots.push_back(std::move(object));
    }
    return true;
}
