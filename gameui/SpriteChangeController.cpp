#include "gameui/SpriteChangeController.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/LoadContext.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/util/Log.h"

QUILLBY_REGISTER_COMPONENT(SpriteChangeController)

void SpriteChangeController::Load(const nlohmann::json& props, LoadContext& ctx) {
    std::vector<std::string> paths;
    if (!ctx.Read(props, "sprites", paths)) return;
    _sprite.clear();
    for (const std::string& path : paths) _sprite.push_back(Sprite::Get(path));
}

void SpriteChangeController::Awake() { _image = GetGameObject()->RequireComponent<Image>(); }

void SpriteChangeController::SetSprite(int index, bool isSetNativeSize) {
    if (index < 0 || static_cast<size_t>(index) >= _sprite.size()) {
        Log::Error("SPRITECHANGE: [" + GetGameObject()->GetPath() + "] no sprite " + std::to_string(index) + " of " +
                   std::to_string(_sprite.size()));
        return;
    }
    _spriteIndex = index;
    if (!_image) return;
    _image->SetSprite(_sprite[static_cast<size_t>(index)]);
    if (isSetNativeSize) _image->SetNativeSize();
}
