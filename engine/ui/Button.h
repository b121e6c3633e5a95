#pragma once
// A clickable UI element. onClick listeners are added at run time (AddListener) and are not
// copied by Instantiate. Not interactable (own flag or a CanvasGroup above), it ignores the
// pointer (still swallowing it) and its target graphic is tinted with disabledColor; while
// pressed it is tinted with pressedColor. The target graphic is the Image/Text on the same object
// unless "targetGraphic" names a child path.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/InstanceState.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/util/Math.h"

class UiGraphic;

class Button : public Component, public UiPointerHandler {
    QUILLBY_COMPONENT(Button)
public:
    Button() = default;

    void Load(const nlohmann::json& props, LoadContext& ctx) override;
    void RemapReferences(const CloneMap& map) override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void AddListener(std::function<void()> listener);
    // Adds listener to button; a missing button (already reported where it was looked up) is
    // logged again naming what its click was for, so a dead button never goes unnoticed. False
    // when nothing was bound.
    static bool Bind(Button* button, std::string_view name, std::function<void()> listener);
    void RemoveAllListeners();
    size_t GetListenerCount() const { return _listenerList->size(); }

    bool IsInteractable() const;  // own flag and every CanvasGroup above
    void SetInteractable(bool interactable);
    bool IsPressed() const { return _isPressed; }
    // Clicks as the player would: calls the listeners when active and interactable; false if not.
    bool Click();
    bool ScriptClick() override { return Click(); }
    void Describe(nlohmann::ordered_json& out) const override { out["interactable"] = _isInteractable; }

    UiGraphic* GetTargetGraphic() const;
    void SetTargetGraphic(UiGraphic* graphic) { _targetGraphic = graphic; }
    Color GetNormalColor() const { return _normalColor; }
    Color GetPressedColor() const { return _pressedColor; }
    Color GetDisabledColor() const { return _disabledColor; }
    // The tint the target graphic has now.
    Color GetCurrentTint() const;

    bool IsPressHandler() const override { return true; }
    void OnUiPointerDown(const UiPointerEvent& e) override;
    void OnUiPointerUp(const UiPointerEvent& e) override;
    void OnUiPointerClick(const UiPointerEvent& e) override;

private:
    void RefreshTint();

    InstanceState<std::vector<std::function<void()>>> _listenerList;
    mutable UiGraphic* _targetGraphic = nullptr;  // resolved on first use
    std::string _targetGraphicPath;
    bool _isInteractable = true;
    InstanceState<bool> _isPressed;
    bool _isColorTint = true;
    Color _normalColor{1, 1, 1, 1};
    Color _pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color _disabledColor{0.55f, 0.55f, 0.55f, 1};
};
