#include "playscreen/HudSideSlide.h"

#include "engine/core/GameObject.h"
#include "engine/core/Tween.h"

void HudSideSlide::Slide(GameObject* object, float x, bool isIn) {
    if (!object) return;
    if (isIn) object->SetActive(true);
    Tween::KillAll(object);
    const Vec3 position = object->GetLocalPosition();
    Tween::MoveLocal(object, {x, position.y, position.z}, kSlideSeconds, "easeOutQuad").OnComplete([object, isIn] {
        if (!isIn) object->SetActive(false);
    });
}
