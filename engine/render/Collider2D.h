#pragma once
// A 2D pick shape on a world object, tested in the object's local space (so it follows the
// object's position, rotation and scale). Physics2D finds the objects under a world point.
#include "engine/core/Component.h"
#include "engine/util/Math.h"

class Collider2D : public Component {
public:
    // True when the world point lies inside the shape.
    bool OverlapPoint(Vec2 world) const;

    Vec2 _offset{0, 0};  // shape centre in local units

protected:
    Collider2D() = default;
    Collider2D(const Collider2D&) = default;
    virtual bool ContainsLocal(Vec2 local) const = 0;
};
