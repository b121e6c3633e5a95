#include "engine/io/Resources.h"

#include <cstdlib>
#include <memory>
#include <optional>
#include <unordered_map>

#include "engine/core/AssetSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/LoadContext.h"
#include "engine/core/SceneLoader.h"
#include "engine/io/FileReader.h"
#include "engine/util/JsonDepth.h"
#include "engine/util/Log.h"

namespace {
constexpr const char* kFontMapFile = "Fonts/FontMap.json";  // also marks an assets folder

// Set by SetAssetsRoot, else found on first use (so an explicit folder never starts a search).
std::optional<std::string>& RootSlot() {
    static std::optional<std::string> root;
    return root;
}
const std::string& Root() {
    auto& root = RootSlot();
    if (!root) root = Resources::FindAssetsRoot({});
    return *root;
}
std::unordered_map<std::string, std::unique_ptr<GameObject>>& Prefabs() {
    static std::unordered_map<std::string, std::unique_ptr<GameObject>> prefabs;
    return prefabs;
}
bool ReadFile(const std::string& file, std::string& out) { return FileReader::ReadAll(file, out); }
bool IsAssetsFolder(const std::string& folder) { return FileReader::Exists(folder + "/" + kFontMapFile); }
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
        if (ReadFile(Root() + "/" + kFontMapFile, text)) {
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

namespace {
// The engine's core (scene loading, prefabs inside scenes) reads through these.
[[maybe_unused]] const bool kIsRegistered = [] {
    AssetSource::SetReaders({&Resources::LoadJson, &Resources::ResolvePath,
                             [](const std::string& file, std::string& out) { return FileReader::ReadAll(file, out); },
                             &Resources::LoadPrefab});
    return true;
}();
}  // namespace

std::string Resources::FindAssetsRoot(const std::string& option) {
    if (!option.empty()) {
        if (!IsAssetsFolder(option))
            Log::Error("RESOURCES: \"" + option + "\" has no " + kFontMapFile +
                       "; it is used as the assets folder anyway");
        return option;
    }
    std::vector<std::string> candidates;
    if (const char* env = std::getenv(kAssetsEnvironment); env && *env) candidates.emplace_back(env);
    const std::string program = FileReader::GetProgramFolder();
    if (!program.empty()) {
        // Beside the program (a build folder, a portable copy, a phone's bundle), then the
        // installed layout (bin/quillby with share/quillby/assets), then the build folder of a tool.
        for (const char* relative : {"assets", "../share/quillby/assets", "../assets", "../../assets"})
            candidates.push_back(program + relative);
    } else {
        candidates.emplace_back("assets");  // the APK's assets
    }
    for (const std::string& folder : candidates)
        if (IsAssetsFolder(folder)) return folder;
    std::string tried;
    for (const std::string& folder : candidates) tried += (tried.empty() ? "\"" : ", \"") + folder + "\"";
    Log::Error("RESOURCES: no assets folder found (tried " + tried + "); pass --assets DIR or set " +
               kAssetsEnvironment);
    return candidates.empty() ? std::string("assets") : candidates.back();
}

void Resources::SetAssetsRoot(std::string root) {
    RootSlot() = std::move(root);
    FontMap().reset();
}
const std::string& Resources::GetAssetsRoot() { return Root(); }

std::string Resources::ResolvePath(std::string_view path, const std::vector<std::string>& extensions) {
    if (!IsSafeResourcePath(path)) return {};
    for (const auto& ext : extensions) {
        std::string file = Root() + "/" + std::string(path) + ext;
        if (FileReader::Exists(file)) return file;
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
        // Entries name files of the Fonts folder ("NanumSquareEB.ttf"); the first present one wins.
        const auto& entry = *it;
        std::vector<std::string> files;
        if (entry.contains("files") && entry["files"].is_array())
            for (const auto& f : entry["files"])
                if (f.is_string()) files.push_back(f.get<std::string>());
        if (entry.contains("file") && entry["file"].is_string()) files.push_back(entry["file"].get<std::string>());
        for (const std::string& file : files) {
            if (!IsSafeResourcePath(file)) {
                Log::Error("RESOURCES: font map entry \"" + name + "\" names \"" + file +
                           "\", not a file of the Fonts folder; skipped");
                continue;
            }
            std::string candidate = Root() + "/Fonts/" + file;
            if (FileReader::Exists(candidate)) {
                filePath = std::move(candidate);
                break;
            }
        }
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
        // The failure is cached too: later calls return null at once, with no second read or log
        // line, until ClearCache.
        prefabs[key] = nullptr;
        return nullptr;
    }
    LoadContext ctx(key + ".json");
    auto object = SceneLoader::BuildObject(doc, ctx);
    if (object) object->_isTemplate = true;
    // Taken before the move empties `object`. The cache owns the template, so the pointer is good
    // only until ClearCache.
    GameObject* raw = object.get();
    prefabs[key] = std::move(object);
    return raw;
}

void Resources::ClearCache() { Prefabs().clear(); }
