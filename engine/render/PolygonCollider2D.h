#pragma once
// A polygon pick shape: its corners in local units (plus offset), in order around the outline.
// Self-intersecting outlines use the even-odd rule; fewer than three points never hit.
#include <vector>

#include "engine/render/Collider2D.h"

class PolygonCollider2D : public Collider2D {
    QUILLBY_COMPONENT(PolygonCollider2D)
public:
    PolygonCollider2D() = default;
    void Load(const nlohmann::json& props, LoadContext& ctx) override;

    std::vector<Vec2> _pointList;

protected:
    bool ContainsLocal(Vec2 local) const override;
};
