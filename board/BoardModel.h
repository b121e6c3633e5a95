#pragma once
// The board's rules as plain data, with no scene object: the tiers of the size x size grid, the
// ride pieces standing on it (the fixed pool, each piece lent or idle, in the order the board
// lent them), the move and merge in the four directions, CheckMovable, the points of a move and
// of the game, and the highest tier counted at settlement. PlayBoardController shows what this
// model says; rules tests, benchmarks and the balance simulator run it directly.
//
// Cells: tile [i][j] is cell i x size + j. Pieces are numbered 0 .. size² - 1 in pool order.
//
// A 4 x 4 board whose tiers all lie below min(top tier, 16) is kept as 4-bit codes in one 64-bit
// word, and a move is four lookups of BoardMoveTable; any other board (another size, a tier past
// the codes, merge marks left from an unsettled move) runs the same rule cell by cell. Where a
// packed move leaves the pieces is worked out when something first asks for them.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "board/Direction.h"

class PrevData;

// Aligned to a cache line: every field a packed move reads or writes lies in the first one.
class alignas(64) BoardModel {
    // The packed move's fields, first and together (see the alignment above).
    uint64_t _packedTiers = 0;   // while _isPacked: cell c in bits 4c .. 4c + 3
    uint64_t _pendingLines = 0;  // the lines a pending move read
    int _topTier = 0;
    int16_t _size = 0;  // small, so that the whole model fits three cache lines
    int16_t _cellCount = 0;
    uint8_t _pendingDir = 0;  // a Direction
    bool _isPacked = false;
    bool _isPackedAllowed = true;
    bool _hasMergeMarks = false;
    bool _hasOffBoardPieces = false;  // a lent piece may stand on no cell (absorbed) until settled
    // A packed move whose piece moves are not yet applied: _pendingDir and _pendingLines.
    bool _isMovePending = false;
    static constexpr int16_t kMergedTierInLines = -1;
    int16_t _lastMergedTier = 0;  // GetLastMergedTier, or kMergedTierInLines

public:
    // The game's counters: population, the merge points of the moves not yet settled, and the
    // highest tier counted at settlement.
    int32_t _score = 0;
    int32_t _matchingScore = 0;
    int _currentMaxTier = 0;

    static constexpr int kPackedSize = 4;
    static constexpr int kMaxSize = 128;  // cells and pieces are 16-bit numbers
    static constexpr int kNoPiece = -1;
    static constexpr int kMergePointsPerTier = 5;
    static constexpr int kMaxPrevStateCount = 25;  // undo snapshots kept

    // One piece that moved: from and to cells, the tier standing on the target once the move is
    // done (for a merged piece its new tier), and for a merged piece the piece it absorbed.
    struct PieceMove {
        int16_t _piece = kNoPiece;
        int16_t _fromCell = 0;
        int16_t _toCell = 0;
        int16_t _absorbedPiece = kNoPiece;
        int32_t _newTier = 0;
        bool _isMerged = false;
    };
    // The piece moves of one move, in a list sized once and reused (no allocation per move).
    struct MoveList {
        std::vector<PieceMove> _entryList;  // the first _count entries are the move's
        int _count = 0;
        const PieceMove* begin() const { return _entryList.data(); }
        const PieceMove* end() const { return _entryList.data() + _count; }
        bool IsEmpty() const { return _count == 0; }
        void Clear() { _count = 0; }
        void Reserve(int count);
        PieceMove& Append();
    };
    struct MoveSummary {
        int _steps = 0;   // one per tile slid onto and one per merge
        int _points = 0;  // 5 x (new tier - 1) per merge
    };

    // Builds an empty board of size x size with size² idle pieces; topTier is the catalogue's
    // highest tier (rides of it never merge). Allocates here only.
    void Init(int size, int topTier);
    // A catalogue with another top tier (tests load several).
    void SetTopTier(int topTier);
    bool IsBuilt() const { return _size > 0; }
    int GetSize() const { return _size; }
    int GetCellCount() const { return _cellCount; }
    int GetTopTier() const { return _topTier; }
    int GetCell(int row, int column) const { return row * _size + column; }

    int GetTier(int cell) const {
        return _isPacked ? static_cast<int>((_packedTiers >> (4 * cell)) & 0xF)
                         : _tierList[static_cast<std::size_t>(cell)];
    }
    int GetPiece(int cell);          // kNoPiece on an empty cell
    int GetPieceCell(int piece);     // -1 when the piece stands on no cell
    const int16_t* GetPieceCells();  // the cell of every piece as GetPieceCell, by piece
    int GetPieceTier(int piece);     // 0 for an idle or absorbed piece
    bool IsMergedCell(int cell);     // the piece there came from a merge not yet settled
    // Lent pieces in lending order (absorbed ones included until settled) and idle ones in pool
    // order (the next to lend first).
    const std::vector<int16_t>& GetLendPieceList();
    const std::vector<int16_t>& GetIdlePieceList();
    int GetFreeCellCount() const;
    int GetFreeCell(int index) const;                     // index-th empty cell, counted from cell 0
    void GetTiers(std::vector<int32_t>& tierList) const;  // every cell, 0 when empty

