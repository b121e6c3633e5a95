// The board's rules on the model alone, no scene: lines packed and merged in every direction,
// the packed form against the cell-by-cell rule and a reference rule through random play, the
// pieces and their lending order, merge marks of unsettled moves, CheckMovable and the sort.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "board/BoardModel.h"
#include "data/PrevData.h"
#include "tests/board/ReferenceRule.h"

namespace {
using boardreference::ReferenceLine;

constexpr std::array<Direction, 4> kDirections = {Direction::Upper, Direction::Left, Direction::Right,
                                                  Direction::Lower};

// The enum value is used as the index, so the strings must stand in the enumerators' order, None
// included.
const char* Name(Direction dir) {
    static const char* kNames[] = {"Upper", "Left", "Right", "Lower", "None"};
    return kNames[static_cast<int>(dir)];
}

// Cell of position m (0 = the leading edge) of line k for a move towards dir.
int CellOf(int size, Direction dir, int k, int m) {
    switch (dir) {
        case Direction::Left: return m * size + k;
        case Direction::Right: return (size - 1 - m) * size + k;
        case Direction::Lower: return k * size + m;
        default: return k * size + size - 1 - m;
    }
}

// Reads from the leading edge whatever the direction, so one expected line serves all four moves.
std::vector<int> ReadLine(const BoardModel& model, Direction dir, int k) {
    std::vector<int> line;
    for (int m = 0; m < model.GetSize(); ++m) line.push_back(model.GetTier(CellOf(model.GetSize(), dir, k, m)));
    return line;
}

// Tiers of the board with one line laid out from the leading edge of dir.
std::vector<int32_t> LineBoard(int size, Direction dir, int k, const std::vector<int>& line) {
    std::vector<int32_t> tiers(static_cast<size_t>(size * size), 0);
    for (size_t m = 0; m < line.size(); ++m)
        tiers[static_cast<size_t>(CellOf(size, dir, k, static_cast<int>(m)))] = line[m];
    return tiers;
}

// Each board form the game can be in: packed 4 x 4 (catalogue of 18 tiers or of 5), the same
// board cell by cell, and a 5 x 5 board.
struct Form {
    const char* name;
    int size, topTier;
    // Passed to SetIsPackedAllowed before the layout; false keeps even a 4 x 4 board in the
    // cell-by-cell form.
    bool isPackedAllowed;
};
constexpr Form kForms[] = {
    {"4x4 packed, 18 tiers", 4, 18, true},
    {"4x4 packed, 5 tiers", 4, 5, true},
    {"4x4 cell by cell, 5 tiers", 4, 5, false},
    {"5x5", 5, 5, true},
};

TEST(BoardModelTest, LinesPackTowardsTheLeadingEdgeAndMergeOncePerMove) {
    struct Case {
        const char* what;
        std::vector<int> line, expected;
        int points, steps;
    };
    const Case cases[] = {
        {"the pair at the edge merges first", {2, 2, 2, 0}, {3, 2, 0, 0}, 10, 2},
        {"two pairs earn 10 points twice", {2, 2, 2, 2}, {3, 3, 0, 0}, 20, 4},
        {"a new ride does not merge again", {1, 1, 2, 0}, {2, 2, 0, 0}, 5, 2},
        {"a merge behind a standing ride", {2, 1, 1, 0}, {2, 2, 0, 0}, 5, 1},
        {"a slide then a merge", {1, 0, 1, 0}, {2, 0, 0, 0}, 5, 2},
        {"a far ride slides to the edge", {0, 0, 0, 1}, {1, 0, 0, 0}, 0, 3},
        {"a ride stops behind a merged one", {3, 3, 0, 3}, {4, 3, 0, 0}, 15, 3},
        {"merging into the top tier", {4, 4, 0, 0}, {5, 0, 0, 0}, 20, 1},
        {"the top tier never merges", {5, 5, 0, 0}, {5, 5, 0, 0}, 0, 0},
        {"a packed line does not move", {1, 2, 3, 4}, {1, 2, 3, 4}, 0, 0},
    };
    for (const Form& form : kForms) {
        for (const Case& c : cases) {
            if (c.line[0] == 5 && form.topTier != 5) continue;  // a top-tier case of the small catalogue
            for (Direction dir : kDirections) {
                for (int k = 0; k < form.size; ++k) {
                    SCOPED_TRACE(std::string(form.name) + ", " + c.what + ", " + Name(dir) + " line " +
                                 std::to_string(k));
                    BoardModel model;
                    model.Init(form.size, form.topTier);
                    model.SetIsPackedAllowed(form.isPackedAllowed);
                    std::vector<int> line = c.line, expected = c.expected;
                    line.resize(static_cast<size_t>(form.size), 0);
                    expected.resize(static_cast<size_t>(form.size), 0);
                    ASSERT_TRUE(model.LayOut(LineBoard(form.size, dir, k, line)));
                    const BoardModel::MoveSummary summary = model.Move(dir);
                    EXPECT_EQ(ReadLine(model, dir, k), expected);
                    EXPECT_EQ(summary._points, c.points);
                    EXPECT_EQ(model._matchingScore, c.points);
                    EXPECT_EQ(summary._steps, c.steps);
                }
            }
        }
    }
}

TEST(BoardModelTest, AMergePastTheFourBitCodesLeavesThePackedForm) {
    BoardModel model;
    model.Init(4, 18);
    ASSERT_TRUE(model.LayOut(LineBoard(4, Direction::Left, 2, {15, 15, 14, 14})));
    ASSERT_TRUE(model.IsPacked());
    const BoardModel::MoveSummary summary = model.Move(Direction::Left);
    EXPECT_EQ(ReadLine(model, Direction::Left, 2), (std::vector<int>{16, 15, 0, 0}));
    EXPECT_EQ(summary._points, 5 * 15 + 5 * 14);
    EXPECT_FALSE(model.IsPacked());
    // Two lines past the codes at once (their flags must not cancel out in the sum).
    std::vector<int32_t> twoLines = LineBoard(4, Direction::Left, 0, {15, 15, 0, 0});
    const std::vector<int32_t> second = LineBoard(4, Direction::Left, 3, {15, 15, 2, 0});
    for (size_t c = 0; c < twoLines.size(); ++c) twoLines[c] += second[c];
    ASSERT_TRUE(model.LayOut(twoLines));
    ASSERT_TRUE(model.IsPacked());
    const BoardModel::MoveSummary both = model.Move(Direction::Left);
    EXPECT_EQ(ReadLine(model, Direction::Left, 0), (std::vector<int>{16, 0, 0, 0}));
    EXPECT_EQ(ReadLine(model, Direction::Left, 3), (std::vector<int>{16, 2, 0, 0}));
    EXPECT_EQ(both._points, 2 * 5 * 15);
    EXPECT_EQ(model.GetLastMergedTier(), 16);
    EXPECT_FALSE(model.IsPacked());
    // Back in the packed form once the board allows it again.
    ASSERT_TRUE(model.LayOut(LineBoard(4, Direction::Left, 0, {3, 3, 0, 0})));
    EXPECT_TRUE(model.IsPacked());
}

// Unsettled merges keep their marks: a second move before the settlement does not merge a ride
// that came from a merge; after ReleaseMerged it does.
TEST(BoardModelTest, MergeMarksLastUntilTheSettlement) {
    for (const Form& form : kForms) {
        SCOPED_TRACE(form.name);
        BoardModel model;
        model.Init(form.size, form.topTier);
        model.SetIsPackedAllowed(form.isPackedAllowed);
        // The first move gives {2, 2, 0, 0} with only the leading 2 marked. The two 2s then touch,
        // so the mark alone keeps the second move from merging them.
        std::vector<int> line = {1, 1, 2, 0};
        line.resize(static_cast<size_t>(form.size), 0);
        ASSERT_TRUE(model.LayOut(LineBoard(form.size, Direction::Lower, 1, line)));
        model.Move(Direction::Lower);
        EXPECT_EQ(ReadLine(model, Direction::Lower, 1)[0], 2);
        EXPECT_TRUE(model.IsMergedCell(model.GetCell(1, 0)));
        EXPECT_EQ(model.Move(Direction::Lower)._steps, 0) << "the merged 2 takes no second ride";
        model.ReleaseMerged();
        EXPECT_FALSE(model.IsMergedCell(model.GetCell(1, 0)));
        // With the mark gone, the same pair of 2s merges into a 3 for 5 * 2 points.
        EXPECT_EQ(model.Move(Direction::Lower)._points, 10);
        EXPECT_EQ(ReadLine(model, Direction::Lower, 1)[0], 3);
    }
}

TEST(BoardModelTest, CheckMovableReadsAnAxis) {
    struct Case {
        const char* what;
        std::vector<int32_t> tiers;
        bool alongJ, alongI;  // CheckMovable(Upper/Lower), CheckMovable(Left/Right)
    };
    const int t = 5;
    const Case cases[] = {
        {"full, no equal neighbours", {1, 2, 1, 2, 2, 1, 2, 1, 1, 2, 1, 2, 2, 1, 2, 1}, false, false},
        {"one empty tile", {1, 2, 1, 2, 2, 1, 2, 1, 1, 2, 1, 2, 2, 1, 2, 0}, true, true},
        {"equal pair along j", {1, 1, 3, 2, 2, 3, 2, 1, 1, 2, 1, 2, 2, 1, 2, 1}, true, false},
        {"equal pair along i", {1, 2, 1, 2, 1, 3, 2, 1, 3, 2, 1, 2, 2, 1, 2, 1}, false, true},
        {"top-tier pairs", {t, t, 1, 2, t, 1, 2, 1, 1, 2, 1, 2, 2, 1, 2, 1}, false, false},
        {"an equal pair across the end of a row is no pair",
         {1, 2, 1, 2, 2, 1, 2, 1, 1, 2, 1, 3, 3, 1, 2, 1},
         false,
         false},
    };
    for (bool isPackedAllowed : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (isPackedAllowed ? ", packed" : ", cell by cell"));
            BoardModel model;
            model.Init(4, t);
            model.SetIsPackedAllowed(isPackedAllowed);
            ASSERT_TRUE(model.LayOut(c.tiers));
            EXPECT_EQ(model.CheckMovable(Direction::Upper), c.alongJ);
            EXPECT_EQ(model.CheckMovable(Direction::Lower), c.alongJ);
            EXPECT_EQ(model.CheckMovable(Direction::Left), c.alongI);
            EXPECT_EQ(model.CheckMovable(Direction::Right), c.alongI);
            EXPECT_FALSE(model.CheckMovable(Direction::None));
        }
    }
}

