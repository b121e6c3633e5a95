#pragma once
// Reads scene and prefab data and reports problems with the file, object path and component
// that are wrong: SCENE: [Scenes/GameScene.json] object "Board/Tile" component "SpriteRenderer": ...
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/util/Math.h"

class GameObject;
class Sprite;

class LoadContext {
public:
    explicit LoadContext(std::string file) : _file(std::move(file)) {}

    void PushObject(const std::string& name) { _objectPath.push_back(name); }
    void PopObject() { _objectPath.pop_back(); }
    void SetComponent(std::string typeName) { _component = std::move(typeName); }
    void Error(const std::string& message);
    int GetErrorCount() const { return _errorCount; }
    const std::string& GetFile() const { return _file; }
    std::string GetObjectPath() const;

    // Typed reads: an absent key leaves `out` unchanged and returns false; a key of the wrong
    // shape reports an error and returns false.
    bool Read(const nlohmann::json& props, const char* key, float& out);
    bool Read(const nlohmann::json& props, const char* key, int& out);
    bool Read(const nlohmann::json& props, const char* key, bool& out);
    bool Read(const nlohmann::json& props, const char* key, std::string& out);
    bool Read(const nlohmann::json& props, const char* key, Vec2& out);
    bool Read(const nlohmann::json& props, const char* key, Vec3& out);   // [x, y] or [x, y, z]
    bool Read(const nlohmann::json& props, const char* key, Color& out);  // [r, g, b] or [r, g, b, a], or "#rrggbb[aa]"
    bool Read(const nlohmann::json& props, const char* key, std::vector<std::string>& out);
    bool Read(const nlohmann::json& props, const char* key, std::vector<float>& out);
    bool Read(const nlohmann::json& props, const char* key, std::vector<int>& out);
    bool Read(const nlohmann::json& props, const char* key, Sprite*& out);  // "Sprites/..."; "" for none

    // A name out of `names`, which lists the enum's values in order: the value at the name's
    // index goes to `out`. Absent leaves `out` unchanged; an unknown name is reported.
    template <class E, size_t N>
    bool ReadEnum(const nlohmann::json& props, const char* key, E& out, const char* const (&names)[N]) {
        int index = ReadNameIndex(props, key, names, N);
        if (index < 0) return false;
        out = static_cast<E>(index);
        return true;
    }
    // The index of the name under `key` within `names`, or -1 when absent or unknown.
    int ReadNameIndex(const nlohmann::json& props, const char* key, const char* const* names, size_t count);

    [[nodiscard]] static bool ParseColor(const nlohmann::json& value, Color& out);
    static bool ParseVec3(const nlohmann::json& value, Vec3& out);

private:
    std::string _file;
    std::vector<std::string> _objectPath;
    std::string _component;
    int _errorCount = 0;
};
