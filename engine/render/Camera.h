#pragma once
// An orthographic camera. The view is 2 x size world units high, centred on the object's world
// position, and fills the renderer's output height; x uses the same scale. The camera object's
// rotation and scale do not affect the view. Screen points are output pixels with the origin at
// the bottom left and y up (as Input gives them).
#include <limits>

#include "engine/core/Component.h"
#include "engine/util/Math.h"

class Camera : public Component {
    QUILLBY_COMPONENT(Camera)
public:
    Camera() = default;
    ~Camera() override;

    void Load(const nlohmann::json& props, LoadContext& ctx) override;
    void OnEnable() override;
    void OnDisable() override;

    // The first enabled camera on an active object (enable order); null when there is none.
    static Camera* GetMain();

    float GetOrthographicSize() const { return _orthographicSize; }  // half view height, world units
    void SetOrthographicSize(float size) { _orthographicSize = size; }
    Color GetBackgroundColor() const { return _backgroundColor; }
    void SetBackgroundColor(Color color) { _backgroundColor = color; }

    // Output pixels per world unit for the current renderer output.
    float GetPixelsPerUnit() const;
    Vec2 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec2 screen) const;  // z = 0
    // Same, for an explicit output size in pixels.
    Vec2 WorldToScreenPoint(Vec3 world, Vec2 outputSize) const;
    Vec3 ScreenToWorldPoint(Vec2 screen, Vec2 outputSize) const;
    float GetPixelsPerUnit(Vec2 outputSize) const;

    // The world-to-screen mapping for one output size, worked out once for a whole frame's draws.
    // ToScreen gives exactly what WorldToScreenPoint gives.
    struct Projection {
        float _pixelsPerUnit = 1;
        Vec3 _centre;  // the camera's world position
        Vec2 _outputSize;
        Vec2 ToScreen(Vec3 world) const {
            return {(world.x - _centre.x) * _pixelsPerUnit + _outputSize.x * 0.5f,
                    (world.y - _centre.y) * _pixelsPerUnit + _outputSize.y * 0.5f};
        }
    };
    Projection GetProjection(Vec2 outputSize) const;

    // World sprites with a sorting order below this, at the bottom of the drawing order, are drawn
    // into a cached layer with the background, which is redrawn only when one of them changes
    // (a picture, place, size or tint). kNoCachedLayer: none.
    static constexpr int kNoCachedLayer = std::numeric_limits<int>::min();
    int GetCachedLayerOrder() const { return _cachedLayerOrder; }
    void SetCachedLayerOrder(int order) { _cachedLayerOrder = order; }

    float _orthographicSize = 5;
    Color _backgroundColor{0.19f, 0.30f, 0.47f, 1};
    int _cachedLayerOrder = kNoCachedLayer;

private:
    void Unlist();
};
