#pragma once
// The UI elements each root canvas draws and hit-tests, in tree order. UI graphics and pointer
// areas join while enabled on an active object and leave when disabled, deactivated or destroyed
// (their ListSlot leaves by itself, so an Instantiate copy starts outside). A canvas's lists are
// rebuilt by one walk of its tree only when an element joined or left, a canvas was enabled or
// disabled, or the tree changed (parents, sibling order, roots); steady frames only read them.
#include <cstdint>
#include <vector>

#include "engine/core/ListSlot.h"

class Canvas;
class Component;

class UiElementList {
public:
    // An element enabled on an active object (its slot leaves by itself).
    static void Join(ListSlot& slot);
    // Canvas enabled or disabled: which canvas is the root of a tree may have changed.
    static void MarkChanged() { ++_changeCount; }
    // Brings a root canvas's lists up to date.
    static void Refresh(Canvas& canvas);

private:
    static void Leave(void* list, size_t index);
    static void Rebuild(Canvas& canvas);

    static inline uint64_t _changeCount = 0;
    static inline uint64_t _seenChangeCount = ~0ull;
    static inline uint64_t _seenHierarchyVersion = 0;
    static inline uint64_t _stamp = 0;
};
