#pragma once
// Draws the world each frame: the enabled SpriteRenderers and ParticleEmitters on active objects
// of the active and the kept scene, seen through the main camera, in drawing order (sorting order
// ascending, then z descending, then tree order), then the overlay drawers (UI canvases) on top.
// Everything goes through Renderer::Get(); the lists are reused, so steady frames allocate nothing.
#include <functional>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/util/Math.h"

class Camera;
class GameObject;
class ParticleEmitter;
class Renderer;
class Sprite;
class SpriteRenderer;

// Drawing order of one world item: later in this order is drawn later, that is in front.
struct DrawOrder {
    int _sortingOrder = 0;
    float _z = 0;
    int _treeIndex = 0;
    bool operator<(const DrawOrder& o) const {
        if (_sortingOrder != o._sortingOrder) return _sortingOrder < o._sortingOrder;
        if (_z != o._z) return _z > o._z;
        return _treeIndex < o._treeIndex;
    }
};

class RenderSystem : public EngineSystem {
public:
    static RenderSystem& Get();

    void OnRender() override { Render(); }
    // One frame: BeginFrame with the main camera's background (black without a camera), the
    // world, the overlays, EndFrame.
    void Render();

    // The overlay drawn after the world (replaces the previous one set this way; empty clears it).
    static void SetOverlayDrawer(std::function<void()> drawer);
    // Further overlays, drawn in ascending order (equal orders in the order added). Returns an id.
    static int AddOverlayDrawer(int order, std::function<void()> drawer);
    static void RemoveOverlayDrawer(int id);

    // Items drawn in the last frame.
    int GetLastSpriteCount() const { return _lastSpriteCount; }
    int GetLastParticleCount() const { return _lastParticleCount; }

    // Draws a sprite centred on a world point with a world size (rotation in degrees,
    // counter-clockwise); skipped when it lies entirely outside the output. False when skipped.
    static bool DrawWorldSprite(Renderer& renderer, const Camera& camera, Vec2 outputSize, Sprite* sprite,
                                Vec3 worldPosition, Vec2 worldSize, float rotation, bool isFlipX, bool isFlipY,
                                Color tint);

    // The drawing order of an object's SpriteRenderer (sorting order 0 without one) at tree index.
    static DrawOrder GetDrawOrder(const GameObject* object, int treeIndex);

private:
    struct Item {
        DrawOrder _order;
        SpriteRenderer* _spriteRenderer = nullptr;
        ParticleEmitter* _emitter = nullptr;
    };
    struct Overlay {
        int _id;
        int _order;
        std::function<void()> _drawer;
        bool _isRemoved = false;
    };

    RenderSystem() = default;
    void Collect(GameObject* object, int& treeIndex);
    void DrawItem(const Item& item, Renderer& renderer, const Camera& camera, Vec2 outputSize);

    std::vector<Item> _itemList;
    void InsertOverlay(Overlay overlay);

    std::vector<Overlay> _overlayList;  // kept sorted by order
    std::vector<Overlay> _pendingOverlayList;  // added while overlays draw
    int _nextOverlayId = 1;
    int _setOverlayId = 0;
    int _lastSpriteCount = 0;
    int _lastParticleCount = 0;
    bool _isDrawingOverlays = false;
};
