#pragma once
#include "board/TabState.h"

// What the screens may ask of the play scene. PlaySceneManager offers it while it lives; a
// screen reaches it through GetCurrent() (null without a play scene) and never includes the
// scene's controller.
class PlaySceneCommands {
public:
    static PlaySceneCommands* GetCurrent() { return _current; }

    // The result screen's restart: the result celebration ends, the per-game state is reset and
    // the board is rebuilt as a new game.
    virtual void RestartGame() = 0;
    // The play screen changed tabs: the park slides sideways with it.
    virtual void SlideParkForTab(TabState tabState) = 0;

protected:
    PlaySceneCommands() = default;
    PlaySceneCommands(const PlaySceneCommands&) = default;
    ~PlaySceneCommands() = default;
    void OfferCommands() { _current = this; }
    void WithdrawCommands() {
        if (_current == this) _current = nullptr;
    }

private:
    static inline PlaySceneCommands* _current = nullptr;
};
