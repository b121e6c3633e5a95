#pragma once
// The play screen's side of the board's seam: each event of PlayBoardListener goes to the screen
// that shows it (the HUD PlaySceneUIController, the no-move warning, the result, the popup, the
// in-play tutorials, the start ad offer, the first-play tutorial, the back-key stack), found
// through its _sharedInstance; a screen missing from the scene is skipped, as the board would
// without screens, and the panels a finished or stuck game needs are reported when missing.
// Installed once for the whole run by the game's setup (and by the test harness).
#include "board/PlayBoardListener.h"

class PlayScreenBoardListener : public PlayBoardListener {
public:
    // Registers the one play-screen listener with the board.
    static void Install();

    void OnTurnSettled() override;
    void OnPopulationChanged(int32_t population) override;
    void OnBestPopulationChanged(int32_t bestPopulation) override;
    void OnCoinChanged(int32_t coin) override;
    void OnSkillPointChanged(float skillPoint) override;
    bool AddSkillPoint(float skillPoint) override;
    void ShowSkillGauge(float skillPoint) override;
    bool DelaySkillPointUp(float delay) override;
    void OnNewRideFound() override;
    void RefreshItemButtons() override;
    void OnItemApplied() override;

    void ShowPlayScreen() override;
    void ClosePlayScreen() override;
    void ShowFeverMode() override;
    void OnFreeGatchaGranted() override;
    void HideSortOffer() override;
    void OpenNoMoveWarning() override;
    void OpenResult(int32_t population) override;

    bool HasFirstPlayTutorial() const override;
    bool IsFirstPlayTutorialOnScreen() const override;
    void OpenFirstPlayTutorial() override;
    void OpenGatchaTutorial() override;
    bool IsPlayTabShown() const override;
    void OpenBoostTutorial() override;
    void OpenStartAdOffer() override;

    void SetQuitBackButtonEvent(const void* owner, std::function<void()> quitBackButtonEvent) override;
    void RemoveQuitBackButtonEvent(const void* owner) override;
    void OpenQuitConfirmation(std::function<void()> onYes) override;
};
