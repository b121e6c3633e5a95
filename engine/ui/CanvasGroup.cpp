/*
 * Loads a subtree's alpha and interaction switches, and tells whether an object may be interacted
 * with by walking from it up through its parents.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/LoadContext.h"

QUILLBY_REGISTER_COMPONENT(CanvasGroup)

void CanvasGroup::Load(const nlohmann::json& props, LoadContext& ctx) {
    float alpha = _alpha;
    if (ctx.Read(props, "alpha", alpha)) SetAlpha(alpha);
    ctx.Read(props, "interactable", _isInteractable);
    ctx.Read(props, "blocksRaycasts", _isBlocksRaycasts);
}

void CanvasGroup::SetAlpha(float alpha) { _alpha = std::clamp(alpha, 0.0f, 1.0f); }

bool CanvasGroup::IsInteractableAt(const GameObject* object) {
    // One blocking group in the chain decides, so an interactable inner group cannot undo an outer
    // one; a null object gives true.
    for (const GameObject* o = object; o; o = o->GetParent())
        for (const auto& c : o->GetComponents())
            if ((c->GetKinds() & kKind) && !c->_isDestroyed && c->IsEnabled() &&
                !static_cast<const CanvasGroup*>(c.get())->_isInteractable)
                return false;
    return true;
}
