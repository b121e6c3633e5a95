#pragma once
// The sequences a board rebuild starts, each half a second after the board is laid out: the
// first-play tutorial, or a new game's first step as PlayingTutorialSchedule says (the lottery
// tutorial and, once the player is back on the play tab, the free boost or the start ad offer;
// the free boost; the start ad offer), and the start ad offer alone. They tell the screens
// through PlayBoardListener.
#include "engine/core/Sequence.h"

class BoardStartSequence {
public:
    static constexpr float kDelay = 0.5f;  // seconds from the rebuild

    static Sequence FirstPlayTutorial();
    // A new game's first step (PlayingTutorialSchedule::GetNewGameStep picks one).
    static Sequence GatchaTutorial();
    static Sequence BoostTutorial();
    static Sequence StartAdOffer();
};
