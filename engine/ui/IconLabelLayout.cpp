#include "engine/ui/IconLabelLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/LoadContext.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"

QUILLBY_REGISTER_COMPONENT(IconLabelLayout)

void IconLabelLayout::Load(const nlohmann::json& props, LoadContext& ctx) {
    ctx.Read(props, "icon", _iconPath);
    ctx.Read(props, "label", _labelPath);
    ctx.Read(props, "spacing", _spacing);
    if (auto it = props.find("padding");
        it != props.end() && it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number()) {
        _paddingLeft = (*it)[0].get<float>();
        _paddingRight = (*it)[1].get<float>();
    } else if (it != props.end()) {
        ctx.Error("\"padding\" is not [left, right]");
    }
    ctx.ReadEnum(props, "iconSide", _iconSide, {"Left", "Right"});
    _limitPathList.clear();
    if (auto it = props.find("limits"); it != props.end()) {
        if (!it->is_array()) ctx.Error("\"limits\" is not a list of paths");
        else
            for (const auto& path : *it)
                if (path.is_string()) _limitPathList.push_back(path.get<std::string>());
                else ctx.Error("\"limits\" holds a value that is not a path");
    }
    _parts = Parts{};  // found again by the new paths
}

bool IconLabelLayout::Resolve() {
    Parts& parts = _parts.Get();
    if (_iconPath.empty() && _labelPath.empty()) return false;  // not set up yet (added in code)
    if (parts._isResolved) return parts._icon && parts._label;
    parts._isResolved = true;
    parts._icon = _gameObject->Find(_iconPath);
    GameObject* label = _gameObject->Find(_labelPath);
    parts._label = label ? label->GetComponent<Text>() : nullptr;
    bool isComplete = parts._icon && parts._icon->GetComponent<RectTransform>() && parts._label &&
                      label->GetComponent<RectTransform>() && _gameObject->GetComponent<RectTransform>();
    parts._limitList.clear();
    for (const std::string& path : _limitPathList) {
        GameObject* limit = _gameObject->Find(path);
        if (!limit || !limit->GetComponent<RectTransform>()) {
            Log::Error("UI: IconLabelLayout on \"" + _gameObject->GetPath() + "\": no limit \"" + path +
                       "\" with a rect below it");
            isComplete = false;
        }
        parts._limitList.push_back(limit);
    }
    if (!isComplete)
        Log::Error("UI: IconLabelLayout on \"" + _gameObject->GetPath() + "\" needs rects, an icon \"" + _iconPath +
                   "\" and a Text \"" + _labelPath + "\" below it; nothing is laid out");
    return isComplete;
}

namespace {
// Where a label's glyphs are drawn across its rect (its widest line placed by the alignment's
// column), canvas units.
void GetTextExtent(Text& text, const Rect& canvasRect, float& left, float& right) {
    Canvas* canvas = Canvas::FindRootCanvas(text.GetGameObject());
    const float pixelScale = canvas ? canvas->GetPixelScale() : Canvas::GetScreenScale();
    float width = 0;
    for (const Text::Line& line : text.GetLines()) width = std::max(width, line._width);
    width = std::min(canvasRect.w, pixelScale > 0 ? width / pixelScale : width);
    const int column = static_cast<int>(text.GetAlignment()) % 3;
    left = column == 0   ? canvasRect.x
           : column == 1 ? canvasRect.x + (canvasRect.w - width) * 0.5f
                         : canvasRect.x + canvasRect.w - width;
    right = left + width;
}
}  // namespace

void IconLabelLayout::GetRoom(const Rect& rect, float& left, float& right) const {
    left = rect.x + _paddingLeft;
    right = rect.x + rect.w - _paddingRight;
    if (_parts->_limitList.empty()) return;
    // Limits are siblings on the row: their canvas rects map to this object's local space.
    const Rect own = _gameObject->GetComponent<RectTransform>()->GetCanvasRect();
    const float toLocal = own.w > 0 ? rect.w / own.w : 1;
    const float centre = rect.x + rect.w * 0.5f;
    for (GameObject* limit : _parts->_limitList) {
        if (!limit->IsActiveSelf()) continue;
        const Rect canvasRect = limit->GetComponent<RectTransform>()->GetCanvasRect();
        float from = canvasRect.x, to = canvasRect.x + canvasRect.w;
        if (Text* text = limit->GetComponent<Text>()) GetTextExtent(*text, canvasRect, from, to);
        const float localFrom = rect.x + (from - own.x) * toLocal, localTo = rect.x + (to - own.x) * toLocal;
        if (localFrom >= centre) right = std::min(right, localFrom - _spacing);
        else left = std::max(left, localTo + _spacing);
    }
}

void IconLabelLayout::Refresh() {
    if (!_gameObject || !Resolve()) return;
    GameObject* icon = _parts->_icon;
    Text* label = _parts->_label;
    auto* iconRect = icon->GetComponent<RectTransform>();
    auto* labelRect = label->GetGameObject()->GetComponent<RectTransform>();
    const Rect rect = _gameObject->GetComponent<RectTransform>()->GetRect();

    float left = 0, right = 0;
    GetRoom(rect, left, right);
    const float areaWidth = std::max(0.0f, right - left);
    const bool hasIcon = icon->IsActiveSelf();
    const float iconWidth = hasIcon ? iconRect->GetRect().w * std::fabs(icon->GetLocalScale().x) : 0;
    const float gap = hasIcon ? _spacing : 0;
    const float room = std::max(0.0f, areaWidth - iconWidth - gap);

    // Both are placed from the parent's horizontal centre.
    const float centre = rect.x + rect.w * 0.5f;
    auto centreOnParent = [](RectTransform* r) {
        r->SetAnchorMin({0.5f, r->GetAnchorMin().y});
        r->SetAnchorMax({0.5f, r->GetAnchorMax().y});
        r->SetPivot({0.5f, r->GetPivot().y});
    };
    centreOnParent(labelRect);
    labelRect->SetSizeDelta({room, labelRect->GetSizeDelta().y});

    // The width the text is drawn at in that room (lines are in output pixels).
    Canvas* canvas = Canvas::FindRootCanvas(label->GetGameObject());
    const float pixelScale = canvas ? canvas->GetPixelScale() : Canvas::GetScreenScale();
    float textWidth = 0;
    for (const Text::Line& line : label->GetLines()) textWidth = std::max(textWidth, line._width);
    textWidth = std::min(room, pixelScale > 0 ? textWidth / pixelScale : textWidth);

    const float pairLeft = left + (areaWidth - (iconWidth + gap + textWidth)) * 0.5f;
    const float textLeft = _iconSide == Side::Left ? pairLeft + iconWidth + gap : pairLeft;
    const float iconCentre =
        _iconSide == Side::Left ? pairLeft + iconWidth * 0.5f : pairLeft + textWidth + gap + iconWidth * 0.5f;

    // The text sits in its rect by its alignment's column: the rect goes where that puts the text.
    const int column = static_cast<int>(label->GetAlignment()) % 3;
    const float labelCentre = column == 0   ? textLeft + room * 0.5f
                              : column == 1 ? textLeft + textWidth * 0.5f
                                            : textLeft + textWidth - room * 0.5f;
    labelRect->SetAnchoredPosition({labelCentre - centre, labelRect->GetAnchoredPosition().y});
    if (hasIcon) {
        centreOnParent(iconRect);
        iconRect->SetAnchoredPosition({iconCentre - centre, iconRect->GetAnchoredPosition().y});
    }
}
