#pragma once
// Point queries against the 2D colliders of active objects in the active and the kept scene.
#include <vector>

#include "engine/util/Math.h"

class GameObject;

class Physics2D {
public:
    // The objects whose enabled colliders contain the world point, each once, in drawing order
    // with the front-most first (the order RenderSystem draws in, reversed).
    static std::vector<GameObject*> OverlapPointAll(Vec2 world);
    static void OverlapPointAll(Vec2 world, std::vector<GameObject*>& out);  // clears out first
    // The front-most object under the point, or null.
    static GameObject* OverlapPoint(Vec2 world);
};
