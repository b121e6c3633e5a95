#include "playscreen/PlayScreenBoardListener.h"

#include <utility>

#include "engine/util/Log.h"
#include "gameui/AndroidBackButtonManager.h"
#include "gameui/PopupUIController.h"
#include "playscreen/GameOverUIController.h"
#include "playscreen/PlaySceneUIController.h"
#include "playscreen/PlayingTutorialUIController.h"
#include "playscreen/ResultUIController.h"
#include "playscreen/StartAdItemUIController.h"
#include "tutorial/TutorialUIController.h"

namespace {
// Setting and removing the quit handler both build their event from this name and the owner, so
// the two must stay the same.
constexpr const char* kQuitBackButtonEvent = "QuitBackButtonEvent";

// Null while the scene has no HUD. The listener is static and outlives scenes, whereas the HUD is
// shared per scene, so callers test the result and don't keep it.
PlaySceneUIController* Hud() { return PlaySceneUIController::_sharedInstance; }

// Shared by the lottery and boost tutorials. A missing screen is only logged as information, and
// the caller isn't told.
void OpenPlayingTutorial(PlayingTutorialType type) {
    if (PlayingTutorialUIController* tutorial = PlayingTutorialUIController::_sharedInstance) tutorial->SetOnUI(type);
    else Log::Info("BOARD: no in-play tutorial screen in the scene to open");
}
}  // namespace

// The listener is a function-local static: it is built on the first call and lives until the
// program ends, so the registered pointer stays valid. A second call registers the same object
// again.
void PlayScreenBoardListener::Install() {
    static PlayScreenBoardListener listener;
    PlayBoardListener::SetListener(&listener);
}

// --- Turns and counters -----------------------------------------------------------------------

void PlayScreenBoardListener::OnTurnSettled() { RefreshItemButtons(); }

void PlayScreenBoardListener::OnPopulationChanged(int32_t population) {
    if (Hud()) Hud()->SetPopulationText(population);
}

void PlayScreenBoardListener::OnBestPopulationChanged(int32_t bestPopulation) {
    if (Hud()) Hud()->SetBestPopulationText(bestPopulation);
}

void PlayScreenBoardListener::OnCoinChanged(int32_t coin) {
    if (Hud()) Hud()->SetCoinText(coin);
}

// The gauge is redrawn first, then all four item buttons are checked again, since whether an item
// can be used depends on the energy. ShowSkillGauge is the variant that leaves the buttons alone.
void PlayScreenBoardListener::OnSkillPointChanged(float skillPoint) {
    if (!Hud()) return;
    Hud()->SetSkillUI(skillPoint);
    Hud()->RefreshItemButtons();
}

// False means no HUD was there and nothing was added; true means the HUD took the amount, even if
// its cap swallowed part of it.
bool PlayScreenBoardListener::AddSkillPoint(float skillPoint) {
    if (!Hud()) return false;
    Hud()->AddSkillPoint(skillPoint);
    return true;
}

void PlayScreenBoardListener::ShowSkillGauge(float skillPoint) {
    if (Hud()) Hud()->SetSkillUI(skillPoint);
}

// The null start makes the icon fly from the bottom bar instead of from a button. As with
// AddSkillPoint, false tells the board that no refill was started.
bool PlayScreenBoardListener::DelaySkillPointUp(float delay) {
    if (!Hud()) return false;
    Hud()->DelaySkillPointUp(nullptr, delay);
    return true;
}

void PlayScreenBoardListener::OnNewRideFound() {
    if (Hud()) Hud()->SetRideInfoButtonUI();
}

void PlayScreenBoardListener::RefreshItemButtons() {
    if (Hud()) Hud()->RefreshItemButtons();
}

void PlayScreenBoardListener::OnItemApplied() {
    if (Hud()) Hud()->SetOffSkillInfoUI();
}

// --- The play screen and the end of a game ----------------------------------------------------

void PlayScreenBoardListener::ShowPlayScreen() {
    if (Hud()) Hud()->SetOnUI();
}

void PlayScreenBoardListener::ClosePlayScreen() {
    if (Hud()) Hud()->CloseUI();
}

void PlayScreenBoardListener::ShowFeverMode() {
    if (Hud()) Hud()->SetOnOffFeverModeUI(true);
}

