#include "engine/ui/UiReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/io/Resources.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiRender.h"

namespace {
constexpr Rect kView{0, 0, Canvas::kReferenceWidth, Canvas::kReferenceHeight};
// Pixels this close to the text colour (sum over R, G, B of 0..255) count as the glyphs.
constexpr int kTextColorDistance = 60;
constexpr long kTextLikePercent = 85;

Rect Intersect(const Rect& p, const Rect& q) {
    float x0 = std::max(p.x, q.x), y0 = std::max(p.y, q.y);
    float x1 = std::min(p.x + p.w, q.x + q.w), y1 = std::min(p.y + p.h, q.y + q.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

Rect Union(const Rect& p, const Rect& q) {
    if (p.w <= 0 || p.h <= 0) return q;
    float x0 = std::min(p.x, q.x), y0 = std::min(p.y, q.y);
    float x1 = std::max(p.x + p.w, q.x + q.w), y1 = std::max(p.y + p.h, q.y + q.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

bool IsEmpty(const Rect& r) { return r.w <= 0.5f || r.h <= 0.5f; }

// Screen pixels (y up) -> reference-canvas units.
Rect ScreenToCanvas(const Rect& r) {
    float scale = Canvas::GetScreenScale();
    if (!(scale > 0)) return {};
    return {(r.x - Canvas::GetScreenOffsetX()) / scale, r.y / scale, r.w / scale, r.h / scale};
}

// The element's visible bounds on the canvas: its rect, cut by its scroll view and the view.
Rect VisibleCanvasRect(const UiElementView& view) {
    Rect screen = view._toScreen.Bounds(view._localRect);
    if (view._hasClip) screen = Intersect(screen, view._clip);
    return Intersect(ScreenToCanvas(screen), kView);
}

bool HasInk(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return c != ' ' && c != '\n' && c != '\t'; });
}

// The file the font path resolves to decides (a path may name another face: "Fonts/Arial").
bool IsBoldFont(const std::string& font) {
    std::string file;
    int faceIndex = 0;
    if (!Resources::ResolveFont(font, file, faceIndex)) file = font;
    for (const char* word : {"Bold", "Black", "Heavy", "EB."})
        if (file.find(word) != std::string::npos) return true;
    return false;
}

// The nearest object at or above `from` (up to its root canvas) that takes presses, as the
// event system routes them.
GameObject* FindPressObject(GameObject* from) {
    for (GameObject* o = from; o; o = o->GetParent()) {
        for (const auto& c : o->GetComponents()) {
            if (c->_isDestroyed || !c->IsActiveAndEnabled()) continue;
            if (auto* h = dynamic_cast<UiPointerHandler*>(c.get()); h && h->IsPressHandler()) return o;
        }
        if (auto* canvas = o->GetComponent<Canvas>(); canvas && canvas->IsEnabled() && canvas->IsRootCanvas()) break;
    }
    return nullptr;
}

// The block the label's lines fill inside its rect (local units), placed by its alignment.
Rect TextBlock(Text& text, const Rect& rect) {
    float w = text.GetPreferredWidth();
    if (text.GetHorizontalOverflow() == Text::HorizontalOverflow::Wrap) w = std::min(w, rect.w);
    float h = text.GetPreferredHeight();
    int a = static_cast<int>(text.GetAlignment());
    int column = a % 3, row = a / 3;
    float x = column == 0 ? rect.x : column == 1 ? rect.x + (rect.w - w) / 2 : rect.x + rect.w - w;
    float y = row == 0 ? rect.y + rect.h - h : row == 1 ? rect.y + (rect.h - h) / 2 : rect.y;
    return {x, y, w, h};
}

float Linear(float channel) {
    return channel <= 0.04045f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f);
}

std::string Hex(Color c) {
    auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b));
    return buffer;
}

// Rounded for printing (as a double, so that the JSON shows the short form).
double Round(float v, int perUnit) { return std::round(static_cast<double>(v) * perUnit) / perUnit; }