    // Lends the first idle piece onto an empty cell with this tier; kNoPiece when none is idle.
    int RentPiece(int cell, int tier);
    // Returns a lent piece to the pool (last in line) and empties the cell it stands on; false
    // for a piece that is not lent.
    bool TurnInPiece(int piece);
    // Every lent piece back to the pool, last lent first.
    void ClearAll();
    // Validates tierList (size² tiers from 0 to the top tier) and lays it out on an emptied
    // board, lending pieces in cell order; false (board unchanged) when it does not fit.
    bool IsValidLayout(const std::vector<int32_t>& tierList) const;
    bool LayOut(const std::vector<int32_t>& tierList);
    // Sets a standing ride's tier (MagicStick); logical only, no merge mark.
    void SetTier(int cell, int tier);

    // One move towards dir; None does nothing. With moveList, it is filled (cleared first) with
    // every piece that moved, line by line from line 0, each line from its leading edge.
    MoveSummary Move(Direction dir, MoveList* moveList = nullptr);
    // The highest tier the merges of the last move made, 0 when nothing merged. A packed move
    // leaves it to be read from its lines when asked: most moves' callers never ask.
    int GetLastMergedTier() const;
    // What Move(dir) would report, the board left as it is, read from the line table on a packed
    // board without merge marks; false (summary unset) on any other board or for a merge past
    // the 4-bit codes.
    bool PreviewMove(Direction dir, MoveSummary& summary) const;
    // The piece moves of the last packed move while they are still to be worked out (nothing has
    // asked for the pieces since): fills moveList as Move would have; false otherwise.
    bool ListPendingMove(MoveList& moveList);
    bool IsPacked() const { return _isPacked; }
    // With false the board always runs the cell-by-cell rule (comparisons of the two forms).
    void SetIsPackedAllowed(bool isAllowed);
    // Whether a move along the axis of dir (Upper/Lower or Left/Right) could change the board.
    bool CheckMovable(Direction dir) const;
    // First step of a settlement: the merge marks go and the absorbed pieces return to the pool,
    // last lent first; each is appended to releasedList when given.
    void ReleaseMerged(std::vector<int16_t>* releasedList = nullptr);
    // Sorts the lent pieces by tier (stable) and lays them out along the snake path from the top
    // corner [s-1][s-1], heading Left and turning through Lower at each edge, highest first.
    void SortPieces();

    // Undo history: appends the board and _score, dropping the oldest past kMaxPrevStateCount.
    void SaveSnapshot(PrevData& history) const;

private:
    int CellOf(Direction dir, int line, int position) const;
    int GetPackedLimit() const;
    // Applies a pending packed move to the pieces (listing them in moveList when given).
    void FlushPendingMove(MoveList* moveList) {
        if (_isMovePending) ApplyPendingMove(moveList);
    }
    void ApplyPendingMove(MoveList* moveList);
    void ApplyPendingLines();
    void Unpack();
    void TryPack();
    void SetCellTier(int cell, int tier);
    MoveSummary MoveCells(Direction dir, MoveList* moveList);
    MoveSummary MovePacked(Direction dir, MoveList* moveList);  // the 4 x 4 packed board's move
    // The packed move's rarer steps, out of its way: the list asked for, a low top tier.
    [[gnu::noinline]] void FinishPackedMove(MoveList* moveList, bool isMerged);
    [[gnu::noinline]] MoveSummary MoveUnpacked(Direction dir, MoveList* moveList);
    void RebuildPieceCells();

    std::vector<int32_t> _tierList;        // while not _isPacked
    std::vector<int16_t> _cellPieceList;   // piece per cell (behind a pending move)
    std::vector<uint8_t> _cellMergedList;  // merge marks (behind a pending move)
    // Cell per piece, -1 off the board (behind a pending move), from index 1: index 0 is a spare
    // slot that the pending move's branch-free update writes for "no piece" (kNoPiece = -1).
    std::vector<int16_t> _pieceCellList;
    int16_t* PieceCells() { return _pieceCellList.data() + 1; }
    std::vector<int16_t> _lendPieceList;
    std::vector<int16_t> _idlePieceList;
};
static_assert(sizeof(BoardModel) <= 192, "a model in three cache lines");
