#include "engine/ui/UiElementList.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerArea.h"
#include "engine/ui/UiGraphic.h"

namespace {
int g_listTag;  // the "list" a joined slot points at

bool IsJoined(const Component& c) {
    if (c.GetKinds() & kKindUiGraphic) return static_cast<const UiGraphic&>(c)._uiSlot.IsListed();
    if (c.GetKinds() & kKindPointerArea) return static_cast<const PointerArea&>(c)._uiSlot.IsListed();
    return false;
}

// Appends the joined elements of the subtree in tree order (parents first, siblings in order,
// components in order). Elements below an inactive object never joined, so the walk stops there.
// A canvas below another is drawn and hit-tested with it while enabled; disabled, it hides its
// tree (a panel out of view switches its canvas off so that nothing of it is drawn).
void Collect(const GameObject* object, std::vector<UiGraphic*>& graphics, std::vector<Component*>& targets) {
    if (!object->IsActiveSelf()) return;
    for (const auto& c : object->GetComponents()) {
        if (!IsJoined(*c)) continue;
        if (c->GetKinds() & kKindUiGraphic) graphics.push_back(static_cast<UiGraphic*>(c.get()));
        targets.push_back(c.get());
    }
    for (const auto& child : object->GetChildren()) {
        if (const Canvas* nested = child->GetComponent<Canvas>(); nested && !nested->IsEnabled()) continue;
        Collect(child.get(), graphics, targets);
    }
}
}  // namespace

void UiElementList::Join(ListSlot& slot) {
    if (slot.IsListed()) return;
    slot.Join(&g_listTag, 0, &UiElementList::Leave);
    ++_changeCount;
}

void UiElementList::Leave(void* /*list*/, size_t /*index*/) { ++_changeCount; }

void UiElementList::Refresh(Canvas& canvas) {
    uint64_t hierarchy = GameObject::GetHierarchyVersion();
    if (_changeCount != _seenChangeCount || hierarchy != _seenHierarchyVersion) {
        _seenChangeCount = _changeCount;
        _seenHierarchyVersion = hierarchy;
        ++_stamp;
    }
    if (canvas._listStamp.Get() != _stamp) Rebuild(canvas);
}

void UiElementList::Rebuild(Canvas& canvas) {
    canvas._listStamp = _stamp;
    auto& graphics = canvas._graphicList.Get();
    auto& targets = canvas._targetList.Get();
    graphics.clear();
    targets.clear();
    Collect(canvas.GetGameObject(), graphics, targets);
}
