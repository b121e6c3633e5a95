#include "engine/io/Resources.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/LoadContext.h"
#include "engine/util/Log.h"
#include "engine/core/SceneLoader.h"
#include "engine/util/JsonDepth.h"

namespace fs = std::filesystem;

namespace {
std::string& Root() {
    static std::string root = QUILLBY_DEFAULT_ASSETS;
    return root;
}
std::unordered_map<std::string, std::unique_ptr<GameObject>>& Prefabs() {
    static std::unordered_map<std::string, std::unique_ptr<GameObject>> prefabs;
    return prefabs;
}
bool ReadFile(const std::string& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}
// The font map of the current assets folder, read on first use.
std::optional<nlohmann::json>& FontMap() {
    static std::optional<nlohmann::json> map;
    return map;
}
const nlohmann::json& ReadFontMap() {
    auto& map = FontMap();
    if (!map) {
        std::string text;
        map = nlohmann::json::object();
        if (ReadFile(Root() + "/Fonts/FontMap.json", text)) {
            auto doc = JsonDepth::Parse(text);
            if (doc.is_object()) map = std::move(doc);
            else Log::Error("RESOURCES: malformed font map: \"Fonts/FontMap\"");
        }
    }
    return *map;
}
// Resource paths stay inside the assets folder.
bool IsSafeResourcePath(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    return path.find("..") == std::string_view::npos;
}
}  // namespace

void Resources::SetAssetsRoot(std::string root) {
    Root() = std::move(root);
    FontMap().reset();
}
const std::string& Resources::GetAssetsRoot() { return Root(); }

std::string Resources::ResolvePath(std::string_view path, const std::vector<std::string>& extensions) {
    if (!IsSafeResourcePath(path)) return {};
    std::error_code ec;
    for (const auto& ext : extensions) {
        std::string file = Root() + "/" + std::string(path) + ext;
        if (fs::is_regular_file(file, ec)) return file;
    }
    return {};
}

bool Resources::LoadText(std::string_view path, std::string& out) {
    std::string file = ResolvePath(path, {".xml", ".txt", ".json", ""});
    if (file.empty() || !ReadFile(file, out)) {
        Log::Error("RESOURCES: not found: \"" + std::string(path) + "\"");
        return false;
    }
    return true;
}

bool Resources::LoadJson(std::string_view path, nlohmann::json& out) {
    std::string file = ResolvePath(path, {".json", ""});
    std::string text;
    if (file.empty() || !ReadFile(file, text)) {
        Log::Error("RESOURCES: not found: \"" + std::string(path) + "\"");
        return false;
    }
    std::string error;
    out = JsonDepth::Parse(text, &error);
    if (out.is_discarded()) {
        Log::Error("RESOURCES: malformed JSON: \"" + std::string(path) + "\" (" + error + ")");
        return false;
    }
    return true;
}

bool Resources::ResolveFont(std::string_view path, std::string& filePath, int& faceIndex) {
    faceIndex = 0;
    filePath = ResolvePath(path, {".ttf", ".otf", ".ttc"});
    if (!filePath.empty()) return true;
    const nlohmann::json& map = ReadFontMap();
    std::string name(path);
    if (name.rfind("Fonts/", 0) == 0) name = name.substr(6);
    if (auto it = map.find(name); it != map.end() && it->is_object()) {
        const auto& entry = *it;
        std::error_code ec;
        if (entry.contains("files") && entry["files"].is_array()) {
            for (const auto& f : entry["files"])
                if (f.is_string() && fs::is_regular_file(f.get<std::string>(), ec)) {
                    filePath = f.get<std::string>();
                    break;
                }
        }
        if (filePath.empty() && entry.contains("file") && entry["file"].is_string() &&
            fs::is_regular_file(entry["file"].get<std::string>(), ec))
            filePath = entry["file"].get<std::string>();
        if (entry.contains("index") && entry["index"].is_number_integer()) faceIndex = entry["index"].get<int>();
        if (!filePath.empty()) return true;
    }
    Log::Error("RESOURCES: not found: \"" + std::string(path) + "\"");
    return false;
}

GameObject* Resources::LoadPrefab(std::string_view path) {
    std::string key(path);
    auto& prefabs = Prefabs();
    if (auto it = prefabs.find(key); it != prefabs.end()) return it->second.get();
    nlohmann::json doc;
    if (!LoadJson(path, doc)) {
        prefabs[key] = nullptr;
        return nullptr;
    }
    LoadContext ctx(key + ".json");
    auto object = SceneLoader::BuildObject(doc, ctx);
    if (object) object->_isTemplate = true;
    GameObject* raw = object.get();
    prefabs[key] = std::move(object);
    return raw;
}

void Resources::ClearCache() { Prefabs().clear(); }