// Random games played on the packed board and, in step, on the same board cell by cell: every
// move agrees with the reference rule, both forms report the same steps, points and piece moves,
// and keep the same pieces on the same cells in the same lending order. A third board moves
// packed without asking for the piece moves (their own update, line by line) and must keep the
// same pieces, merge marks and released pieces. "Some move is left"
// (CheckMovable Upper or Left) holds exactly when one of the four moves would change the board.
TEST(BoardModelTest, PackedAndCellByCellAgreeThroughRandomPlay) {
    for (int topTier : {18, 7}) {
        SCOPED_TRACE("top tier " + std::to_string(topTier));
        BoardModel packed, cells, unlisted;
        packed.Init(4, topTier);
        cells.Init(4, topTier);
        unlisted.Init(4, topTier);
        cells.SetIsPackedAllowed(false);
        std::mt19937 random(99);
        BoardModel::MoveList packedMoves, cellMoves;
        auto place = [&](int tier) {
            const int free = packed.GetFreeCellCount();
            ASSERT_EQ(cells.GetFreeCellCount(), free);
            const int cell = packed.GetFreeCell(static_cast<int>(random() % static_cast<unsigned>(free)));
            const int piece = cells.RentPiece(cell, tier);
            EXPECT_EQ(packed.RentPiece(cell, tier), piece);
            EXPECT_EQ(unlisted.RentPiece(cell, tier), piece);
        };
        place(1);
        place(1);
        int moves = 0, packedTurns = 0;
        for (int turn = 0; turn < 3000; ++turn) {
            SCOPED_TRACE("turn " + std::to_string(turn));
            const Direction dir = kDirections[random() % 4];
            std::vector<std::vector<int>> expectedLines;
            int expectedPoints = 0;
            for (int k = 0; k < 4; ++k)
                expectedLines.push_back(ReferenceLine(ReadLine(cells, dir, k), topTier, expectedPoints));
            const bool isAnyMoveLeft = cells.CheckMovable(Direction::Upper) || cells.CheckMovable(Direction::Left);
            ASSERT_EQ(packed.CheckMovable(Direction::Upper) || packed.CheckMovable(Direction::Left), isAnyMoveLeft);
            bool isAnyMove = false;
            for (Direction probe : kDirections) {
                BoardModel copy = cells;
                isAnyMove = isAnyMove || copy.Move(probe)._steps > 0;
            }
            ASSERT_EQ(isAnyMoveLeft, isAnyMove);

            packedTurns += packed.IsPacked() ? 1 : 0;
            const BoardModel::MoveSummary a = packed.Move(dir, &packedMoves);
            const BoardModel::MoveSummary b = cells.Move(dir, &cellMoves);
            const BoardModel::MoveSummary c = unlisted.Move(dir);
            ASSERT_EQ(c._steps, b._steps);
            ASSERT_EQ(c._points, b._points);
            ASSERT_EQ(unlisted.GetLastMergedTier(), cells.GetLastMergedTier());
            for (int cell = 0; cell < 16; ++cell) {
                ASSERT_EQ(unlisted.GetPiece(cell), cells.GetPiece(cell));
                ASSERT_EQ(unlisted.IsMergedCell(cell), cells.IsMergedCell(cell));
            }
            for (int piece = 0; piece < 16; ++piece) ASSERT_EQ(unlisted.GetPieceCell(piece), cells.GetPieceCell(piece));
            for (int k = 0; k < 4; ++k) ASSERT_EQ(ReadLine(cells, dir, k), expectedLines[static_cast<size_t>(k)]);
            ASSERT_EQ(b._points, expectedPoints);
            ASSERT_EQ(a._points, b._points);
            ASSERT_EQ(a._steps, b._steps);
            ASSERT_EQ(packedMoves._count, cellMoves._count);
            int expectedMergedTier = 0;
            for (const BoardModel::PieceMove& move : cellMoves)
                if (move._isMerged) expectedMergedTier = std::max(expectedMergedTier, move._newTier);
            ASSERT_EQ(cells.GetLastMergedTier(), expectedMergedTier);
            ASSERT_EQ(packed.GetLastMergedTier(), expectedMergedTier);
            for (int m = 0; m < packedMoves._count; ++m) {
                const BoardModel::PieceMove& x = packedMoves._entryList[static_cast<size_t>(m)];
                const BoardModel::PieceMove& y = cellMoves._entryList[static_cast<size_t>(m)];
                ASSERT_EQ(x._piece, y._piece);
                ASSERT_EQ(x._fromCell, y._fromCell);
                ASSERT_EQ(x._toCell, y._toCell);
                ASSERT_EQ(x._isMerged, y._isMerged);
                ASSERT_EQ(x._absorbedPiece, y._absorbedPiece);
                ASSERT_EQ(x._newTier, y._newTier);
            }
            std::vector<int16_t> releasedA, releasedB, releasedC;
            packed.ReleaseMerged(&releasedA);
            cells.ReleaseMerged(&releasedB);
            unlisted.ReleaseMerged(&releasedC);
            ASSERT_EQ(releasedA, releasedB);
            ASSERT_EQ(releasedC, releasedB);
            for (int cell = 0; cell < 16; ++cell) {
                ASSERT_EQ(packed.GetTier(cell), cells.GetTier(cell));
                ASSERT_EQ(packed.GetPiece(cell), cells.GetPiece(cell));
                if (cells.GetPiece(cell) != BoardModel::kNoPiece) {
                    ASSERT_EQ(cells.GetPieceCell(cells.GetPiece(cell)), cell);
                }
            }
            ASSERT_EQ(packed.GetLendPieceList(), cells.GetLendPieceList());
            ASSERT_EQ(packed.GetIdlePieceList(), cells.GetIdlePieceList());
            ASSERT_EQ(unlisted.GetLendPieceList(), cells.GetLendPieceList());
            ASSERT_EQ(unlisted.GetIdlePieceList(), cells.GetIdlePieceList());
            // Every piece is lent or idle, once; at rest every lent piece stands on a cell.
            std::multiset<int16_t> all(cells.GetLendPieceList().begin(), cells.GetLendPieceList().end());
            all.insert(cells.GetIdlePieceList().begin(), cells.GetIdlePieceList().end());
            ASSERT_EQ(all.size(), 16u);
            ASSERT_EQ(std::set<int16_t>(all.begin(), all.end()).size(), 16u);
            ASSERT_EQ(static_cast<int>(cells.GetLendPieceList().size()), 16 - cells.GetFreeCellCount());

            if (a._steps > 0) {
                ++moves;
                place(random() % 100 < 90 ? 1 : 2);
            } else if (!isAnyMoveLeft) {
                packed.ClearAll();
                cells.ClearAll();
                unlisted.ClearAll();
                place(1);
                place(1);
            }
        }
        EXPECT_GT(moves, 1500);
        EXPECT_GT(packedTurns, 1000);
    }
}

