#pragma once
// Draws the world each frame: the enabled SpriteRenderers and ParticleEmitters on active objects
// of the active and the kept scene, seen through the main camera, in drawing order (sorting order
// ascending, then z descending, then tree order), then the overlay drawers (UI canvases) on top.
// Renderers and emitters join the draw list when enabled and leave it when disabled or destroyed;
// the list stays in drawing order and is re-sorted only when an order changed, so a frame walks
// the list, never the tree. Everything goes through Renderer::Get(); steady frames allocate nothing.
// The camera may name a cached layer: the sprites at the bottom of the drawing order below its
// order are drawn into an offscreen picture once and shown from it while their pictures, places,
// sizes and tints stay as they were (compared each frame), which spares a backend that blends in
// software most of its work.
#include <functional>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/ListSlot.h"
#include "engine/core/SharedInstance.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/util/Math.h"

class Component;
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

class RenderSystem : public EngineSystem, public SharedInstance<RenderSystem, SharedLifetime::Program> {
public:
    void OnRender() override {
        if (!_isDrawSkipped) Render();
    }
    // Frames that run without being drawn (a page playing a script's fixed frames back to back
    // draws only the last of each animation frame); everything but the pictures is the same.
    void SetDrawSkipped(bool isSkipped) { _isDrawSkipped = isSkipped; }
    // One frame: BeginFrame with the main camera's background (black without a camera), the
    // world, the overlays, EndFrame.
    void Render();

    // The overlay drawn after the world (replaces the previous one set this way; empty clears it).
    static void SetOverlayDrawer(std::function<void()> drawer);
    // Further overlays, drawn in ascending order (equal orders in the order added). Returns an id.
    static int AddOverlayDrawer(int order, std::function<void()> drawer);
    static void RemoveOverlayDrawer(int id);

    // The draw list: SpriteRenderers and ParticleEmitters join while enabled on active objects.
    void AddDrawable(SpriteRenderer* renderer, ListSlot& slot);
    void AddDrawable(ParticleEmitter* emitter, ListSlot& slot);
    size_t GetDrawableCount() const { return _itemList.size() - _holeCount; }

    // Items drawn in the last frame.
    int GetLastSpriteCount() const { return _lastSpriteCount; }
    int GetLastParticleCount() const { return _lastParticleCount; }

    // Draws a sprite centred on a world point with a world size (rotation in degrees,
    // counter-clockwise) through the camera's projection; skipped when it lies entirely outside
    // the output. False when skipped.
    static bool DrawWorldSprite(Renderer& renderer, const Camera::Projection& projection, Sprite* sprite,
                                Vec3 worldPosition, Vec2 worldSize, float rotation, bool isFlipX, bool isFlipY,
                                Color tint);

    // The destination of a world sprite, as DrawWorldSprite draws it; false when it is skipped.
    static bool MakeWorldSpriteParams(const Camera::Projection& projection, Vec3 worldPosition, Vec2 worldSize,
                                      float rotation, bool isFlipX, bool isFlipY, Color tint, DrawParams& params);
    // Times the cached layer was drawn anew (the camera's cached layer; none on a null backend).
    int GetLayerDrawCount() const { return _layerDrawCount; }

    // The drawing order of an object's SpriteRenderer (sorting order 0 without one) at tree index.
    static DrawOrder GetDrawOrder(const GameObject* object, int treeIndex);

private:
    friend class SharedInstance<RenderSystem, SharedLifetime::Program>;
    bool _isDrawSkipped = false;
    struct Item {
        DrawOrder _order;
        SpriteRenderer* _spriteRenderer = nullptr;
        ParticleEmitter* _emitter = nullptr;
        ListSlot* _slot = nullptr;  // null: the entry has left
        Component* GetComponent() const;
    };
    struct Overlay {
        int _id;
        int _order;
        std::function<void()> _drawer;
        bool _isRemoved = false;
    };

    RenderSystem() = default;
    ~RenderSystem() override;
    void Add(Item item, ListSlot& slot);
    static void UnlistAt(void* list, size_t index);
    // Drops left entries, refreshes the orders and re-sorts when they are out of order.
    void SortItems();
    void DrawItem(const Item& item, Renderer& renderer, const Camera::Projection& projection);
    static bool IsShown(const Item& item);
    static bool MakeSpriteParams(const SpriteRenderer& sr, const Camera::Projection& projection, DrawParams& params);
    // Draws the camera's cached layer, drawing it anew first when one of its pictures changed;
    // returns the index of the first item after it (0 without a layer).
    size_t DrawCachedLayer(Renderer& renderer, const Camera& camera, const Camera::Projection& projection);

    struct LayerDraw {
        Sprite* _sprite = nullptr;
        DrawParams _params;
        bool operator==(const LayerDraw&) const = default;
    };
    std::vector<LayerDraw> _layerDrawList;        // this frame's layer pictures (reused)
    std::vector<LayerDraw> _cachedLayerDrawList;  // what the cached layer shows
    Color _cachedLayerClear;
    int _layerDrawCount = 0;

    std::vector<Item> _itemList;  // the draw list, in drawing order as of the last sort
    size_t _holeCount = 0;
    void InsertOverlay(Overlay overlay);

    std::vector<Overlay> _overlayList;         // kept sorted by order
    std::vector<Overlay> _pendingOverlayList;  // added while overlays draw
    int _nextOverlayId = 1;
    int _setOverlayId = 0;
    int _lastSpriteCount = 0;
    int _lastParticleCount = 0;
    bool _isDrawingOverlays = false;
};
