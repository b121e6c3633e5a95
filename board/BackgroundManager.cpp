/*
 * Publishes the instance between Awake and OnDestroy; a Santa visit is counted and logged.
 */
#include "board/BackgroundManager.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/util/Log.h"

QUILLBY_REGISTER_COMPONENT(BackgroundManager)

void BackgroundManager::Awake() { _sharedInstance = this; }

void BackgroundManager::OnDestroy() {
    // A newer instance may hold the slot by now.
    if (_sharedInstance == this) _sharedInstance = nullptr;
}

void BackgroundManager::PlaySantaAction() {
    ++_santaActionCount;
    Log::Info("BACKGROUND: Santa crossing");
}