void PlayScreenBoardListener::OnFreeGatchaGranted() {
    if (Hud()) Hud()->SetGatchaTabButtonState(GatchaTabButtonNotiState::FreeGatcha);
}

void PlayScreenBoardListener::HideSortOffer() {
    if (Hud()) Hud()->SetOnOffAdSortUI(false);
}

void PlayScreenBoardListener::OpenNoMoveWarning() {
    if (GameOverUIController* warning = GameOverUIController::_sharedInstance) warning->SetOnUI();
    else Log::Error("PLAYSCENE: no move is left, and there is no warning panel to say so");
}

void PlayScreenBoardListener::OpenResult(int32_t population) {
    if (ResultUIController* result = ResultUIController::_sharedInstance) result->SetOnResultUI(population);
    else Log::Error("PLAYSCENE: the game is over, and there is no result screen to show it");
}

// --- Panels opened after a board rebuild ------------------------------------------------------

bool PlayScreenBoardListener::HasFirstPlayTutorial() const { return TutorialUIController::_sharedInstance != nullptr; }

// False both when the tutorial is missing and when it is there but not active;
// HasFirstPlayTutorial tells the two cases apart.
bool PlayScreenBoardListener::IsFirstPlayTutorialOnScreen() const {
    const TutorialUIController* tutorial = TutorialUIController::_sharedInstance;
    return tutorial && tutorial->GetIsActive();
}

void PlayScreenBoardListener::OpenFirstPlayTutorial() {
    if (TutorialUIController* tutorial = TutorialUIController::_sharedInstance) tutorial->SetOnUI(true);
}

// The tab is switched before the tutorial opens. The two steps are independent: without a HUD the
// tutorial still opens, and without a tutorial screen the tab still changes.
void PlayScreenBoardListener::OpenGatchaTutorial() {
    if (Hud()) Hud()->SetTab(TabState::Gatcha);
    OpenPlayingTutorial(PlayingTutorialType::FreeGatchaTutorial);
}

// With no HUD there are no tabs to be on, so the answer is true and the board isn't held up by a
// missing screen.
bool PlayScreenBoardListener::IsPlayTabShown() const { return !Hud() || Hud()->GetTabState() == TabState::Play; }

void PlayScreenBoardListener::OpenBoostTutorial() { OpenPlayingTutorial(PlayingTutorialType::FreeBoostTutorial); }

void PlayScreenBoardListener::OpenStartAdOffer() {
    if (StartAdItemUIController* offer = StartAdItemUIController::_sharedInstance) offer->SetOnUI();
    else Log::Info("BOARD: no start ad offer in the scene to open");
}

// --- Back key ---------------------------------------------------------------------------------

void PlayScreenBoardListener::SetQuitBackButtonEvent(const void* owner, std::function<void()> quitBackButtonEvent) {
    // The whole stack is cleared first, so the quit handler becomes its bottom entry and handlers
    // left by earlier panels are gone. Call this before opening panels that push their own
    // handlers, or those are dropped too.
    AndroidBackButtonManager& backButton = AndroidBackButtonManager::GetSharedInstance();
    backButton.ClearBackButtonEvent();
    backButton.SetBackButtonEvent({owner, kQuitBackButtonEvent, std::move(quitBackButtonEvent)});
}

void PlayScreenBoardListener::RemoveQuitBackButtonEvent(const void* owner) {
    // The event carries an empty callback because std::function objects can't be compared; owner
    // and name have to identify the entry. With no manager there is nothing to remove.
    if (AndroidBackButtonManager::_sharedInstance)
        AndroidBackButtonManager::_sharedInstance->RemoveBackButtonEvent({owner, kQuitBackButtonEvent, {}});
}

void PlayScreenBoardListener::OpenQuitConfirmation(std::function<void()> onYes) {
    PopupUIController* popup = PopupUIController::_sharedInstance;
    // Without a popup onYes is dropped and never runs, so the game simply goes on.
    if (!popup) {
        Log::Error("PLAYSCENE: no popup for the quit confirmation");
        return;
    }
    // Six arguments select the two-button form. The empty last callback means that No and the back
    // key only close the popup.
    popup->SetOnPopupUI("Pop_GameOver_Title", "Pop_GameOver_Text", "Button_Yes", "Button_No", std::move(onYes), {});
}
