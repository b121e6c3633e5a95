#include "app/PlatformPump.h"

#include "engine/core/Time.h"
#include "platform/PlatformServices.h"

PlatformPump& PlatformPump::GetSharedInstance() {
    static PlatformPump pump;
    return pump;
}

void PlatformPump::OnPreUpdate() { PlatformServices::Update(Time::GetDeltaTime()); }