// The packed board counts and finds its empty cells as the cell-by-cell board does, on boards
// from empty to full, for every index (those past the empty cells find none).
TEST(BoardModelTest, EmptyCellsAreFoundAlikeInBothForms) {
    BoardModel packed, cells;
    packed.Init(4, 18);
    cells.Init(4, 18);
    cells.SetIsPackedAllowed(false);
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        std::vector<int32_t> tiers(16, 0);
        const int rides = round % 17;  // 0 (empty) to 16 (full)
        for (int k = 0; k < rides; ++k) tiers[static_cast<size_t>(k)] = 1 + static_cast<int>(random() % 15);
        std::shuffle(tiers.begin(), tiers.end(), random);
        ASSERT_TRUE(packed.LayOut(tiers));
        ASSERT_TRUE(cells.LayOut(tiers));
        ASSERT_TRUE(packed.IsPacked());
        ASSERT_EQ(packed.GetFreeCellCount(), 16 - rides);
        ASSERT_EQ(cells.GetFreeCellCount(), 16 - rides);
        for (int index = -1; index <= 17; ++index)
            ASSERT_EQ(packed.GetFreeCell(index), cells.GetFreeCell(index)) << index;
    }
}

TEST(BoardModelTest, PiecesAreLentInPoolOrderAndReturnLastInLine) {
    BoardModel model;
    model.Init(4, 12);
    ASSERT_TRUE(model.LayOut({1, 0, 2, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4}));
    // The layout lends pieces in cell order: cells 0, 2, 5 and 15 get pieces 0, 1, 2 and 3.
    EXPECT_EQ(model.GetLendPieceList(), (std::vector<int16_t>{0, 1, 2, 3}));
    EXPECT_EQ(model.GetPiece(5), 2);
    EXPECT_TRUE(model.TurnInPiece(1));
    EXPECT_FALSE(model.TurnInPiece(1)) << "no longer lent";
    EXPECT_EQ(model.GetTier(2), 0);
    // A returned piece goes to the back of the idle list, so the next rental takes piece 4 and not
    // the piece 1 just given back.
    EXPECT_EQ(model.GetIdlePieceList().back(), 1);
    EXPECT_EQ(model.RentPiece(6, 5), 4) << "the first idle piece";
    EXPECT_EQ(model.GetLendPieceList(), (std::vector<int16_t>{0, 2, 3, 4}));
    EXPECT_FALSE(model.LayOut({1, 2, 3})) << "wrong length";
    EXPECT_FALSE(model.LayOut(std::vector<int32_t>(16, 13))) << "past the top tier";
    // Cell 6 still holds the tier 5 rented above, so both layouts were refused before anything was
    // cleared.
    EXPECT_EQ(model.GetTier(6), 5) << "a refused layout changes nothing";
}