nlohmann::ordered_json RectJson(const Rect& r) {
    return {Round(r.x, 10), Round(r.y, 10), Round(r.w, 10), Round(r.h, 10)};
}
}  // namespace

float UiReport::RelativeLuminance(Color c) {
    return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b);
}

float UiReport::ContrastRatio(Color p, Color q) {
    float lp = RelativeLuminance(p), lq = RelativeLuminance(q);
    return (std::max(lp, lq) + 0.05f) / (std::min(lp, lq) + 0.05f);
}

float UiReport::RequiredContrast(float points, bool isBold) {
    return points >= (isBold ? 14.0f : 18.0f) - 1e-3f ? 3.0f : 4.5f;
}

bool UiReport::DominantColorAround(const uint8_t* rgba, int width, int height, int pitch, const Rect& inner, float ring,
                                   Color text, Color& out, const Color* outline) {
    if (!rgba || width <= 0 || height <= 0) return false;
    const int x0 = std::max(0, static_cast<int>(std::floor(inner.x - ring)));
    const int y0 = std::max(0, static_cast<int>(std::floor(inner.y - ring)));
    const int x1 = std::min(width, static_cast<int>(std::ceil(inner.x + inner.w + ring)));
    const int y1 = std::min(height, static_cast<int>(std::ceil(inner.y + inner.h + ring)));
    struct Bucket {
        int count = 0;
        long r = 0, g = 0, b = 0;
    };
    std::map<int, Bucket> buckets;
    auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    const int textR = byte(text.r), textG = byte(text.g), textB = byte(text.b);
    const int lineR = outline ? byte(outline->r) : textR, lineG = outline ? byte(outline->g) : textG,
              lineB = outline ? byte(outline->b) : textB;
    long sampled = 0, textLike = 0;
    for (int y = y0; y < y1; ++y) {
        const uint8_t* row = rgba + static_cast<size_t>(y) * static_cast<size_t>(pitch);
        for (int x = x0; x < x1; ++x) {
            const uint8_t* p = row + x * 4;
            ++sampled;
            const int distance = std::abs(p[0] - textR) + std::abs(p[1] - textG) + std::abs(p[2] - textB);
            const int lineDistance = std::abs(p[0] - lineR) + std::abs(p[1] - lineG) + std::abs(p[2] - lineB);
            if (distance < kTextColorDistance || lineDistance < kTextColorDistance) {
                ++textLike;
                continue;
            }
            Bucket& bucket = buckets[(p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3)];
            ++bucket.count;
            bucket.r += p[0];
            bucket.g += p[1];
            bucket.b += p[2];
        }
    }
    if (sampled == 0) return false;
    // Nearly everything has the text's own colour: the text stands on its own colour.
    if (textLike * 100 >= sampled * kTextLikePercent) {
        out = {text.r, text.g, text.b, 1};
        return true;
    }
    const Bucket* best = nullptr;
    for (auto& [key, bucket] : buckets)
        if (!best || bucket.count > best->count) best = &bucket;
    if (!best) return false;
    const float n = static_cast<float>(best->count) * 255.0f;
    out = {static_cast<float>(best->r) / n, static_cast<float>(best->g) / n, static_cast<float>(best->b) / n, 1};
    return true;
}

