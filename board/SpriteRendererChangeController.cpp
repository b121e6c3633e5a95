#include "board/SpriteRendererChangeController.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/LoadContext.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/util/Log.h"

QUILLBY_REGISTER_COMPONENT(SpriteRendererChangeController)

void SpriteRendererChangeController::Load(const nlohmann::json& props, LoadContext& ctx) {
    std::vector<std::string> paths;
    if (!ctx.Read(props, "sprites", paths)) return;
    _sprite.clear();
    for (const std::string& path : paths) _sprite.push_back(Sprite::Get(path));
}

void SpriteRendererChangeController::Awake() { _spriteRenderer = GetGameObject()->RequireComponent<SpriteRenderer>(); }

void SpriteRendererChangeController::SetSprite(int spriteIndex) {
    if (spriteIndex < 0 || static_cast<size_t>(spriteIndex) >= _sprite.size()) {
        Log::Error("SPRITECHANGE: [" + GetGameObject()->GetPath() + "] no sprite " + std::to_string(spriteIndex) +
                   " of " + std::to_string(_sprite.size()));
        return;
    }
    _spriteIndex = spriteIndex;
    // The park may set the season before this object has woken.
    if (!_spriteRenderer.Get()) _spriteRenderer = GetGameObject()->GetComponent<SpriteRenderer>();
    if (_spriteRenderer.Get()) _spriteRenderer.Get()->SetSprite(_sprite[static_cast<size_t>(spriteIndex)]);
}
