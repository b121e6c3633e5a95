#pragma once
#include "board/TabState.h"

// What the screens and the board's parts (the board, the park) may ask of the play scene.
// PlaySceneManager offers it while it lives; a caller reaches it through GetCurrent() (null
// without a play scene) and never includes the scene's controller.
class PlaySceneCommands {
public:
    static PlaySceneCommands* GetCurrent() { return _current; }

    // The result screen's restart: the result celebration ends, the per-game state is reset and
    // the board is rebuilt as a new game.
    virtual void RestartGame() = 0;
    // The play screen changed tabs: the park slides sideways with it.
    virtual void SlideParkForTab(TabState tabState) = 0;
    // Swipes and taps on the board are taken (true) or ignored (false).
    virtual void SetOnOffInput(bool enabled) = 0;
    // The park's gift was opened: the next Santa visit waits its cool time from now.
    virtual void StartSantaCoolTime() = 0;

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