// A merged ride keeps its own place in the lending order; the piece it absorbed leaves at the
// settlement.
TEST(BoardModelTest, TheAbsorbedPieceLeavesAtTheSettlement) {
    BoardModel model;
    model.Init(4, 12);
    ASSERT_TRUE(model.LayOut(LineBoard(4, Direction::Left, 0, {1, 1, 3, 0})));  // pieces 0, 1, 2
    BoardModel::MoveList moves;
    model.Move(Direction::Left, &moves);
    ASSERT_EQ(moves._count, 2);
    // The ride that moves survives the merge and the one standing at the edge is absorbed. Piece 1
    // takes over cell 0 from piece 0, and the second entry is piece 2 closing up behind it.
    EXPECT_EQ(moves._entryList[0]._piece, 1);
    EXPECT_TRUE(moves._entryList[0]._isMerged);
    EXPECT_EQ(moves._entryList[0]._absorbedPiece, 0);
    EXPECT_EQ(moves._entryList[0]._newTier, 2);
    // An absorbed piece has no cell, so code that walks the lent pieces before the settlement must
    // expect -1.
    EXPECT_EQ(model.GetPieceCell(0), -1);
    EXPECT_EQ(model.GetLendPieceList(), (std::vector<int16_t>{0, 1, 2})) << "still lent until settled";
    std::vector<int16_t> released;
    model.ReleaseMerged(&released);
    EXPECT_EQ(released, std::vector<int16_t>{0});
    EXPECT_EQ(model.GetLendPieceList(), (std::vector<int16_t>{1, 2}));
    EXPECT_EQ(model.GetPieceTier(1), 2);
}

