#pragma once
// Lays out an icon and a label side by side, centred as a pair in this object's rect less its
// padding, so that neither covers the other: the label's rect gets the width the rect leaves
// beside the icon, and the pair is centred on the width its text is drawn at (best fit included).
// Props: "icon" and "label", paths of the two below this object; "spacing" between them;
// "padding" [left, right] insets of the rect (room kept for something else on the row);
// "iconSide" "Left" (default) or "Right"; "limits", paths of siblings on the same row (a badge,
// a second icon) whose active ones end the room where they begin, less the spacing (a Text by
// where its glyphs are drawn, anything else by its rect). An inactive icon takes no room: the
// label is centred alone. Both keep their vertical placement. Laid out when enabled and every frame after (no
// allocation: the text's layout is cached), and on Refresh.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/InstanceState.h"
#include "engine/util/Math.h"

class GameObject;
class Text;

class IconLabelLayout : public Component {
    QUILLBY_COMPONENT(IconLabelLayout)
public:
    enum class Side { Left, Right };

    void Load(const nlohmann::json& props, LoadContext& ctx) override;
    void OnEnable() override { Refresh(); }
    void Update() override { Refresh(); }

    // Places the icon and the label now (a screen that just changed the text need not wait a frame).
    void Refresh();

    float GetSpacing() const { return _spacing; }
    void SetSpacing(float spacing) { _spacing = spacing; }

private:
    bool Resolve();
    // The room the pair may take, in this object's local space, after the active limits.
    void GetRoom(const Rect& rect, float& left, float& right) const;

    std::string _iconPath, _labelPath;
    std::vector<std::string> _limitPathList;
    float _spacing = 12;
    float _paddingLeft = 0, _paddingRight = 0;
    Side _iconSide = Side::Left;

    struct Parts {
        bool _isResolved = false;
        GameObject* _icon = nullptr;
        Text* _label = nullptr;
        std::vector<GameObject*> _limitList;
    };
    InstanceState<Parts> _parts;  // found below the object on first use
};
