#include "board/PlayingTutorialSchedule.h"

#include "board/SkillPointGauge.h"
#include "data/PlayerStatistics.h"

bool PlayingTutorialSchedule::IsFirstPlayTutorialDue(const PlayerStatistics& record, bool hasTutorialScreen) {
    return IsFirstPlayTutorialPending(record) && hasTutorialScreen;
}

bool PlayingTutorialSchedule::IsFirstPlayTutorialPending(const PlayerStatistics& record) {
    return !record._isTutorialClear;
}

PlayingTutorialSchedule::NewGameStep PlayingTutorialSchedule::GetNewGameStep(const PlayerStatistics& record) {
    if (!record._isGatchTutorial) return NewGameStep::GatchaTutorial;
    return GetStepAfterGatchaTutorial(record._isBoostTutorial);
}

PlayingTutorialSchedule::NewGameStep PlayingTutorialSchedule::GetStepAfterGatchaTutorial(bool wasBoostTutorialDone) {
    return wasBoostTutorialDone ? NewGameStep::StartAdOffer : NewGameStep::BoostTutorial;
}

bool PlayingTutorialSchedule::IsStartAdOfferDue(const PlayerStatistics& record) {
    return record._foundTier >= kStartAdMinFoundTier;
}

bool PlayingTutorialSchedule::IsMagicWandTutorialDue(const PlayerStatistics& record, float skillPoint) {
    return !record._isSkillTutorial && SkillPointGauge::IsFull(skillPoint);
}
