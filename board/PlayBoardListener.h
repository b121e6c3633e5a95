#pragma once
// What the board side (PlayBoardController, PlaySceneManager, the visitors) tells the screens
// around it: a turn settled, a counter changed, the game is over, a panel or screen is needed.
// The board never includes a screen; the play screen fills in a listener and registers it
// (PlayScreenBoardListener). Every operation has a default for a board without screens: events
// are dropped, questions get the answer that lets the board go on alone.
#include <cstdint>
#include <functional>

#include "board/ItemType.h"

class PlayBoardListener {
public:
    virtual ~PlayBoardListener() = default;

    // The registered listener, or one that takes the defaults when none is registered.
    static PlayBoardListener& GetSharedInstance();
    // Registers a listener (null: none) and returns the one it replaces.
    static PlayBoardListener* SetListener(PlayBoardListener* listener);

    // --- Turns and counters
    virtual void OnTurnSettled() {}  // a move that changed the board was settled
    virtual void OnPopulationChanged(int32_t /*population*/) {}
    virtual void OnBestPopulationChanged(int32_t /*bestPopulation*/) {}
    virtual void OnCoinChanged(int32_t /*coin*/) {}
    // The record's energy was credited or paid and is now skillPoint.
    virtual void OnSkillPointChanged(float /*skillPoint*/) {}
    // Energy to credit (negative: to pay) through the screens, which change the record and show
    // it. False: no screen takes it, and the caller changes the record itself.
    virtual bool AddSkillPoint(float /*skillPoint*/) { return false; }
    // The gauge is to be drawn at skillPoint (a board rebuilt, a game started).
    virtual void ShowSkillGauge(float /*skillPoint*/) {}
    // One gauge cell to land in `delay` seconds with its flying icon. False: no screen takes
    // it, and the caller credits the record at once.
    virtual bool DelaySkillPointUp(float /*delay*/) { return false; }
    virtual void OnNewRideFound() {}      // a tier reached for the first time: the new-ride notice
    virtual void RefreshItemButtons() {}  // all four item buttons from their availability
    virtual void OnItemApplied() {}       // MagicStick or Hammer applied by its tap: the item info hides

    // --- The play screen and the end of a game
    virtual void ShowPlayScreen() {}
    virtual void ClosePlayScreen() {}      // the play screen's panels close (game over, developer result)
    virtual void ShowFeverMode() {}        // a game resumed in fever
    virtual void OnFreeGatchaGranted() {}  // the daily free draw is due: the lottery tab says so
    virtual void HideSortOffer() {}
    virtual void OpenNoMoveWarning() {}
    virtual void OpenResult(int32_t /*population*/) {}

    // --- Panels opened after a board rebuild
    virtual bool HasFirstPlayTutorial() const { return false; }  // false: the game starts without it
    virtual bool IsFirstPlayTutorialOnScreen() const { return false; }
    virtual void OpenFirstPlayTutorial() {}
    // The lottery tab with the in-play tutorial FreeGatchaTutorial; the board waits until the
    // play tab is shown again.
    virtual void OpenGatchaTutorial() {}
    virtual bool IsPlayTabShown() const { return true; }
    virtual void OpenBoostTutorial() {}  // the in-play tutorial FreeBoostTutorial
    virtual void OpenStartAdOffer() {}

    // --- Back key: the play scene's root handler (the quit confirmation), set when the scene
    // starts on an emptied handler stack and removed when it ends; owner tells scenes apart.
    virtual void SetQuitBackButtonEvent(const void* /*owner*/, std::function<void()> /*quitBackButtonEvent*/) {}
    virtual void RemoveQuitBackButtonEvent(const void* /*owner*/) {}
    // The two-button quit confirmation; onYes runs on Yes, No only closes it.
    virtual void OpenQuitConfirmation(std::function<void()> /*onYes*/) {}
};
