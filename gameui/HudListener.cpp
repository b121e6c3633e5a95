#include "gameui/HudListener.h"

namespace {
HudListener* gListener = nullptr;
}  // namespace

HudListener& HudListener::GetSharedInstance() {
    static HudListener defaults;
    return gListener ? *gListener : defaults;
}

HudListener* HudListener::SetListener(HudListener* listener) {
    HudListener* previous = gListener;
    gListener = listener;
    return previous;
}
