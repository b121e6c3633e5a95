#pragma once
// The slide of a HUD offer that comes in from the side of the screen (the sort offer, the
// special gift): 0.5 s ease-out to its x; shown before it comes in and hidden once it is out, so
// no other tab's view shows it at the side. A slide under way gives way to the new one.
class GameObject;

class HudSideSlide {
public:
    static constexpr float kSlideSeconds = 0.5f;

    static void Slide(GameObject* object, float x, bool isIn);
};
