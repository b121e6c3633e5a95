#include "board/FrameRateController.h"

#include <cstdio>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

QUILLBY_REGISTER_COMPONENT(FrameRateController)

void FrameRateController::Awake() { _fpsText = GetGameObject()->RequireComponent<Text>(); }

void FrameRateController::Update() {
    if (_time < 1.0f) {
        _time = _time + Time::GetDeltaTime();
        _frameCount = _frameCount + 1;
        return;
    }
    _lastCount = _frameCount.Get();
    // Formatted without allocating: the text is set once a second.
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%d", _lastCount.Get());
    if (_fpsText.Get()) _fpsText.Get()->SetText(buffer);
    _time = 0;
    _frameCount = 0;
}
