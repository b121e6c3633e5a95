#include "board/GameOverRule.h"

#include "data/PlayerStatistics.h"

GameOverRule::Outcome GameOverRule::OnSwipe(PlayerStatistics& record, bool isMoved, bool isMovable) {
    if (isMoved || isMovable) {
        record._isCantMovePopup = false;
        return isMoved ? Outcome::Settle : Outcome::Continue;
    }
    if (!record._isCantMovePopup) return Outcome::Warning;
    record._isCantMovePopup = false;
    return Outcome::GameOver;
}

void GameOverRule::OnWarningDismissed(PlayerStatistics& record) { record._isCantMovePopup = true; }

void GameOverRule::Reset(PlayerStatistics& record) { record._isCantMovePopup = false; }

bool GameOverRule::IsWarningDismissed(const PlayerStatistics& record) { return record._isCantMovePopup; }
