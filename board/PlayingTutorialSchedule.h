#pragma once
// When each tutorial of play is due, from the player record: the first-play tutorial until it
// is cleared; at a new game the lottery tutorial, then the free boost, then (once the boost has
// been done) the start ad offer; the magic wand the first time the gauge is full.
class PlayerStatistics;

class PlayingTutorialSchedule {
public:
    static constexpr int kStartAdMinFoundTier = 5;  // the start ad offer needs a found tier above 4

    enum class NewGameStep { GatchaTutorial, BoostTutorial, StartAdOffer };

    // Not cleared yet, and the scene has the tutorial's screen (without it the game starts as
    // if it had been cleared).
    static bool IsFirstPlayTutorialDue(const PlayerStatistics& record, bool hasTutorialScreen);
    static bool IsFirstPlayTutorialPending(const PlayerStatistics& record);  // not cleared yet
    // What a new game opens first.
    static NewGameStep GetNewGameStep(const PlayerStatistics& record);
    // What follows the lottery tutorial, by whether the boost had been done when it opened.
    static NewGameStep GetStepAfterGatchaTutorial(bool wasBoostTutorialDone);
    // The start ad offer opens only for a player who has found a tier above 4.
    static bool IsStartAdOfferDue(const PlayerStatistics& record);
    // The gauge drawn full for the first time.
    static bool IsMagicWandTutorialDue(const PlayerStatistics& record, float skillPoint);
};
