// The result screen's restart button ends the result and starts a new game on the board.
#include <gtest/gtest.h>

#include <algorithm>

#include "playscreen/ResultUIController.h"
#include "tests/board/BoardRulesFixture.h"

using namespace boardrules;

namespace {
using ResultUIControllerTest = BoardRulesFixture;

TEST_F(ResultUIControllerTest, RestartStartsANewGameFromTheResult) {
    ResultUIController* result = ResultUIController::_sharedInstance;
    ASSERT_NE(result, nullptr);
    std::vector<int32_t> packed(kSize * kSize);
    for (size_t k = 0; k < packed.size(); ++k) packed[k] = static_cast<int32_t>(1 + k % 3);
    ASSERT_TRUE(_board->LayOutRides(packed));
    result->SetOnResultUI(250);
    _game.Step();
    ASSERT_TRUE(result->GetGameObject()->Find("Popup")->IsActiveInHierarchy());

    EXPECT_TRUE(_game.Click("ResultUI/Popup/BackgroundImage/RestartButton"));
    _game.StepSeconds(1.0f);
    EXPECT_FALSE(result->GetGameObject()->Find("Popup")->IsActiveInHierarchy());
    std::vector<int32_t> tiers = _board->GetBoardTiers();
    EXPECT_EQ(std::count_if(tiers.begin(), tiers.end(), [](int32_t t) { return t != 0; }), 2)
        << "a new game starts with two rides";
    EXPECT_EQ(_board->GetCurrentScore(), 0);
}
}  // namespace
