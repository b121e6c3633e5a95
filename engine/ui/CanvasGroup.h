#pragma once
// Alpha and interaction switches for a UI subtree: alpha multiplies everything drawn below
// (default 1); interactable false makes the Buttons below not interactable (default true);
// blocksRaycasts false lets the pointer pass through the subtree (default true).
// As a Colorable it exposes only the alpha (colour (1, 1, 1, alpha)).
#include "engine/core/Colorable.h"
#include "engine/core/Component.h"

class CanvasGroup : public Component, public Colorable {
    QUILLBY_COMPONENT(CanvasGroup)
    QUILLBY_COMPONENT_KIND(CanvasGroup, kKindCanvasGroup)
public:
    CanvasGroup() { _kinds |= kKind; }

    void Load(const nlohmann::json& props, LoadContext& ctx) override;

    float GetAlpha() const { return _alpha; }
    void SetAlpha(float alpha);  // clamped to 0..1
    bool IsInteractable() const { return _isInteractable; }
    void SetInteractable(bool interactable) { _isInteractable = interactable; }
    bool GetBlocksRaycasts() const { return _isBlocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { _isBlocksRaycasts = blocks; }

    Color GetColor() const override { return {1, 1, 1, _alpha}; }
    void SetColor(Color color) override { SetAlpha(color.a); }

    // False when an enabled group at or above the object is not interactable.
    static bool IsInteractableAt(const GameObject* object);

private:
    float _alpha = 1;
    bool _isInteractable = true;
    bool _isBlocksRaycasts = true;
};
