#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

void RenderSystem::SetOverlayDrawer(std::function<void()> drawer) {
    RenderSystem& system = GetSharedInstance();
    if (system._setOverlayId) RemoveOverlayDrawer(system._setOverlayId);
    system._setOverlayId = drawer ? AddOverlayDrawer(0, std::move(drawer)) : 0;
}

int RenderSystem::AddOverlayDrawer(int order, std::function<void()> drawer) {
    RenderSystem& system = GetSharedInstance();
    int id = system._nextOverlayId++;
    Overlay overlay{id, order, std::move(drawer)};
    // A drawer may add overlays while it runs: they join after the overlay pass.
    if (system._isDrawingOverlays) system._pendingOverlayList.push_back(std::move(overlay));
    else system.InsertOverlay(std::move(overlay));
    return id;
}

void RenderSystem::InsertOverlay(Overlay overlay) {
    // upper_bound places a new overlay after those of equal order, so equals run in the order they
    // were added. With orders 0, 0, 5 a new 0 goes in third place.
    auto at = std::upper_bound(_overlayList.begin(), _overlayList.end(), overlay._order,
                               [](int value, const Overlay& o) { return value < o._order; });
    _overlayList.insert(at, std::move(overlay));
}

void RenderSystem::RemoveOverlayDrawer(int id) {
    RenderSystem& system = GetSharedInstance();
    auto& list = system._overlayList;
    if (system._isDrawingOverlays) {
        // A drawer may remove itself while it runs: erase after the overlay pass.
        for (Overlay& o : list)
            if (o._id == id) o._isRemoved = true;
        auto& pending = system._pendingOverlayList;
        pending.erase(std::remove_if(pending.begin(), pending.end(), [id](const Overlay& o) { return o._id == id; }),
                      pending.end());
        return;
    }
    list.erase(std::remove_if(list.begin(), list.end(), [id](const Overlay& o) { return o._id == id; }), list.end());
}

// Gives an object's sort key with the tree index chosen by the caller. When the object has both
// kinds of drawable, the sprite renderer's sorting order is used.
DrawOrder RenderSystem::GetDrawOrder(const GameObject* object, int treeIndex) {
    DrawOrder order;
    order._z = object->GetWorldPosition().z;
    order._treeIndex = treeIndex;
    if (auto* renderer = object->GetComponent<SpriteRenderer>()) order._sortingOrder = renderer->GetSortingOrder();
    else if (auto* emitter = object->GetComponent<ParticleEmitter>()) order._sortingOrder = emitter->GetSortingOrder();
    return order;
}

Component* RenderSystem::Item::GetComponent() const {
    // An entry holds one of the two pointers. A blanked entry holds neither and gives null, so
    // callers must run after the blanks are swept.
    return _spriteRenderer ? static_cast<Component*>(_spriteRenderer) : static_cast<Component*>(_emitter);
}

RenderSystem::~RenderSystem() {
    // Add gave these slots a pointer to this object, so the ones still listed are told to forget
    // it before it goes.
    for (Item& item : _itemList)
        if (item._slot) item._slot->Forget();
}

void RenderSystem::Add(Item item, ListSlot& slot) {
    if (slot.IsListed()) return;
    // The size before push_back is the index the new entry is about to get.
    slot.Join(this, _itemList.size(), &RenderSystem::UnlistAt);
    item._slot = &slot;
    _itemList.push_back(item);
}

void RenderSystem::AddDrawable(SpriteRenderer* renderer, ListSlot& slot) {
    Item item;
    item._spriteRenderer = renderer;
    Add(item, slot);
}

void RenderSystem::AddDrawable(ParticleEmitter* emitter, ListSlot& slot) {
    Item item;
    item._emitter = emitter;
    Add(item, slot);
}

// Handed to the slot as its callback for leaving. The entry is blanked rather than erased because
// erasing would shift the entries behind it and make the indices in their slots wrong.
void RenderSystem::UnlistAt(void* list, size_t index) {
    auto* self = static_cast<RenderSystem*>(list);
    Item& item = self->_itemList[index];
    item._slot = nullptr;
    item._spriteRenderer = nullptr;
    item._emitter = nullptr;
    ++self->_holeCount;
}