UiReport::Report UiReport::Measure() {
    Report report;
    report._safeTop = Canvas::GetSafeAreaTop();
    report._safeBottom = Canvas::GetSafeAreaBottom();
    Renderer::FramePixels frame;
    const bool hasFrame = Renderer::Get()->GetCapturedFrame(frame);
    const float screenScale = Canvas::GetScreenScale();
    const float outputHeight = Renderer::Get()->GetOutputSize().y;
    std::map<const GameObject*, size_t> targetIndex;  // button object -> its entry
    std::vector<const GameObject*> targetObjects;
    std::map<const GameObject*, bool> isButtonSeen;  // any of its graphics drawn
    // Drawing order of every element's object (canvas, then place in its tree), so that a label
    // under a later panel counts as covered.
    std::map<const GameObject*, std::pair<size_t, size_t>> drawnAt;
    std::vector<std::pair<size_t, size_t>> labelAt;
    std::vector<Vec2> labelCentre;  // screen pixels
    const std::vector<Canvas*> order = Canvas::GetDrawOrder();
    for (size_t canvasIndex = 0; canvasIndex < order.size(); ++canvasIndex) {
        Canvas* canvas = order[canvasIndex];
        if (canvas->GetRenderMode() != Canvas::RenderMode::ScreenSpace) continue;
        size_t elementIndex = 0;
        UiRender::VisitElements(*canvas, [&](const UiElementView& view) {
            Component* element = view._element;
            const std::pair<size_t, size_t> at{canvasIndex, elementIndex++};
            drawnAt[element->GetGameObject()] = at;
            if (!(element->GetKinds() & kKindUiGraphic)) return;
            auto* graphic = static_cast<UiGraphic*>(element);
            const Rect visible = VisibleCanvasRect(view);
            if (IsEmpty(visible)) return;
            // A button cut by its scroll view's edge keeps its whole size: scrolling shows it.
            const Rect whole = ScreenToCanvas(view._toScreen.Bounds(graphic->GetRaycastRect(view._localRect)));
            GameObject* object = element->GetGameObject();
            if (graphic->IsRaycastTarget() && !view._isBlocked) {
                if (GameObject* pressObject = FindPressObject(object)) {
                    auto* button = pressObject->GetComponent<Button>();
                    if (button && button->IsActiveAndEnabled() && button->IsInteractable()) {
                        auto [it, isNew] = targetIndex.try_emplace(pressObject, report._targetList.size());
                        if (isNew) {
                            report._targetList.push_back({pressObject->GetPath(), {}, 0, 0});
                            targetObjects.push_back(pressObject);
                        }
                        Target& target = report._targetList[it->second];
                        target._rect = Union(target._rect, whole);
                        if (!view._isHidden) isButtonSeen[pressObject] = true;
                    }
                }
            }
            auto* text = dynamic_cast<Text*>(graphic);
            if (!text || view._isHidden || !HasInk(text->GetText())) return;
            const Color tint = graphic->GetStateTint();
            Color color = text->GetColor();
            color = {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a * view._alpha};
            if (color.a < 0.02f) return;
            Label label;
            label._path = object->GetPath();
            label._text = text->GetText();
            label._fontSize = text->GetFontSize();
            const float localScale =
                std::sqrt(std::fabs(view._toScreen.a * view._toScreen.d - view._toScreen.b * view._toScreen.c));
            label._canvasSize = screenScale > 0 ? text->GetAppliedFontSize() * localScale / screenScale : 0;
            label._points = label._canvasSize / kUnitsPerPoint;
            label._font = text->GetFont();
            label._isBold = IsBoldFont(label._font);
            label._color = color;
            label._rect = visible;
            Rect block = view._toScreen.Bounds(TextBlock(*text, view._localRect));
            if (view._hasClip) block = Intersect(block, view._clip);
            label._textRect = ScreenToCanvas(block);
            label._requiredContrast = RequiredContrast(label._points, label._isBold);
            if (text->HasOutline()) {
                const Color o = text->GetOutlineColor();
                label._hasOutline = true;
                label._outline = {o.r * tint.r, o.g * tint.g, o.b * tint.b, o.a * color.a};
            }
            if (hasFrame && !IsEmpty(block)) {
                // The frame holds the view only (no bars), top-left origin.
                const Rect inFrame{block.x - Canvas::GetScreenOffsetX(), outputHeight - (block.y + block.h), block.w,
                                   block.h};
                const float ring = std::max(2.0f, label._canvasSize * 0.1f) * screenScale;
                Color behind;
                if (DominantColorAround(frame._pixels, frame._width, frame._height, frame._pitch, inFrame, ring, color,
                                        behind, label._hasOutline ? &label._outline : nullptr)) {
                    label._hasBackground = true;
                    label._background = behind;
                    const float a = std::clamp(color.a, 0.0f, 1.0f);
                    // An outlined text stands against its outline, the outline against the background.
                    Color around = behind;
                    if (label._hasOutline) {
                        const Color& o = label._outline;
                        around = Color::Lerp(behind, {o.r, o.g, o.b, 1}, std::clamp(o.a, 0.0f, 1.0f));
                        label._outlineContrast = ContrastRatio(around, behind);
                    }
                    const Color drawn = Color::Lerp(around, {color.r, color.g, color.b, 1}, a);
                    label._contrast = ContrastRatio(drawn, around);
                }
            }
            report._labelList.push_back(std::move(label));
            labelAt.push_back(at);
            labelCentre.push_back(block.Center());
        });
    }
    // A label whose centre takes the pointer on something drawn after it (not its own button) is
    // covered by a panel: it is not what the player sees there.
    std::vector<Label> uncovered;
    for (size_t i = 0; i < report._labelList.size(); ++i) {
        const GameObject* hit = UiRender::RaycastAll(labelCentre[i]);
        const GameObject* own = GameObject::FindGlobal(report._labelList[i]._path);
        bool isCovered = false;
        if (hit && own) {
            bool isAncestor = false;
            for (const GameObject* o = own; o && !isAncestor; o = o->GetParent()) isAncestor = o == hit;
            auto it = drawnAt.find(hit);
            isCovered = !isAncestor && it != drawnAt.end() && it->second > labelAt[i];
        }
        if (!isCovered) uncovered.push_back(std::move(report._labelList[i]));
    }
    report._labelList = std::move(uncovered);
    std::vector<Target> seen;
    for (size_t i = 0; i < report._targetList.size(); ++i) {
        Target& target = report._targetList[i];
        if (!isButtonSeen[targetObjects[i]]) continue;
        target._widthPoints = target._rect.w / kUnitsPerPoint;
        target._heightPoints = target._rect.h / kUnitsPerPoint;
        seen.push_back(std::move(target));
    }
    report._targetList = std::move(seen);
    return report;
}

