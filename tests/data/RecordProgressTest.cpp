#include <gtest/gtest.h>

#include "catalogue/RideManager.h"
#include "data/PlayerStatistics.h"
#include "data/RecordProgress.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/TestCatalogue.h"

namespace {

// Two tiers of two skins; every skin needs 3, 4, 5, 6, 7 copies at levels 1 to 5.
class RecordProgressTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestCatalogueOptions options;
        options._level = [](int, int, int level) {
            TestSkinLevel v;
            v._exp = std::to_string(level + 2);
            return v;
        };
        ASSERT_TRUE(
            RideManager::GetSharedInstance().LoadFromText(MakeTestCatalogue({2, 2}, options), "test catalogue"));
    }
    static PlayerStatistics Record(int foundTier, std::vector<std::vector<int32_t>> levels,
                                   std::vector<std::vector<int32_t>> counts) {
        PlayerStatistics record;
        record._foundTier = foundTier;
        record._skinLevelList = std::move(levels);
        record._skinCurrentCountList = std::move(counts);
        return record;
    }

    HeadlessGame _game;
};

TEST_F(RecordProgressTest, CountsTheCopiesSpentOnLevelsAndThoseTowardTheNext) {
    struct Case {
        int32_t level, count;
        int64_t copies;
    };
    // level 1 holds its first copy in the count; level 3 has spent 3 + 4; level 5 ignores counts.
    for (const Case& c : {Case{0, 0, 0}, Case{1, 1, 1}, Case{1, 2, 2}, Case{2, 0, 3}, Case{3, 2, 9}, Case{5, 9, 18}}) {
        EXPECT_EQ(RecordProgress::TotalSkinCopies(Record(1, {{c.level, 0}}, {{c.count, 0}})), c.copies)
            << "level " << c.level << " count " << c.count;
    }
    // Lists shorter than each other or than the catalogue, and tiers beyond it, do not fail.
    // (tier 3 has no count list: it is left out)
    EXPECT_EQ(RecordProgress::TotalSkinCopies(Record(1, {{2}, {1, 1}, {2, 2}}, {{0}, {1}})), 3 + 1);
}

TEST_F(RecordProgressTest, FoundTierFirstThenCopies) {
    const PlayerStatistics low = Record(3, {{5, 5}, {5, 5}}, {{0, 0}, {0, 0}});
    const PlayerStatistics high = Record(4, {{1, 0}, {0, 0}}, {{1, 0}, {0, 0}});
    EXPECT_TRUE(RecordProgress::HasMoreProgress(high, low));
    EXPECT_FALSE(RecordProgress::HasMoreProgress(low, high));

    const PlayerStatistics more = Record(3, {{2, 0}, {0, 0}}, {{1, 0}, {0, 0}});
    const PlayerStatistics fewer = Record(3, {{2, 0}, {0, 0}}, {{0, 0}, {0, 0}});
    EXPECT_TRUE(RecordProgress::HasMoreProgress(more, fewer));
    EXPECT_FALSE(RecordProgress::HasMoreProgress(fewer, more));
    EXPECT_FALSE(RecordProgress::HasMoreProgress(fewer, fewer));  // equal is not more
}

}  // namespace