// The path starts at (3, 3), follows j = 3 down to i = 0 and turns into j = 2 at the same end. The
// fifth ride, on (0, 2), proves the turn; four rides would fit on the first line.
TEST(BoardModelTest, TheSortFollowsTheSnakePathHighestFirst) {
    BoardModel model;
    model.Init(4, 12);
    std::vector<int32_t> tiers(16, 0);
    tiers[0 * 4 + 0] = 1;
    tiers[2 * 4 + 1] = 4;
    tiers[3 * 4 + 0] = 2;
    tiers[1 * 4 + 2] = 4;
    tiers[2 * 4 + 3] = 3;
    ASSERT_TRUE(model.LayOut(tiers));
    model.SortPieces();
    std::vector<int32_t> expected(16, 0);
    expected[3 * 4 + 3] = 4;
    expected[2 * 4 + 3] = 4;
    expected[1 * 4 + 3] = 3;
    expected[0 * 4 + 3] = 2;
    expected[0 * 4 + 2] = 1;
    std::vector<int32_t> sorted;
    model.GetTiers(sorted);
    EXPECT_EQ(sorted, expected);
    // The sort moves pieces between cells, so both lookup tables must have been updated together.
    for (int16_t piece : model.GetLendPieceList()) EXPECT_EQ(model.GetPiece(model.GetPieceCell(piece)), piece);
    // The lending order follows the tiers, ties in their former order.
    std::vector<int> lentTiers;
    // The lending order runs from the lowest tier up, opposite to the path, which starts with the
    // highest.
    for (int16_t piece : model.GetLendPieceList()) lentTiers.push_back(model.GetPieceTier(piece));
    EXPECT_TRUE(std::is_sorted(lentTiers.begin(), lentTiers.end()));
}

// Thirty saves leave turns 5 to 29. The oldest entry thus has score 50 and tier 6 on cell 0, and
// the newest has score 290.
TEST(BoardModelTest, SnapshotsKeepTheLast25WithTheirPopulation) {
    BoardModel model;
    model.Init(4, 12);
    PrevData history;
    for (int turn = 0; turn < 30; ++turn) {
        model._score = turn * 10;
        // The modulo keeps the tier within 1 to 12; without it turn 12 would ask for tier 13 and
        // the layout would be refused.
        ASSERT_TRUE(model.LayOut(LineBoard(4, Direction::Left, 0, {1 + turn % 12, 0, 0, 0})));
        model.SaveSnapshot(history);
    }
    ASSERT_EQ(history._prevRideIndexList.size(), 25u);
    // Boards and scores are dropped together, so the same index in both lists belongs to the same
    // turn.
    ASSERT_EQ(history._prevScoreList.size(), 25u);
    EXPECT_EQ(history._prevScoreList.front(), 50);
    EXPECT_EQ(history._prevRideIndexList.front()[0], 1 + 5 % 12);
    EXPECT_EQ(history._prevScoreList.back(), 290);
}

}  // namespace