namespace {
// Tree order of a component: its object's place, then its place among the object's components.
int TreeIndexOf(const Component* component) {
    const GameObject* object = component->GetGameObject();
    const auto& components = object->GetComponents();
    int slot = 0;
    while (slot < static_cast<int>(components.size()) - 1 && components[static_cast<size_t>(slot)].get() != component)
        ++slot;
    // Each object gets eight consecutive places. The third component of the object at place 3 gets
    // 3 * 8 + 2 = 26; components past the eighth share the last place, so they never run into the
    // next object's range starting at 32.
    return object->GetHierarchyOrder() * 8 + std::min(slot, 7);
}
}  // namespace

void RenderSystem::SortItems() {
    bool isMoved = false;  // entries changed places: their slots follow
    if (_holeCount > 0) {
        isMoved = true;
        size_t kept = 0;
        for (Item& item : _itemList) {
            if (!item._slot) continue;
            _itemList[kept++] = item;
        }
        _itemList.resize(kept);
        _holeCount = 0;
    }
    GameObject::RefreshHierarchyOrder();
    for (Item& item : _itemList) {
        Component* component = item.GetComponent();
        int sortingOrder =
            item._spriteRenderer ? item._spriteRenderer->GetSortingOrder() : item._emitter->GetSortingOrder();
        item._order = {sortingOrder, component->GetGameObject()->GetWorldPosition().z, TreeIndexOf(component)};
    }
    auto less = [](const Item& a, const Item& b) { return a._order < b._order; };
    if (!std::is_sorted(_itemList.begin(), _itemList.end(), less)) {
        std::stable_sort(_itemList.begin(), _itemList.end(), less);
        isMoved = true;
    }
    if (isMoved)
        for (size_t i = 0; i < _itemList.size(); ++i) _itemList[i]._slot->MoveTo(i);
}

