// The developer-mode script commands of the board and the player record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/BoardScriptCommands.h"
#include "engine/core/ScriptCommands.h"
#include "engine/util/DeveloperMode.h"
#include "tests/board/BoardFixture.h"

using namespace boardtest;

namespace {

// Splits a command line at single spaces. The `end > start` check drops the empty words that
// repeated spaces would give. There is no quoting, so a JSON value that holds spaces is spread
// over several parts: "record-set _selectedSkinIndexList [0, 1, 0, 0, 1]" gives seven parts, five
// of them pieces of the list.
std::vector<std::string> Args(const std::string& line) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start < line.size()) {
        size_t end = line.find(' ', start);
        if (end == std::string::npos) end = line.size();
        if (end > start) parts.push_back(line.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

TEST(BoardScriptCommandsOffTest, PlayersGetNoCommands) {
    ScriptCommands::Clear();
    DeveloperMode::Set(false);
    RegisterBoardScriptCommands();
    for (const char* name : {"board", "board-set", "record", "record-set"})
        EXPECT_FALSE(ScriptCommands::Has(name)) << name;
}

class BoardScriptCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Developer mode has to be on before the registration, because registering with it off
        // adds no commands.
        DeveloperMode::Set(true);
        RegisterBoardScriptCommands();
        ScriptCommands::SetPrinter([this](const std::string& line) { _printed.push_back(line); });
        ASSERT_TRUE(RideManager::GetSharedInstance().LoadFromText(MakeCatalogue(kTierCount, kSkinCount), "test"));
        // The scene is started directly: no record, and no turn sequence to build the board.
        ASSERT_TRUE(SceneManager::LoadScene("GameScene"));
        _board = PlayBoardController::_sharedInstance;
        ASSERT_NE(_board, nullptr);
    }
    void TearDown() override {
        // The printer lambda holds this fixture's `this`, so it is taken out before the fixture is
        // destroyed.
        ScriptCommands::SetPrinter(nullptr);
        DeveloperMode::Set(false);
    }
    // Runs one line as a script would, the first word being the command name. The line must hold
    // at least one word, since `front()` is called on the parts unchecked.
    ScriptCommands::Result Run(const std::string& line) {
        std::vector<std::string> parts = Args(line);
        std::string name = parts.front();
        parts.erase(parts.begin());
        return ScriptCommands::Run(name, parts);
    }
    nlohmann::json LastPrinted() const { return nlohmann::json::parse(_printed.back()); }
    PlayerStatistics& Record() { return GameDataManager::GetSharedInstance()._playerStat; }

    HeadlessGame _game;
    PlayBoardController* _board = nullptr;
    std::vector<std::string> _printed;
};

TEST_F(BoardScriptCommandsTest, LaysOutABoardAndPrintsItBeforeTheTurnIsSettled) {
    ASSERT_TRUE(Run("board-set 2 2 2 2 0 0 0 0 1 0 0 0 0 0 0 5")._isOk);
    EXPECT_TRUE(_board->IsBuilt());
    EXPECT_EQ(Record()._selectedSkinIndexList.size(), static_cast<size_t>(kTierCount)) << "a first-run record";
    ASSERT_TRUE(Run("board")._isOk);
    nlohmann::json shown = LastPrinted();
    EXPECT_EQ(shown["board"], nlohmann::json({2, 2, 2, 2, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 5}));
    EXPECT_EQ(shown["score"], 0);

    // Positions count as i * 4 + j and Lower moves towards j = 0. The four 2s become two 3s, and
    // the 5 goes from position 15 to 12. Nothing is settled before the second print, so the
    // command must report the logical board at once.
    _board->MoveTileDirection(Direction::Lower);
    ASSERT_TRUE(Run("board")._isOk);
    shown = LastPrinted();
    EXPECT_EQ(shown["board"], nlohmann::json({3, 3, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 5, 0, 0, 0}));
    EXPECT_EQ(shown["matchingScore"], 20);
    // The four 2s travel 0 + 1 + 1 + 2 = 4 cells and the 5 travels 3. The 1 at position 8 already
    // stands at the edge and adds nothing.
    EXPECT_EQ(shown["moveCount"], 4 + 3);
}

TEST_F(BoardScriptCommandsTest, RefusesBadLayouts) {
    ASSERT_TRUE(Run("board-set 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0")._isOk);
    for (const char* line :
         {"board-set 1 2 3", "board-set 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 x", "board-set 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 6",
          "board-set 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 -1"}) {
        ScriptCommands::Result result = Run(line);
        EXPECT_FALSE(result._isOk) << line;
        EXPECT_FALSE(result._error.empty()) << line;
    }
    EXPECT_EQ(_board->GetBoardTiers(), std::vector<int32_t>({1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(BoardScriptCommandsTest, PrintsAndSetsRecordFieldsByName) {
    ASSERT_TRUE(Run("record")._isOk);
    nlohmann::json shown = LastPrinted();
    EXPECT_EQ(shown["_coin"], 1000);
    EXPECT_EQ(shown["_foundTier"], 1);
    EXPECT_EQ(shown.size(), Record().ToJson().size());

    struct Case {
        const char* line;
        bool isOk;
    };
    // The cases run in order on one record. A field is accepted with or without its leading
    // underscore, but the value must have the field's own type: 1 is not taken for a bool, nor a
    // string for a number. A missing value and broken JSON are refused as well.
    const Case cases[] = {
        {"record-set _coin 5000", true},
        {"record-set bestScore 1234", true},
        {"record-set _isFeverMode true", true},
        {"record-set _skillPoint 2500.5", true},
        {"record-set _selectedSkinIndexList [0, 1, 0, 0, 1]", true},
        {"record-set _coin \"many\"", false},
        {"record-set _isFeverMode 1", false},
        {"record-set _noSuchField 1", false},
        {"record-set _coin", false},
        {"record-set _coin {", false},
    };
    for (const Case& c : cases) EXPECT_EQ(Run(c.line)._isOk, c.isOk) << c.line;
    // Three refused lines also name `_coin`, so 5000 shows that a refusal leaves the earlier value
    // alone.
    EXPECT_EQ(Record()._coin, 5000);
    EXPECT_EQ(Record()._bestScore, 1234);
    EXPECT_TRUE(Record()._isFeverMode);
    EXPECT_FLOAT_EQ(Record()._skillPoint, 2500.5f);
    EXPECT_EQ(Record()._selectedSkinIndexList, std::vector<int32_t>({0, 1, 0, 0, 1}));
    ASSERT_TRUE(Run("record")._isOk);
    EXPECT_EQ(LastPrinted()["_coin"], 5000);
}

}  // namespace
