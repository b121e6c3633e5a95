#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/LoadContext.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"

QUILLBY_REGISTER_COMPONENT(SpriteRenderer)

void SpriteRenderer::Load(const nlohmann::json& props, LoadContext& ctx) {
    ctx.Read(props, "sprite", _sprite);
    ctx.Read(props, "color", _color);
    ctx.Read(props, "flipX", _isFlipX);
    ctx.Read(props, "flipY", _isFlipY);
    ctx.Read(props, "sortingOrder", _sortingOrder);
}

Vec2 SpriteRenderer::GetWorldSize() const {
    if (!_sprite || !GetGameObject()) return {};
    Vec3 scale = GetGameObject()->GetWorldScale();
    Vec2 size = _sprite->GetWorldSize();
    // A flipping scale must not give a negative size: 200 source pixels at scale -2 measure 2 * 2
    // = 4 units.
    return {size.x * std::fabs(scale.x), size.y * std::fabs(scale.y)};
}

void SpriteRenderer::JoinLists() { RenderSystem::GetSharedInstance().AddDrawable(this, _drawSlot); }