bool RenderSystem::MakeWorldSpriteParams(const Camera::Projection& projection, Vec3 worldPosition, Vec2 worldSize,
                                         float rotation, bool isFlipX, bool isFlipY, Color tint, DrawParams& params) {
    const float ppu = projection._pixelsPerUnit;
    const Vec2 outputSize = projection._outputSize;
    float w = worldSize.x * ppu, h = worldSize.y * ppu;
    if (!(w > 0) || !(h > 0)) return false;
    Vec2 centre = projection.ToScreen(worldPosition);
    centre.y = outputSize.y - centre.y;  // renderer pixels run top-down
    // Cull by the bounding circle, which holds for any rotation: skipped when the centre lies
    // further than the radius beyond an edge (compared squared, with no root).
    const float beyond =
        std::max(std::max(-centre.x, centre.x - outputSize.x), std::max(-centre.y, centre.y - outputSize.y));
    if (beyond > 0 && beyond * beyond > 0.25f * (w * w + h * h)) return false;
    params = {};
    params._destination = {centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
    params._rotation = -rotation;  // world counter-clockwise is clockwise negative on screen
    params._tint = tint;
    params._isFlipX = isFlipX;
    params._isFlipY = isFlipY;
    return true;
}

bool RenderSystem::DrawWorldSprite(Renderer& renderer, const Camera::Projection& projection, Sprite* sprite,
                                   Vec3 worldPosition, Vec2 worldSize, float rotation, bool isFlipX, bool isFlipY,
                                   Color tint) {
    DrawParams params;
    if (!MakeWorldSpriteParams(projection, worldPosition, worldSize, rotation, isFlipX, isFlipY, tint, params))
        return false;
    renderer.DrawSprite(sprite, params);
    return true;
}

bool RenderSystem::MakeSpriteParams(const SpriteRenderer& sr, const Camera::Projection& projection,
                                    DrawParams& params) {
    GameObject* object = sr.GetGameObject();
    Vec3 scale = object->GetWorldScale();
    Vec2 size = sr.GetSprite()->GetWorldSize();
    size = {size.x * std::fabs(scale.x), size.y * std::fabs(scale.y)};
    return MakeWorldSpriteParams(projection, object->GetWorldPosition(), size, object->GetWorldRotation(),
                                 sr.IsFlipX() != (scale.x < 0), sr.IsFlipY() != (scale.y < 0), sr.GetColor(), params);
}

void RenderSystem::DrawItem(const Item& item, Renderer& renderer, const Camera::Projection& projection) {
    if (SpriteRenderer* sr = item._spriteRenderer) {
        DrawParams params;
        if (MakeSpriteParams(*sr, projection, params)) {
            renderer.DrawSprite(sr->GetSprite(), params);
            ++_lastSpriteCount;
        }
        return;
    }
    ParticleEmitter* emitter = item._emitter;
    GameObject* object = emitter->GetGameObject();
    Vec3 scale = object->GetWorldScale();
    Vec2 base = emitter->GetSprite()->GetWorldSize();
    base = {base.x * std::fabs(scale.x), base.y * std::fabs(scale.y)};
    float z = object->GetWorldPosition().z;
    Vec2 origin = emitter->GetParticleOrigin();
    for (int i = 0; i < emitter->GetParticleCount(); ++i) {
        Vec2 p = emitter->GetParticle(i)._position + origin;
        float s = emitter->GetParticleScale(i);
        Color tint = emitter->GetParticleColor(i);
        if (tint.a <= 0) continue;
        if (DrawWorldSprite(renderer, projection, emitter->GetSprite(), Vec3(p.x, p.y, z), base * s,
                            emitter->GetParticle(i)._rotation, false, false, tint))
            ++_lastParticleCount;
    }
}

bool RenderSystem::IsShown(const Item& item) {
    // An object waiting for its end-of-frame destruction is already gone from view.
    if (item.GetComponent()->GetGameObject()->IsDestroyed()) return false;
    if (SpriteRenderer* sr = item._spriteRenderer) return sr->GetSprite() && sr->GetColor().a > 0;
    return item._emitter->GetSprite() && item._emitter->GetParticleCount() > 0;
}

size_t RenderSystem::DrawCachedLayer(Renderer& renderer, const Camera& camera, const Camera::Projection& projection) {
    const int limit = camera.GetCachedLayerOrder();
    if (limit == Camera::kNoCachedLayer || renderer.IsNull()) return 0;
    // The layer: the sprite renderers at the bottom of the drawing order below the limit. An
    // emitter moves every frame, so one there ends the layer.
    size_t end = 0;
    _layerDrawList.clear();
    for (; end < _itemList.size(); ++end) {
        const Item& item = _itemList[end];
        if (!item._spriteRenderer || item._order._sortingOrder >= limit) break;
        if (!IsShown(item)) continue;
        DrawParams params;
        if (MakeSpriteParams(*item._spriteRenderer, projection, params))
            _layerDrawList.push_back({item._spriteRenderer->GetSprite(), params});
    }
    const Color clear = camera.GetBackgroundColor();
    if (_layerDrawList != _cachedLayerDrawList || clear != _cachedLayerClear || !renderer.IsLayerCurrent()) {
        if (!renderer.BeginLayer(clear)) {
            // No layer on this backend: the items draw into the frame as any other.
            for (const LayerDraw& draw : _layerDrawList) renderer.DrawSprite(draw._sprite, draw._params);
            _lastSpriteCount += static_cast<int>(_layerDrawList.size());
            _cachedLayerDrawList.clear();
            return end;
        }
        for (const LayerDraw& draw : _layerDrawList) renderer.DrawSprite(draw._sprite, draw._params);
        renderer.EndLayer();
        _cachedLayerDrawList.swap(_layerDrawList);
        _cachedLayerClear = clear;
        ++_layerDrawCount;
    }
    renderer.DrawLayer();
    _lastSpriteCount += static_cast<int>(_cachedLayerDrawList.size());
    return end;
}

void RenderSystem::Render() {
    Renderer* renderer = Renderer::Get();
    Camera* camera = Camera::GetMain();
    _lastSpriteCount = 0;
    _lastParticleCount = 0;
    renderer->BeginFrame(camera ? camera->GetBackgroundColor() : Color::Black());
    SortItems();  // also without a camera, so left entries never pile up
    if (camera) {
        const Camera::Projection projection = camera->GetProjection(renderer->GetOutputSize());
        const size_t first = DrawCachedLayer(*renderer, *camera, projection);
        for (size_t i = first; i < _itemList.size(); ++i) {
            const Item& item = _itemList[i];
            if (!IsShown(item)) continue;
            DrawItem(item, *renderer, projection);
        }
    }
    _isDrawingOverlays = true;
    for (Overlay& overlay : _overlayList)
        if (!overlay._isRemoved && overlay._drawer) overlay._drawer();
    _isDrawingOverlays = false;
    _overlayList.erase(
        std::remove_if(_overlayList.begin(), _overlayList.end(), [](const Overlay& o) { return o._isRemoved; }),
        _overlayList.end());
    for (Overlay& overlay : _pendingOverlayList) InsertOverlay(std::move(overlay));
    _pendingOverlayList.clear();
    renderer->EndFrame();
}
