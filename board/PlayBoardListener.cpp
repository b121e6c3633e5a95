#include "board/PlayBoardListener.h"

namespace {
PlayBoardListener* gListener = nullptr;
}  // namespace

PlayBoardListener& PlayBoardListener::GetSharedInstance() {
    static PlayBoardListener defaults;
    return gListener ? *gListener : defaults;
}

// Null restores the default; the replaced listener is returned, not deleted.
PlayBoardListener* PlayBoardListener::SetListener(PlayBoardListener* listener) {
    PlayBoardListener* previous = gListener;
    gListener = listener;
    return previous;
}
