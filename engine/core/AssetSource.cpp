#include "engine/core/AssetSource.h"

#include "engine/util/Log.h"

namespace {
AssetSource::Readers gReaders;
AssetSource::SpriteReader gSpriteReader = nullptr;

void ReportMissing(const char* what, std::string_view path) {
    Log::Error(std::string("ENGINE: no ") + what + " reader registered for \"" + std::string(path) + "\"");
}
}  // namespace

void AssetSource::SetReaders(const Readers& readers) { gReaders = readers; }

void AssetSource::SetSpriteReader(SpriteReader reader) { gSpriteReader = reader; }

bool AssetSource::LoadJson(std::string_view path, nlohmann::json& out) {
    if (gReaders._json) return gReaders._json(path, out);
    ReportMissing("JSON", path);
    return false;
}

std::string AssetSource::ResolvePath(std::string_view path, const std::vector<std::string>& extensions) {
    if (gReaders._resolvePath) return gReaders._resolvePath(path, extensions);
    ReportMissing("path", path);
    return {};
}

bool AssetSource::ReadAll(const std::string& file, std::string& out) {
    if (gReaders._file) return gReaders._file(file, out);
    ReportMissing("file", file);
    return false;
}

GameObject* AssetSource::LoadPrefab(std::string_view path) {
    if (gReaders._prefab) return gReaders._prefab(path);
    ReportMissing("prefab", path);
    return nullptr;
}

Sprite* AssetSource::GetSprite(const std::string& path) {
    if (gSpriteReader) return gSpriteReader(path);
    ReportMissing("sprite", path);
    return nullptr;
}
