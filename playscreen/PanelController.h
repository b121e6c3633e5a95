#pragma once
// Base of every modal window. A shown panel is active at local position (0, 0, 0); a hidden one
// is inactive and parked 5000 units above its place. Panel objects start active in the scene, so
// that their controllers wake and register, and hide themselves before their first frame.
#include "engine/core/Component.h"

class PanelController : public Component {
public:
    static constexpr float kParkedY = 5000;

    bool IsPanelOn() const;

protected:
    PanelController() = default;

    void SetOnPanel();   // activates the panel at (0, 0, 0)
    void ClosePanel();   // deactivates it at (0, 5000, 0)
};
