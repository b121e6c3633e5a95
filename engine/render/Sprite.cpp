#include "engine/render/Sprite.h"

#include <memory>
#include <unordered_map>

#include "engine/core/AssetSource.h"
#include "engine/render/SpriteLoader.h"

namespace {
// The engine's core (scene properties, animation keys) finds sprites through this.
[[maybe_unused]] const bool kIsRegistered = [] {
    AssetSource::SetSpriteReader(&Sprite::Get);
    return true;
}();
}  // namespace

Sprite* Sprite::Get(const std::string& path) {
    // Sprites live for the whole run: renderers key their texture caches by the pointer.
    static std::unordered_map<std::string, std::unique_ptr<Sprite>> cache;
    auto it = cache.find(path);
    if (it != cache.end()) return it->second.get();
    auto sprite = std::make_unique<Sprite>(path);
    SpriteLoader::Load(*sprite);
    return cache.emplace(path, std::move(sprite)).first->second.get();
}
