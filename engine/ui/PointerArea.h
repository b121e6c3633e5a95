#pragma once
// A screen area that reports pointer events to listeners added at run time (not copied by
// Instantiate): down, drag (every move once a drag has started), up and click, each with the
// pointer's screen point in pixels (origin bottom left, y up). The area is its own rect and a
// raycast target, drawn in tree order like any graphic. With a drag listener it takes drags
// itself, without one drags go to the next drag handler above (a scroll view).
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/InstanceState.h"
#include "engine/ui/UiElementList.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/util/Math.h"

class PointerArea : public Component, public UiPointerHandler {
    QUILLBY_COMPONENT(PointerArea)
    QUILLBY_COMPONENT_KIND(PointerArea, kKindPointerArea)
public:
    using Listener = std::function<void(Vec2 screenPoint)>;

    PointerArea() { _kinds |= kKind; }

    void OnDisable() override;

    void AddPointerDownListener(Listener listener) { Add(_downList, std::move(listener)); }
    void AddDragListener(Listener listener) { Add(_dragList, std::move(listener)); }
    void AddPointerUpListener(Listener listener) { Add(_upList, std::move(listener)); }
    void AddClickListener(Listener listener) { Add(_clickList, std::move(listener)); }
    void RemoveAllListeners();

    bool IsPressed() const { return _isPressed; }

    bool IsPressHandler() const override { return !_downList->empty() || !_upList->empty() || !_clickList->empty(); }
    bool IsDragHandler() const override { return !_dragList->empty(); }
    void OnUiPointerDown(const UiPointerEvent& e) override;
    void OnUiPointerUp(const UiPointerEvent& e) override;
    void OnUiPointerClick(const UiPointerEvent& e) override;
    void OnUiDrag(const UiPointerEvent& e) override;

    ListSlot _uiSlot;  // among the UI elements of the canvases

protected:
    void JoinLists() override { UiElementList::Join(_uiSlot); }
    void LeaveLists() override { _uiSlot.Leave(); }

private:
    static void Add(std::vector<Listener>& list, Listener listener) {
        if (listener) list.push_back(std::move(listener));
    }
    static void Call(const std::vector<Listener>& list, Vec2 point);

    InstanceState<std::vector<Listener>> _downList;
    InstanceState<std::vector<Listener>> _dragList;
    InstanceState<std::vector<Listener>> _upList;
    InstanceState<std::vector<Listener>> _clickList;
    InstanceState<bool> _isPressed;
};
