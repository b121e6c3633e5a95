#include "engine/render/Camera.h"

#include <algorithm>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/LoadContext.h"
#include "engine/render/Renderer.h"

QUILLBY_REGISTER_COMPONENT(Camera)

namespace {
std::vector<Camera*>& EnabledCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

// The list holds bare pointers, so a camera must leave it before its memory goes.
Camera::~Camera() { Unlist(); }

void Camera::Unlist() {
    auto& cameras = EnabledCameras();
    cameras.erase(std::remove(cameras.begin(), cameras.end(), this), cameras.end());
}

void Camera::Load(const nlohmann::json& props, LoadContext& ctx) {
    if (ctx.Read(props, "orthographicSize", _orthographicSize) && !(_orthographicSize > 0)) {
        ctx.Error("orthographicSize must be positive");
        _orthographicSize = 5;
    }
    ctx.Read(props, "backgroundColor", _backgroundColor);
    ctx.Read(props, "cachedLayerBelowOrder", _cachedLayerOrder);
}

void Camera::OnEnable() {
    // Unlisting first keeps one entry per camera and puts a re-enabled one at the end.
    Unlist();
    EnabledCameras().push_back(this);
}

void Camera::OnDisable() { Unlist(); }

Camera* Camera::GetMain() {
    for (Camera* camera : EnabledCameras())
        if (camera->IsActiveAndEnabled()) return camera;
    return nullptr;
}

float Camera::GetPixelsPerUnit(Vec2 outputSize) const {
    // The setter stores any value, so the divisor is guarded here. With size 5 and an output 1080
    // pixels high the result is 1080 / 10 = 108.
    float size = _orthographicSize > 0 ? _orthographicSize : 5;
    return outputSize.y / (2 * size);
}

float Camera::GetPixelsPerUnit() const { return GetPixelsPerUnit(Renderer::Get()->GetOutputSize()); }

Vec2 Camera::WorldToScreenPoint(Vec3 world, Vec2 outputSize) const { return GetProjection(outputSize).ToScreen(world); }

Camera::Projection Camera::GetProjection(Vec2 outputSize) const {
    Projection projection;
    projection._pixelsPerUnit = GetPixelsPerUnit(outputSize);
    projection._centre = GetGameObject() ? GetGameObject()->GetWorldPosition() : Vec3();
    projection._outputSize = outputSize;
    return projection;
}

Vec3 Camera::ScreenToWorldPoint(Vec2 screen, Vec2 outputSize) const {
    Vec3 centre = GetGameObject() ? GetGameObject()->GetWorldPosition() : Vec3();
    float ppu = GetPixelsPerUnit(outputSize);
    return {(screen.x - outputSize.x * 0.5f) / ppu + centre.x, (screen.y - outputSize.y * 0.5f) / ppu + centre.y, 0};
}

Vec2 Camera::WorldToScreenPoint(Vec3 world) const {
    return WorldToScreenPoint(world, Renderer::Get()->GetOutputSize());
}

Vec3 Camera::ScreenToWorldPoint(Vec2 screen) const {
    return ScreenToWorldPoint(screen, Renderer::Get()->GetOutputSize());
}
