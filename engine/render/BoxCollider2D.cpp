#include "engine/render/BoxCollider2D.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/LoadContext.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

QUILLBY_REGISTER_COMPONENT(BoxCollider2D)

void BoxCollider2D::Load(const nlohmann::json& props, LoadContext& ctx) {
    if (ctx.Read(props, "size", _size)) _isSizeFromSprite = false;
    ctx.Read(props, "offset", _offset);
}

Vec2 BoxCollider2D::GetSize() const {
    if (_isSizeFromSprite && GetGameObject())
        if (auto* renderer = GetGameObject()->GetComponent<SpriteRenderer>(); renderer && renderer->GetSprite())
            return renderer->GetSprite()->GetWorldSize();
    return _size;
}

bool BoxCollider2D::ContainsLocal(Vec2 local) const {
    Vec2 size = GetSize();
    return std::fabs(local.x) <= std::fabs(size.x) * 0.5f && std::fabs(local.y) <= std::fabs(size.y) * 0.5f;
}
