#include "engine/render/Collider2D.h"

#include "engine/core/GameObject.h"

bool Collider2D::OverlapPoint(Vec2 world) const {
    const GameObject* object = GetGameObject();
    if (!object) return false;
    // A zero scale collapses the shape: nothing can be inside it.
    Vec3 scale = object->GetWorldScale();
    if (scale.x == 0 || scale.y == 0) return false;
    Vec3 local = object->InverseTransformPoint(Vec3(world.x, world.y, object->GetWorldPosition().z));
    return ContainsLocal(local.XY() - _offset);
}
