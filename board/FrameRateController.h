#pragma once
// A frame counter: counts the frames of each second of game time and shows the count in the
// Text on its object.
#include "engine/core/Component.h"
#include "engine/core/InstanceState.h"

class Text;

class FrameRateController : public Component {
    QUILLBY_COMPONENT(FrameRateController)
public:
    FrameRateController() = default;
    FrameRateController(const FrameRateController& o) = default;

    void Awake() override;
    void Update() override;
    int GetLastCount() const { return _lastCount; }

private:
    InstanceState<Text*> _fpsText;
    InstanceState<float> _time;
    InstanceState<int> _frameCount;
    InstanceState<int> _lastCount;
};
