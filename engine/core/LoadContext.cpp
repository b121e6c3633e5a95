#include "engine/core/LoadContext.h"

#include <cfloat>
#include <cstdio>

#include "engine/core/AssetSource.h"
#include "engine/util/Log.h"

std::string LoadContext::GetObjectPath() const {
    std::string path;
    for (auto& n : _objectPath) path += (path.empty() ? "" : "/") + n;
    return path;
}

// Counts and logs but does not throw, so reading can go on and report further problems in the same
// pass. Object and component are left out when empty; a full line looks like: SCENE: [file] object
// "Canvas/Title" component "Text": message.
void LoadContext::Error(const std::string& message) {
    ++_errorCount;
    std::string line = "SCENE: [" + _file + "]";
    if (!_objectPath.empty()) line += " object \"" + GetObjectPath() + "\"";
    if (!_component.empty()) line += " component \"" + _component + "\"";
    Log::Error(line + ": " + message);
}

namespace {
// Gives null both for a missing key and for props that is not an object. A key holding JSON null
// is present, so the overloads that check its type report it. The pointer refers into props and
// must not outlive it.
const nlohmann::json* Field(const nlohmann::json& props, const char* key) {
    if (!props.is_object()) return nullptr;
    auto it = props.find(key);
    return it == props.end() ? nullptr : &*it;
}
}  // namespace

bool LoadContext::Read(const nlohmann::json& props, const char* key, float& out) {
    auto* v = Field(props, key);
    if (!v) return false;
    if (!v->is_number()) {
        Error(std::string("field \"") + key + "\": expected a number");
        return false;
    }
    // A number beyond the float range (1e308) has no float value: the conversion is undefined.
    const double value = v->get<double>();
    if (value > FLT_MAX || value < -FLT_MAX) {
        char shown[32];
        std::snprintf(shown, sizeof shown, "%g", value);
        Error(std::string("field \"") + key + "\": " + shown +
              " is beyond the range of a number; the largest one is used");
        out = value > 0 ? FLT_MAX : -FLT_MAX;
        return true;
    }
    out = static_cast<float>(value);
    return true;
}
bool LoadContext::Read(const nlohmann::json& props, const char* key, int& out) {
    auto* v = Field(props, key);
    if (!v) return false;
    if (!v->is_number_integer()) {
        Error(std::string("field \"") + key + "\": expected a whole number");
        return false;
    }
    out = v->get<int>();
    return true;
}
bool LoadContext::Read(const nlohmann::json& props, const char* key, bool& out) {
    auto* v = Field(props, key);
    if (!v) return false;
    if (!v->is_boolean()) {
        Error(std::string("field \"") + key + "\": expected true or false");
        return false;
    }
    out = v->get<bool>();
    return true;
}
bool LoadContext::Read(const nlohmann::json& props, const char* key, std::string& out) {
    auto* v = Field(props, key);
    if (!v) return false;
    if (!v->is_string()) {
        Error(std::string("field \"") + key + "\": expected a text");
        return false;
    }
    out = v->get<std::string>();
    return true;
}
int LoadContext::ReadNameIndex(const nlohmann::json& props, const char* key, const char* const* names, size_t count) {
    std::string name;
    if (!Read(props, key, name)) return -1;
    for (size_t i = 0; i < count; ++i)
        if (name == names[i]) return static_cast<int>(i);
    std::string allowed;
    for (size_t i = 0; i < count; ++i)
        allowed += (i == 0 ? "\"" : i + 1 == count ? " or \"" : ", \"") + std::string(names[i]) + "\"";
    Error(std::string(key) + " must be " + allowed + ", not \"" + name + "\"");
    return -1;
}
bool LoadContext::Read(const nlohmann::json& props, const char* key, Sprite*& out) {
    std::string path;
    if (!Read(props, key, path)) return false;
    out = path.empty() ? nullptr : AssetSource::GetSprite(path);
    return true;
}
bool LoadContext::Read(const nlohmann::json& props, const char* key, Vec2& out) {
    auto* v = Field(props, key);
    if (!v) return false;
    if (!v->is_array() || v->size() != 2 || !(*v)[0].is_number() || !(*v)[1].is_number()) {
        Error(std::string("field \"") + key + "\": expected [x, y]");
        return false;
    }
    out = {(*v)[0].get<float>(), (*v)[1].get<float>()};
    return true;
}
bool LoadContext::ParseVec3(const nlohmann::json& v, Vec3& out) {
    if (v.is_number()) {
        float s = v.get<float>();
        out = {s, s, s};
        return true;
    }
    if (!v.is_array() || v.size() < 2 || v.size() > 3) return false;
    for (auto& e : v)
        if (!e.is_number()) return false;
    out = {v[0].get<float>(), v[1].get<float>(), v.size() == 3 ? v[2].get<float>() : out.z};
    return true;
}
bool LoadContext::Read(const nlohmann::json& props, const char* key, Vec3& out) {
    auto* v = Field(props, key);
    if (!v) return false;
    if (!ParseVec3(*v, out)) {
        Error(std::string("field \"") + key + "\": expected [x, y] or [x, y, z]");
        return false;
    }
    return true;
}
bool LoadContext::ParseColor(const nlohmann::json& v, Color& out) {
    if (v.is_string()) {
        auto s = v.get<std::string>();
        unsigned r = 0, g = 0, b = 0, a = 255;
        if (s.size() == 7 && std::sscanf(s.c_str(), "#%02x%02x%02x", &r, &g, &b) == 3) {
        } else if (s.size() == 9 && std::sscanf(s.c_str(), "#%02x%02x%02x%02x", &r, &g, &b, &a) == 4) {
        } else {
            return false;
        }
        out = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
        return true;
    }
    if (!v.is_array() || v.size() < 3 || v.size() > 4) return false;
    for (auto& e : v)
        if (!e.is_number()) return false;
    out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v.size() == 4 ? v[3].get<float>() : 1.0f};
    return true;
}
bool LoadContext::Read(const nlohmann::json& props, const char* key, Color& out) {
    auto* v = Field(props, key);
    if (!v) return false;
    if (!ParseColor(*v, out)) {
        Error(std::string("field \"") + key + "\": expected [r, g, b(, a)] or \"#rrggbb\"");
        return false;
    }
    return true;
}
template <class T, class Check>
static bool ReadList(LoadContext& ctx, const nlohmann::json& props, const char* key, std::vector<T>& out, Check check,
                     const char* what) {
    auto* v = Field(props, key);
    if (!v) return false;
    bool ok = v->is_array();
    if (ok)
        for (auto& e : *v) ok = ok && check(e);
    if (!ok) {
        ctx.Error(std::string("field \"") + key + "\": expected a list of " + what);
        return false;
    }
    out.clear();
    for (auto& e : *v) out.push_back(e.get<T>());
    return true;
}
bool LoadContext::Read(const nlohmann::json& props, const char* key, std::vector<std::string>& out) {
    return ReadList(
        *this, props, key, out, [](const nlohmann::json& e) { return e.is_string(); }, "texts");
}
bool LoadContext::Read(const nlohmann::json& props, const char* key, std::vector<float>& out) {
    return ReadList(
        *this, props, key, out, [](const nlohmann::json& e) { return e.is_number(); }, "numbers");
}
bool LoadContext::Read(const nlohmann::json& props, const char* key, std::vector<int>& out) {
    return ReadList(
        *this, props, key, out, [](const nlohmann::json& e) { return e.is_number_integer(); }, "whole numbers");
}
