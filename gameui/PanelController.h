#pragma once
// Base of every modal window. A panel is hidden (inactive, parked 5000 units above its place),
// shown (active at (0, 0, 0)) or closing (the "Popup_Disappear" clip plays; 0.25 s later it is
// hidden). Opening a closing panel cancels its pending deactivation, so it keeps showing.
//
// The panel object carries an AnimationPlayer with the clips "Popup_Appear" and
// "Popup_Disappear" and a CanvasGroup (the clips fade it; a closing panel lets the pointer
// through). Panel objects start active in the scene, so that their controllers wake and
// register, and hide themselves at once before their first frame unless code opened them first.
// A panel keeps its back-key handler on the stack at most once.
#include <functional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/InstanceState.h"

class AnimationPlayer;
class CanvasGroup;

class PanelController : public Component {
public:
    static constexpr float kParkedY = 5000;
    static constexpr float kCloseDelay = 0.25f;  // seconds from ClosePanel to the deactivation
    static constexpr const char* kAppearClip = "Popup_Appear";
    static constexpr const char* kDisappearClip = "Popup_Disappear";

    // Shown and not closing.
    bool IsPanelOn() const { return _isPanelOn; }
    // The disappear clip plays and the deactivation is pending.
    bool IsPanelClosing() const { return _closeHandle.Get().IsValid(); }

    void Awake() override;      // binds the animation player and the canvas group
    void Start() override;      // hides the panel unless it was opened already
    void OnDisable() override;  // its sequences end: no deactivation is pending any more

protected:
    PanelController() = default;
    PanelController(const PanelController& o) = default;

    void SetOnPanel();  // plays "Popup_Appear", activates the panel at (0, 0, 0)
    void ClosePanel();  // plays "Popup_Disappear"; 0.25 s later deactivates it at (0, 5000, 0)
    void HidePanel();   // deactivates and parks it at once

    // The back-key handler `operation` of this panel on top of the stack, replacing an earlier
    // entry of the same handler; and its removal. `operation` names the handler (a literal).
    void SetPanelBackButtonEvent(std::string_view operation, std::function<void()> handler);
    void RemovePanelBackButtonEvent(std::string_view operation);

private:
    Sequence DelayDeactive();

    InstanceState<AnimationPlayer*> _panelAnimation;
    InstanceState<CanvasGroup*> _panelGroup;
    InstanceState<SequenceHandle> _closeHandle;
    InstanceState<bool> _isPanelOn;
};
