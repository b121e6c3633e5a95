#pragma once
// Lets the outside services deliver their answers and events on the main thread, once per
// frame before components update.
#include "engine/core/EngineSystem.h"

class PlatformPump : public EngineSystem {
public:
    static PlatformPump& GetSharedInstance();
    void OnPreUpdate() override;
};
