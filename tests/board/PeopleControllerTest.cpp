// Park visitors: the entrance thresholds of a settled turn, the 9 s and 10 s of a special visitor
// with its balloon tap, the energy cap, the result crowd and the walk's frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "board/PeopleController.h"
#include "engine/util/Random.h"
#include "tests/board/PlaySceneFixture.h"

namespace {
using playscenetest::kSize;
using playscenetest::PlaySceneFixture;

class PeopleControllerTest : public PlaySceneFixture {
protected:
    // Figures only: a coin visitor's burst effect stands beside them for its 2 s.
    size_t FigureCount() const {
        size_t count = 0;
        for (const auto& child : _board->GetPeopleAnchor()->GetChildren())
            if (child->GetComponent<PeopleController>()) ++count;
        return count;
    }
    GameObject* Balloon(PeopleController* people, const char* name) const {
        return people->GetGameObject()->Find(name);
    }
    HeadlessGame& Game() { return _game; }
};

TEST_F(PeopleControllerTest, ChecksRunOnlyAboveTheirThresholdAndMoveItOnByOneStep) {
    struct Case {
        int32_t score, threshold, expected;
    };
    // The comparison is strict, so a score equal to the threshold does nothing. One call moves the
    // threshold by a single step of 100, however far the score is ahead: 5000 against 100 gives
    // 200, not 5100.
    const Case ordinaryCases[] = {{100, 100, 100}, {101, 100, 200}, {5000, 100, 200}, {0, 100, 100}};
    for (const Case& c : ordinaryCases) {
        int32_t threshold = c.threshold;
        std::vector<PeopleController*> list;
        PeopleController::CheckPeopleEntrance(c.score, threshold, list);
        EXPECT_EQ(threshold, c.expected) << "score " << c.score;
    }
    // The same rule with a step of 170: 171 is above 170 and moves the threshold to 340.
    const Case specialCases[] = {{170, 170, 170}, {171, 170, 340}};
    for (const Case& c : specialCases) {
        int32_t threshold = c.threshold;
        std::vector<PeopleController*> list;
        PeopleController::CheckSpecialPeopleEntrance(c.score, 1, threshold, list);
        EXPECT_EQ(threshold, c.expected) << "score " << c.score;
    }
    // The fields are reused here: threshold holds the expected ordinary result and expected the
    // special one. Each is the next multiple of its step strictly above the score, so 345 gives
    // 400 and 510 (3 x 170), while 510, itself a multiple of 170, gives 680.
    const Case resumeCases[] = {{345, 400, 510}, {0, 100, 170}, {400, 500, 510}, {510, 600, 680}};
    for (const Case& c : resumeCases) {
        EXPECT_EQ(PeopleController::GetResumePeopleCreateScore(c.score), c.threshold) << c.score;
        EXPECT_EQ(PeopleController::GetResumeSpecialPeopleCreateScore(c.score), c.expected) << c.score;
    }
}

TEST_F(PeopleControllerTest, OrdinaryVisitorsNeverExceedTheCapOfThePopulation) {
    struct Case {
        int32_t score;
        int present;  // visitors already in the park
        int cap;
    };
    const Case cases[] = {{101, 0, 1}, {101, 1, 1}, {1000000, 14, 14}, {1000001, 14, 15}, {1000001, 15, 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "score " << c.score << ", present " << c.present);
        std::vector<PeopleController*> list;
        for (int k = 0; k < c.present; ++k)
            list.push_back(PeopleController::CreatePeople(Tile(0, 0), PeopleType::Normal_Male));
        int entered = 0;
        for (int attempt = 0; attempt < 300; ++attempt) {
            int32_t threshold = c.score - 1;
            if (PeopleController* people = PeopleController::CheckPeopleEntrance(c.score, threshold, list)) {
                ++entered;
                EXPECT_TRUE(people->GetPeopleType() == PeopleType::Normal_Male ||
                            people->GetPeopleType() == PeopleType::Normal_Female);
                TileController* tile = people->GetCurrentTile();
                for (int k = 0; k < kSize; ++k) EXPECT_TRUE(tile != Tile(kSize - 1, k) && tile != Tile(k, kSize - 1));
            }
        }
        EXPECT_EQ(entered, c.cap - c.present);  // chance 0.1 per check: 300 checks always fill the cap
        EXPECT_EQ(static_cast<int>(list.size()), c.cap);
        for (PeopleController* people : list) GameObject::Destroy(people->GetGameObject());
        Game().Step();
    }
}

TEST_F(PeopleControllerTest, UntappedSpecialVisitorPaysAtNineSecondsAndLeavesAtTen) {
    const int32_t coin = Record()._coin;
    PeopleController* people = PeopleController::CreatePeople(Tile(1, 1), PeopleType::Special_Coin);
    ASSERT_NE(people, nullptr);
    EXPECT_TRUE(Balloon(people, "CoinBalloon")->IsActiveSelf());
    EXPECT_FALSE(Balloon(people, "SkillBalloon")->IsActiveSelf());

    // The steps add up to 8.9, 9.1, 9.8 and 10.1 seconds, on either side of the payment and of the
    // departure.
    Game().StepSeconds(8.9f);
    EXPECT_EQ(Record()._coin, coin);
    EXPECT_TRUE(people->IsBalloonShown());
    Game().StepSeconds(0.2f);
    EXPECT_EQ(Record()._coin, coin + 100);
    EXPECT_FALSE(people->IsBalloonShown());
    EXPECT_EQ(Plays(SfxType::Result_CoinUp), 1u);
    Game().StepSeconds(0.7f);
    EXPECT_EQ(FigureCount(), 1u);
    Game().StepSeconds(0.3f);
    EXPECT_EQ(FigureCount(), 0u);
    EXPECT_EQ(Record()._coin, coin + 100);
}

TEST_F(PeopleControllerTest, TappedBalloonPaysAtOnceAndNothingMoreLater) {
    const int32_t coin = Record()._coin;
    PeopleController* people = PeopleController::CreatePeople(Tile(1, 1), PeopleType::Special_Coin);
    Game().StepSeconds(1.0f);
    // The balloon moves along with the walking visitor, so its screen point is worked out at the
    // moment of the tap.
    Game().Tap(ScreenPointOf(Balloon(people, "CoinBalloon")));
    EXPECT_EQ(Record()._coin, coin + 100);
    EXPECT_TRUE(people->GetIsReward());
    EXPECT_FALSE(people->IsBalloonShown());
    Game().StepSeconds(1.1f);  // the coin sound stops after 1 s
    const std::vector<std::string> playing = _audio->GetPlayingClips();
    EXPECT_EQ(std::find(playing.begin(), playing.end(), "Audio/Sfx/Result_CoinUp"), playing.end());
    Game().StepSeconds(7.0f);  // past 9 s
    EXPECT_EQ(Record()._coin, coin + 100);
    EXPECT_EQ(FigureCount(), 1u);
    Game().StepSeconds(1.0f);  // past 10 s
    EXPECT_EQ(FigureCount(), 0u);
}

TEST_F(PeopleControllerTest, EnergyVisitorAddsOneCellASecondLaterUpToTheCap) {
    // A cell is worth 20000, but only 5000 fit below the limit of 200000, so this start value
    // shows the clamping.
    Record()._skillPoint = 195000;
    PeopleController* people = PeopleController::CreatePeople(Tile(2, 0), PeopleType::Special_Skill);
    Game().Step();
    Game().Tap(ScreenPointOf(Balloon(people, "SkillBalloon")));
    EXPECT_TRUE(people->GetIsReward());
    Game().StepSeconds(0.8f);
    // The reward flag is set by the tap itself, while the points follow about a second later.
    EXPECT_EQ(Record()._skillPoint, 195000.0f);
    Game().StepSeconds(0.3f);
    EXPECT_EQ(Record()._skillPoint, 200000.0f);
    Game().StepSeconds(9.0f);  // its 9 s pass without a second cell
    EXPECT_EQ(Record()._skillPoint, 200000.0f);
}

TEST_F(PeopleControllerTest, ResultCrowdFillsTheCapAndNeverPaysOrLeaves) {
    const int32_t coin = Record()._coin;
    std::vector<PeopleController*> peopleList = {PeopleController::CreatePeople(Tile(0, 0), PeopleType::Normal_Male)};
    std::vector<PeopleController*> specialList = {PeopleController::CreatePeople(Tile(1, 1), PeopleType::Special_Coin)};
    // One ordinary visitor is filled up to three, and the special list gains the type it lacks,
    // here the energy visitor. That makes the five figures counted below.
    PeopleController::SetResultPeople(800, peopleList, specialList);  // cap 3

    ASSERT_EQ(peopleList.size(), 3u);
    ASSERT_EQ(specialList.size(), 2u);
    EXPECT_EQ(specialList[1]->GetPeopleType(), PeopleType::Special_Skill);
    for (PeopleController* people : specialList) {
        EXPECT_TRUE(people->GetIsResultPeople());
        EXPECT_FALSE(people->IsBalloonShown());
    }
    EXPECT_TRUE(peopleList[0]->GetIsResultPeople());
    // A direct reward call must be refused as well once a visitor belongs to the result crowd;
    // neither the coins nor its reward flag change.
    specialList[0]->RewardImmediate();
    Game().StepSeconds(12.0f);
    EXPECT_EQ(Record()._coin, coin);
    EXPECT_EQ(FigureCount(), 5u);
    EXPECT_FALSE(specialList[0]->GetIsReward());
}

TEST_F(PeopleControllerTest, WalkShowsTheWalkCycleOfItsFacingAndStandsOnlyWhilePausing) {
    struct Case {
        PeopleType type;
        int firstFrame, framesPerBlock;
    };
    const Case cases[] = {{PeopleType::Normal_Male, 0, 3},
                          {PeopleType::Normal_Female, 6, 3},
                          {PeopleType::Special_Coin, 12, 3},
                          {PeopleType::Special_Skill, 18, 7}};
    Random::Seed(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        PeopleController* people = PeopleController::CreatePeople(Tile(0, 0), c.type);
        people->SetIsResultPeople();  // stays for the whole walk
        bool hasPaused = false;
        int facingChecks = 0;
        int lastHeading = -1, framesOnHeading = 0;
        Vec3 previous = people->GetGameObject()->GetWorldPosition();
        for (int frame = 0; frame < 60 * 20; ++frame) {
            Game().Step();
            const int shown = people->GetShownFrame() - c.firstFrame;
            ASSERT_GE(shown, 0);
            ASSERT_LT(shown, 2 * c.framesPerBlock);
            const bool isStanding = shown % c.framesPerBlock == c.framesPerBlock - 1;
            EXPECT_EQ(isStanding, people->GetIsStop()) << "frame " << frame;
            hasPaused = hasPaused || people->GetIsStop();
            // Walking up the screen shows the up-facing block; walking right mirrors the figure.
            const Vec3 position = people->GetGameObject()->GetWorldPosition();
            const Vec3 step = position - previous;
            previous = position;
            if (people->GetIsStop() || std::fabs(step.x) < 1e-5f || std::fabs(step.y) < 1e-5f) continue;
            // A new facing shows from the next animation tick (two frames at 60 per second).
            const int heading = (step.x > 0 ? 1 : 0) + (step.y > 0 ? 2 : 0);
            if (heading != lastHeading) framesOnHeading = 0;
            lastHeading = heading;
            if (++framesOnHeading <= 2) continue;
            ++facingChecks;
            EXPECT_EQ(shown >= c.framesPerBlock, step.y > 0) << "frame " << frame;
            EXPECT_EQ(people->GetGameObject()->GetLocalScale().x<0, step.x> 0) << "frame " << frame;
        }
        EXPECT_TRUE(hasPaused);
        EXPECT_GT(facingChecks, 0);
        EXPECT_NE(people->GetCurrentTile(), nullptr);
        GameObject::Destroy(people->GetGameObject());
        Game().Step();
    }
}

}  // namespace
