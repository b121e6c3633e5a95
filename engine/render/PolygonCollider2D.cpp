#include "engine/render/PolygonCollider2D.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/LoadContext.h"

QUILLBY_REGISTER_COMPONENT(PolygonCollider2D)

void PolygonCollider2D::Load(const nlohmann::json& props, LoadContext& ctx) {
    ctx.Read(props, "offset", _offset);
    auto it = props.find("points");
    if (it == props.end()) return;
    // [[x, y], ...] or the flat form [x0, y0, x1, y1, ...].
    std::vector<Vec2> points;
    bool isValid = it->is_array();
    if (isValid && !it->empty() && (*it)[0].is_array()) {
        for (auto& point : *it) {
            if (!point.is_array() || point.size() != 2 || !point[0].is_number() || !point[1].is_number()) {
                isValid = false;
                break;
            }
            points.emplace_back(point[0].get<float>(), point[1].get<float>());
        }
    } else if (isValid) {
        isValid = it->size() % 2 == 0;
        for (size_t i = 0; isValid && i < it->size(); i += 2) {
            if (!(*it)[i].is_number() || !(*it)[i + 1].is_number()) isValid = false;
            else points.emplace_back((*it)[i].get<float>(), (*it)[i + 1].get<float>());
        }
    }
    if (!isValid) {
        ctx.Error("\"points\" must be [[x, y], ...] or [x0, y0, x1, y1, ...]");
        return;
    }
    if (points.size() < 3) ctx.Error("\"points\" needs at least three corners");
    _pointList = std::move(points);
}

bool PolygonCollider2D::ContainsLocal(Vec2 p) const {
    size_t n = _pointList.size();
    if (n < 3) return false;
    bool isInside = false;
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        Vec2 a = _pointList[i], b = _pointList[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) isInside = !isInside;
    }
    return isInside;
}
