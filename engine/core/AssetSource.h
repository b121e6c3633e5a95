#pragma once
// How the engine's core reads what scenes are made of (scene files, prefabs, sprites) without
// including the layers that keep them: io/Resources and render/Sprite register their readers
// when the program starts, as components register themselves. A read with no reader registered
// fails with a log line.
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

class GameObject;
class Sprite;

class AssetSource {
public:
    using JsonReader = bool (*)(std::string_view path, nlohmann::json& out);
    using PathResolver = std::string (*)(std::string_view path, const std::vector<std::string>& extensions);
    using FileReader = bool (*)(const std::string& file, std::string& out);
    using PrefabReader = GameObject* (*)(std::string_view path);
    using SpriteReader = Sprite* (*)(const std::string& path);

    struct Readers {
        JsonReader _json = nullptr;
        PathResolver _resolvePath = nullptr;
        FileReader _file = nullptr;
        PrefabReader _prefab = nullptr;
    };
    static void SetReaders(const Readers& readers);
    static void SetSpriteReader(SpriteReader reader);

    // As Resources::LoadJson, ResolvePath and LoadPrefab, FileReader::ReadAll and Sprite::Get.
    [[nodiscard]] static bool LoadJson(std::string_view path, nlohmann::json& out);
    static std::string ResolvePath(std::string_view path, const std::vector<std::string>& extensions);
    [[nodiscard]] static bool ReadAll(const std::string& file, std::string& out);
    static GameObject* LoadPrefab(std::string_view path);
    static Sprite* GetSprite(const std::string& path);
};
