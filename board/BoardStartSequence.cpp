#include "board/BoardStartSequence.h"

#include "board/PlayBoardListener.h"
#include "board/PlayingTutorialSchedule.h"
#include "data/GameDataManager.h"

namespace {
using Step = PlayingTutorialSchedule::NewGameStep;

PlayerStatistics& Record() { return GameDataManager::GetSharedInstance()._playerStat; }
PlayBoardListener& Screens() { return PlayBoardListener::GetSharedInstance(); }
}  // namespace

Sequence BoardStartSequence::FirstPlayTutorial() {
    co_await Wait(kDelay);
    Screens().OpenFirstPlayTutorial();
}

Sequence BoardStartSequence::GatchaTutorial() {
    co_await Wait(kDelay);
    const bool isBoostTutorial = Record()._isBoostTutorial;
    Screens().OpenGatchaTutorial();
    co_await WaitUntil([] { return Screens().IsPlayTabShown(); });
    co_await Wait(kDelay);
    if (PlayingTutorialSchedule::GetStepAfterGatchaTutorial(isBoostTutorial) == Step::StartAdOffer)
        co_await StartAdOffer();
    else Screens().OpenBoostTutorial();
}

Sequence BoardStartSequence::BoostTutorial() {
    co_await Wait(kDelay);
    Screens().OpenBoostTutorial();
}

Sequence BoardStartSequence::StartAdOffer() {
    if (!PlayingTutorialSchedule::IsStartAdOfferDue(Record())) co_return;
    co_await Wait(kDelay);
    Screens().OpenStartAdOffer();
}
