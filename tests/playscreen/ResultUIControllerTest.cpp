// The result screen's restart button ends the result and starts a new game on the board; its
// labels show the string table's texts with the numbers digit-grouped.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/Text.h"
#include "playscreen/ResultUIController.h"
#include "services/LocalizationManager.h"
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
TEST_F(ResultUIControllerTest, TheResultShowsTheTablesTextsWithDigitGroupedNumbers) {
    ResultUIController* result = ResultUIController::_sharedInstance;
    ASSERT_NE(result, nullptr);
    auto label = [&](const std::string& path) {
        return result->GetGameObject()->RequireComponent<Text>("Popup/BackgroundImage/" + path)->GetText();
    };
    LocalizationManager& texts = LocalizationManager::GetSharedInstance();
    texts.LoadScript(10);  // English, after the scene's labels have started
    result->SetOnResultUI(1234567);
    _game.Step();
    EXPECT_EQ(label("Title"), "Result");
    EXPECT_EQ(label("PopulationText"), "Population 1,234,567");
    EXPECT_EQ(label("CoinText"), "Coins +74,074");
    EXPECT_EQ(label("RestartButton/Text"), "New game");
    texts.LoadScript(23);
    EXPECT_EQ(label("Title"), "결과") << "the static labels follow the language";
    EXPECT_EQ(label("RestartButton/Text"), "새 게임");

    const std::pair<int32_t, int32_t> coinCases[] = {{16, 0}, {100, 6}, {1234, 74}, {3000000, 180000}};
    for (const auto& [population, coin] : coinCases)
        EXPECT_EQ(ResultUIController::GetResultCoin(population), coin) << population;
}
}  // namespace
