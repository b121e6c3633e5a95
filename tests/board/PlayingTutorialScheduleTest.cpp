// When each tutorial of play is due.
#include <gtest/gtest.h>

#include "board/PlayingTutorialSchedule.h"
#include "data/PlayerStatistics.h"

namespace {
using Step = PlayingTutorialSchedule::NewGameStep;

TEST(PlayingTutorialScheduleTest, TheFirstPlayTutorialUntilClearedAndOnlyWithItsScreen) {
    PlayerStatistics record;
    EXPECT_TRUE(PlayingTutorialSchedule::IsFirstPlayTutorialDue(record, true));
    EXPECT_FALSE(PlayingTutorialSchedule::IsFirstPlayTutorialDue(record, false));
    record._isTutorialClear = true;
    EXPECT_FALSE(PlayingTutorialSchedule::IsFirstPlayTutorialDue(record, true));
}

TEST(PlayingTutorialScheduleTest, ANewGameOpensTheLotteryThenTheBoostThenTheStartAdOffer) {
    struct Case {
        bool isGatchTutorial, isBoostTutorial;
        Step step;
    };
    const Case cases[] = {{false, false, Step::GatchaTutorial},
                          {false, true, Step::GatchaTutorial},
                          {true, false, Step::BoostTutorial},
                          {true, true, Step::StartAdOffer}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.isGatchTutorial << c.isBoostTutorial);
        PlayerStatistics record;
        record._isGatchTutorial = c.isGatchTutorial;
        record._isBoostTutorial = c.isBoostTutorial;
        EXPECT_EQ(PlayingTutorialSchedule::GetNewGameStep(record), c.step);
    }
    EXPECT_EQ(PlayingTutorialSchedule::GetStepAfterGatchaTutorial(false), Step::BoostTutorial);
    EXPECT_EQ(PlayingTutorialSchedule::GetStepAfterGatchaTutorial(true), Step::StartAdOffer);

    PlayerStatistics record;
    record._foundTier = 4;
    EXPECT_FALSE(PlayingTutorialSchedule::IsStartAdOfferDue(record));
    record._foundTier = 5;
    EXPECT_TRUE(PlayingTutorialSchedule::IsStartAdOfferDue(record));
}

TEST(PlayingTutorialScheduleTest, TheMagicWandTheFirstTimeTheGaugeIsFull) {
    PlayerStatistics record;
    EXPECT_FALSE(PlayingTutorialSchedule::IsMagicWandTutorialDue(record, 199999));
    EXPECT_TRUE(PlayingTutorialSchedule::IsMagicWandTutorialDue(record, 200000));
    record._isSkillTutorial = true;
    EXPECT_FALSE(PlayingTutorialSchedule::IsMagicWandTutorialDue(record, 200000));
}
}  // namespace