std::vector<std::string> UiReport::ToJsonLines(const Report& report) {
    std::vector<std::string> lines;
    auto dump = [](const nlohmann::ordered_json& j) {
        // Texts may hold any bytes: those that are not UTF-8 print replaced.
        return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    };
    nlohmann::ordered_json head;
    head["kind"] = "canvas";
    head["size"] = {Canvas::kReferenceWidth, Canvas::kReferenceHeight};
    head["unitsPerPoint"] = kUnitsPerPoint;
    head["safeArea"] = {Round(report._safeTop / kUnitsPerPoint, 10), Round(report._safeBottom / kUnitsPerPoint, 10)};
    lines.push_back(dump(head));
    for (const Label& l : report._labelList) {
        nlohmann::ordered_json j;
        j["kind"] = "label";
        j["path"] = l._path;
        j["text"] = l._text;
        j["fontSize"] = l._fontSize;
        j["canvasSize"] = Round(l._canvasSize, 10);
        j["pt"] = Round(l._points, 10);
        j["font"] = l._font;
        j["bold"] = l._isBold;
        j["color"] = Hex(l._color);
        j["alpha"] = Round(l._color.a, 100);
        j["rect"] = RectJson(l._rect);
        j["textRect"] = RectJson(l._textRect);
        if (l._hasBackground) {
            j["background"] = Hex(l._background);
            j["contrast"] = Round(l._contrast, 100);
        }
        if (l._hasOutline) {
            j["outline"] = Hex(l._outline);
            if (l._hasBackground) j["outlineContrast"] = Round(l._outlineContrast, 100);
        }
        j["required"] = l._requiredContrast;
        lines.push_back(dump(j));
    }
    for (const Target& t : report._targetList) {
        nlohmann::ordered_json j;
        j["kind"] = "button";
        j["path"] = t._path;
        j["rect"] = RectJson(t._rect);
        j["pt"] = {Round(t._widthPoints, 10), Round(t._heightPoints, 10)};
        lines.push_back(dump(j));
    }
    return lines;
}
