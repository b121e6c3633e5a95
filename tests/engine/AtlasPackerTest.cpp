// The atlas page packer: places never overlap and stay on the page through any run of inserts and
// removes, freed space is found again, and a page without room says so.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/render/AtlasPacker.h"

namespace {

bool Overlap(const AtlasPacker::Place& a, const AtlasPacker::Place& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST(AtlasPackerTest, PlacesNeverOverlapThroughInsertsAndRemoves) {
    AtlasPacker packer(512, 512);
    std::mt19937 random(7);
    std::uniform_int_distribution<int> size(1, 90), coin(0, 2);
    std::vector<AtlasPacker::Place> live;
    int refused = 0;
    for (int round = 0; round < 4000; ++round) {
        if (!live.empty() && coin(random) == 0) {
            size_t i = std::uniform_int_distribution<size_t>(0, live.size() - 1)(random);
            packer.Remove(live[i]);
            live.erase(live.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        int w = size(random), h = size(random);
        AtlasPacker::Place place = packer.Insert(w, h);
        if (!place.IsPlaced()) {
            ++refused;
            continue;
        }
        ASSERT_EQ(place.w, w);
        ASSERT_EQ(place.h, h);
        ASSERT_TRUE(place.x >= 0 && place.y >= 0 && place.x + w <= 512 && place.y + h <= 512);
        for (const auto& other : live) ASSERT_FALSE(Overlap(place, other)) << "round " << round;
        live.push_back(place);
    }
    EXPECT_GT(refused, 0);  // the page did fill up, so reuse was exercised under pressure
    long long area = 0;
    for (const auto& place : live) area += static_cast<long long>(place.w) * place.h;
    EXPECT_EQ(packer.GetUsedArea(), area);

    for (const auto& place : live) packer.Remove(place);
    EXPECT_EQ(packer.GetUsedArea(), 0);
    EXPECT_TRUE(packer.Insert(512, 512).IsPlaced());  // every shelf closed again
}

TEST(AtlasPackerTest, FreedGapsAndEmptyShelvesAreReused) {
    AtlasPacker packer(100, 100);
    std::vector<AtlasPacker::Place> row;
    for (int i = 0; i < 5; ++i) row.push_back(packer.Insert(20, 20));  // fills the first shelf
    packer.Remove(row[1]);
    packer.Remove(row[2]);
    AtlasPacker::Place wide = packer.Insert(40, 18);  // the merged gap of two
    EXPECT_EQ(wide.x, 20);
    EXPECT_EQ(wide.y, row[0].y);

    // A shelf in the middle, emptied, takes another height class that fits it.
    AtlasPacker::Place tall = packer.Insert(30, 50);
    AtlasPacker::Place top = packer.Insert(10, 10);
    ASSERT_TRUE(tall.IsPlaced() && top.IsPlaced());
    packer.Remove(tall);
    AtlasPacker::Place other = packer.Insert(60, 44);
    EXPECT_EQ(other.y, tall.y);
}

TEST(AtlasPackerTest, RefusesWhatDoesNotFit) {
    AtlasPacker packer(64, 64);
    EXPECT_FALSE(packer.Insert(65, 1).IsPlaced());
    EXPECT_FALSE(packer.Insert(1, 65).IsPlaced());
    EXPECT_FALSE(packer.Insert(0, 5).IsPlaced());
    EXPECT_TRUE(packer.Insert(64, 40).IsPlaced());
    EXPECT_FALSE(packer.Insert(64, 40).IsPlaced());
    EXPECT_TRUE(packer.Insert(64, 24).IsPlaced());
    EXPECT_FALSE(packer.Insert(1, 1).IsPlaced());
}

TEST(AtlasPackerTest, AFullPageFitsSmallRectanglesIntoTallerShelves) {
    AtlasPacker packer(64, 64);
    AtlasPacker::Place tall = packer.Insert(10, 40);
    AtlasPacker::Place middle = packer.Insert(10, 24);  // the page's last rows
    ASSERT_TRUE(tall.IsPlaced() && middle.IsPlaced());
    AtlasPacker::Place small = packer.Insert(10, 10);  // no shelf of its height can open any more
    ASSERT_TRUE(small.IsPlaced());
    EXPECT_EQ(small.y, middle.y);  // the lower of the two shelves with room
    EXPECT_FALSE(Overlap(small, middle));
}

}  // namespace
