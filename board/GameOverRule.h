#pragma once
// The end of a game, on the player record: a swipe that moves nothing on a board with no move
// left first warns; once the warning has been dismissed, the next such swipe ends the game. A
// swipe that moves, or a board that still has a move, takes the warning back.
class PlayerStatistics;

class GameOverRule {
public:
    enum class Outcome {
        Settle,    // the swipe moved: the turn is settled
        Continue,  // nothing moved, but some move is left
        Warning,   // no move left: the warning is shown
        GameOver,  // no move left after the warning was dismissed
    };

    // The outcome of a swipe; clears the dismissed warning on all but Warning.
    static Outcome OnSwipe(PlayerStatistics& record, bool isMoved, bool isMovable);
    // The warning was closed: the next swipe without a move ends the game.
    static void OnWarningDismissed(PlayerStatistics& record);
    // The board changed outside a swipe (the ad-paid sort, a developer key): the warning starts over.
    static void Reset(PlayerStatistics& record);
    static bool IsWarningDismissed(const PlayerStatistics& record);
};
