#pragma once
// Base of the UI components that draw into a canvas (Image, Text): the raycast-target flag and
// the state tint a Button lays over its target graphic (multiplied with the graphic's colour).
#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiElementList.h"
#include "engine/util/Math.h"

// Where and how one graphic is drawn this pass.
struct UiDrawContext {
    RectTransform::Matrix _toScreen;  // the graphic's local space -> screen pixels (y up)
    Rect _localRect;                  // the graphic's rect in its local space (canvas units)
    float _alpha = 1;                 // product of the CanvasGroup alphas above it
    float _pixelScale = 1;            // output pixels per canvas unit of its canvas
};

class UiGraphic : public Component {
    QUILLBY_COMPONENT_KIND(UiGraphic, kKindUiGraphic)
public:
    UiGraphic() { _kinds |= kKind; }

    bool IsRaycastTarget() const { return _isRaycastTarget; }
    void SetRaycastTarget(bool isTarget) { _isRaycastTarget = isTarget; }
    // Canvas units (of the graphic's own space) the hit rect reaches beyond the drawn rect on
    // every side: a touch target larger than its picture.
    float GetRaycastPadding() const { return _raycastPadding; }
    void SetRaycastPadding(float padding) { _raycastPadding = padding; }
    // The rect pointer presses hit, in the graphic's local space.
    Rect GetRaycastRect(const Rect& localRect) const {
        return {localRect.x - _raycastPadding, localRect.y - _raycastPadding, localRect.w + 2 * _raycastPadding,
                localRect.h + 2 * _raycastPadding};
    }
    Color GetStateTint() const { return _stateTint; }
    void SetStateTint(Color tint) { _stateTint = tint; }

    // Issues the draw calls of this graphic.
    virtual void Draw(const UiDrawContext& context) = 0;

    ListSlot _uiSlot;  // among the UI elements of the canvases

protected:
    void JoinLists() override { UiElementList::Join(_uiSlot); }
    void LeaveLists() override { _uiSlot.Leave(); }

    bool _isRaycastTarget = true;
    float _raycastPadding = 0;
    Color _stateTint{1, 1, 1, 1};
};
