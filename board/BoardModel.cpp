#include "board/BoardModel.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "board/BoardMoveTable.h"
#include "data/PrevData.h"
#include "engine/util/Assert.h"

namespace {
constexpr uint64_t kNibbleLowBits = 0x1111111111111111ULL;

// The 4 x 4 nibble grid with row r in bits 16r .. 16r + 15, read as columns.
constexpr uint64_t Transpose(uint64_t x) {
    const uint64_t a =
        (x & 0xF0F00F0FF0F00F0FULL) | ((x & 0x0000F0F00000F0F0ULL) << 12) | ((x & 0x0F0F00000F0F0000ULL) >> 12);
    return (a & 0xFF00FF0000FF00FFULL) | ((a & 0x00FF00FF00000000ULL) >> 24) | ((a & 0x00000000FF00FF00ULL) << 24);
}

// Each row's four nibbles in reverse order.
constexpr uint64_t ReverseRows(uint64_t x) {
    // Swaps the nibbles of each byte, then the bytes of each row: 0x4321 becomes 0x3412, then
    // 0x1234.
    x = ((x & 0x0F0F0F0F0F0F0F0FULL) << 4) | ((x >> 4) & 0x0F0F0F0F0F0F0F0FULL);
    return ((x & 0x00FF00FF00FF00FFULL) << 8) | ((x >> 8) & 0x00FF00FF00FF00FFULL);
}

static_assert(Transpose(0x0000000000000010ULL) == 0x0000000000010000ULL);  // [0][1] -> [1][0]
static_assert(Transpose(Transpose(0x123456789ABCDEF0ULL)) == 0x123456789ABCDEF0ULL);

// The board as lines for a move towards dir: line k in bits 16k .. 16k + 15, its leading cell
// in the lowest nibble. Cells are packed row by row ([i][j] in nibble 4i + j), so Lower reads
// the rows as they stand, Left the columns (transposed), Upper the rows reversed and Right the
// columns reversed. A branch on the direction costs less than working out every form.
constexpr uint64_t ToLines(uint64_t x, Direction dir) {
    switch (dir) {
        case Direction::Upper: return ReverseRows(x);
        case Direction::Left: return Transpose(x);
        case Direction::Right: return ReverseRows(Transpose(x));
        default: return x;
    }
}

// Undoes ToLines. Both helpers are their own inverse, so only Right, which uses two, has to apply
// them in the opposite order.
constexpr uint64_t FromLines(uint64_t x, Direction dir) {
    switch (dir) {
        case Direction::Upper: return ReverseRows(x);
        case Direction::Left: return Transpose(x);
        case Direction::Right: return Transpose(ReverseRows(x));
        default: return x;
    }
}

static_assert(ToLines(0x0000000000000010ULL, Direction::Upper) == 0x0000000000000100ULL);  // [0][1] at line 0, 2
static_assert(ToLines(0x0000000000000010ULL, Direction::Right) == 0x1ULL << 28);           // [0][1] at line 1, 3
static_assert(FromLines(ToLines(0x123456789ABCDEF0ULL, Direction::Right), Direction::Right) == 0x123456789ABCDEF0ULL);
static_assert(FromLines(ToLines(0x123456789ABCDEF0ULL, Direction::Upper), Direction::Upper) == 0x123456789ABCDEF0ULL);

// Bit 0 of every nibble of x that is 0, within mask.
constexpr uint64_t ZeroNibbles(uint64_t x, uint64_t mask) {
    // A nibble is 0 exactly when its complement has all four bits set. The shifts bring those bits
    // together at bit 0; bits arriving from the next nibble land on bits 1-3, which kNibbleLowBits
    // drops.
    const uint64_t n = ~x;
    return n & (n >> 1) & (n >> 2) & (n >> 3) & kNibbleLowBits & mask;
}

constexpr int NibbleOf(uint64_t x, int index) { return static_cast<int>((x >> (4 * index)) & 0xF); }

// The cell of position m of line k for a move towards dir on the packed board, as ToLines reads.
struct PackedCells {
    int8_t _cell[4][4][4];  // [dir][line][position]
};
constexpr PackedCells MakePackedCells() {
    PackedCells cells{};
    for (int k = 0; k < 4; ++k) {
        for (int m = 0; m < 4; ++m) {
            cells._cell[static_cast<int>(Direction::Upper)][k][m] = static_cast<int8_t>(k * 4 + 3 - m);
            cells._cell[static_cast<int>(Direction::Left)][k][m] = static_cast<int8_t>(m * 4 + k);
            cells._cell[static_cast<int>(Direction::Right)][k][m] = static_cast<int8_t>((3 - m) * 4 + k);
            cells._cell[static_cast<int>(Direction::Lower)][k][m] = static_cast<int8_t>(k * 4 + m);
        }
    }
    return cells;
}
constexpr PackedCells kPackedCells = MakePackedCells();
}  // namespace

// Grows only; _count, not the vector's size, tells how many entries are in use.
void BoardModel::MoveList::Reserve(int count) {
    if (static_cast<int>(_entryList.size()) < count) _entryList.resize(static_cast<size_t>(count));
}

// The entry may still hold an earlier move's values, so the caller has to set every field. The
// reference lasts until the list next grows.
BoardModel::PieceMove& BoardModel::MoveList::Append() {
    Reserve(_count + 1);
    return _entryList[static_cast<size_t>(_count++)];
}

void BoardModel::Init(int size, int topTier) {
    // Pieces and cells are 16-bit numbers.
    QUILLBY_ASSERT(size >= 0 && size <= kMaxSize, "board size past the model's 16-bit cells");
    if (size < 0 || size > kMaxSize) size = 0;
    _size = static_cast<int16_t>(size);
    _cellCount = static_cast<int16_t>(size * size);
    _topTier = topTier;
    _tierList.assign(static_cast<size_t>(_cellCount), 0);
    _cellPieceList.assign(static_cast<size_t>(_cellCount), kNoPiece);
    _cellMergedList.assign(static_cast<size_t>(_cellCount), 0);
    _pieceCellList.assign(static_cast<size_t>(_cellCount) + 1, -1);
    _lendPieceList.clear();
    _lendPieceList.reserve(static_cast<size_t>(_cellCount));
    _idlePieceList.clear();
    _idlePieceList.reserve(static_cast<size_t>(_cellCount) + 1);  // the pool and ReleaseMerged's spare slot
    for (int piece = 0; piece < _cellCount; ++piece) _idlePieceList.push_back(static_cast<int16_t>(piece));
    _isPacked = false;
    _packedTiers = 0;
    _hasMergeMarks = _hasOffBoardPieces = false;
    _isMovePending = false;
    _score = _matchingScore = 0;
    _currentMaxTier = 0;
    TryPack();
}

// The packing limit depends on the top tier, so the tiers return to the list and are tested
// against the new limit. If a tier 10 stands when the top tier drops from 12 to 10, the board
// stays unpacked.
void BoardModel::SetTopTier(int topTier) {
    if (topTier == _topTier) return;
    FlushPendingMove(nullptr);
    if (_isPacked) Unpack();
    _topTier = topTier;
    TryPack();
}

void BoardModel::SetIsPackedAllowed(bool isAllowed) {
    _isPackedAllowed = isAllowed;
    FlushPendingMove(nullptr);
    if (!isAllowed) Unpack();
    else TryPack();
}

// Packed tiers lie strictly below this limit. As it never exceeds the top tier, any two equal
// rides on a packed board may merge, which the table lookups and CheckMovable rely on. With top
// tier 12, the highest packed tier is 11.
int BoardModel::GetPackedLimit() const { return std::min(_topTier, BoardMoveTable::kMaxTier + 1); }

int BoardModel::CellOf(Direction dir, int line, int position) const {
    switch (dir) {
        case Direction::Left: return GetCell(position, line);
        case Direction::Right: return GetCell(_size - 1 - position, line);
        case Direction::Lower: return GetCell(line, position);
        default: return GetCell(line, _size - 1 - position);  // Upper
    }
}

// Writes to whichever form is current, leaving the packed one first when the tier does not fit. It
// never packs again by itself, so a caller that lowers tiers has to call TryPack.
void BoardModel::SetCellTier(int cell, int tier) {
    if (_isPacked && tier >= GetPackedLimit()) Unpack();
    if (_isPacked) {
        const int shift = 4 * cell;
        _packedTiers = (_packedTiers & ~(0xFULL << shift)) | (static_cast<uint64_t>(tier) << shift);
    } else {
        _tierList[static_cast<size_t>(cell)] = tier;
    }
}

int BoardModel::GetPiece(int cell) {
    FlushPendingMove(nullptr);
    return _cellPieceList[static_cast<size_t>(cell)];
}

void BoardModel::RebuildPieceCells() {
    std::fill(_pieceCellList.begin(), _pieceCellList.end(), static_cast<int16_t>(-1));
    for (int cell = 0; cell < _cellCount; ++cell) {
        const int piece = _cellPieceList[static_cast<size_t>(cell)];
        if (piece != kNoPiece) PieceCells()[piece] = static_cast<int16_t>(cell);
    }
}

int BoardModel::GetPieceCell(int piece) {
    if (piece < 0 || piece >= _cellCount) return -1;
    FlushPendingMove(nullptr);
    return PieceCells()[piece];
}

const int16_t* BoardModel::GetPieceCells() {
    FlushPendingMove(nullptr);
    return PieceCells();
}

int BoardModel::GetPieceTier(int piece) {
    const int cell = GetPieceCell(piece);
    return cell < 0 ? 0 : GetTier(cell);
}

bool BoardModel::IsMergedCell(int cell) {
    FlushPendingMove(nullptr);
    return _cellMergedList[static_cast<size_t>(cell)] != 0;
}

// No flush is needed here: a pending move changes neither list, as absorbed pieces stay lent until
// ReleaseMerged.
const std::vector<int16_t>& BoardModel::GetLendPieceList() { return _lendPieceList; }
const std::vector<int16_t>& BoardModel::GetIdlePieceList() { return _idlePieceList; }

int BoardModel::GetFreeCellCount() const {
    if (_isPacked) {
        // One bit per empty cell, at the bottom of its nibble: the product sums the nibbles into
        // the top one (no partial sum below it reaches 16), with 16 itself for an empty board.
        const uint64_t free = ZeroNibbles(_packedTiers, ~0ULL);
        return free == kNibbleLowBits ? 16 : static_cast<int>((free * kNibbleLowBits) >> 60);
    }
    return static_cast<int>(std::count(_tierList.begin(), _tierList.end(), 0));
}

int BoardModel::GetFreeCell(int index) const {
    if (_isPacked) {
        const uint64_t free = ZeroNibbles(_packedTiers, ~0ULL);  // bit 4c for each empty cell c
        if (index < 0 || index >= GetFreeCellCount()) return -1;
        if (free == kNibbleLowBits) return index;
        // Nibble c of the product counts the empty cells 0 .. c (below 16 on a board with a ride),
        // so the cell is the number of nibbles whose count is at most index. Counted without a
        // loop in two sets of byte lanes: 16 + index - count keeps bit 4 exactly then.
        constexpr uint64_t kByteLowBits = 0x0101010101010101ULL;
        const uint64_t counts = free * kNibbleLowBits;
        const uint64_t bound = static_cast<uint64_t>(16 + index) * kByteLowBits;
        const uint64_t even = ((bound - (counts & 0x0F0F0F0F0F0F0F0FULL)) >> 4) & kByteLowBits;
        const uint64_t odd = ((bound - ((counts >> 4) & 0x0F0F0F0F0F0F0F0FULL)) >> 4) & kByteLowBits;
        return static_cast<int>(((even + odd) * kByteLowBits) >> 56);
    }
    for (int cell = 0; cell < _cellCount; ++cell)
        if (GetTier(cell) == 0 && index-- == 0) return cell;
    return -1;
}

void BoardModel::GetTiers(std::vector<int32_t>& tierList) const {
    tierList.resize(static_cast<size_t>(_cellCount));
    for (int cell = 0; cell < _cellCount; ++cell) tierList[static_cast<size_t>(cell)] = GetTier(cell);
}

int BoardModel::RentPiece(int cell, int tier) {
    FlushPendingMove(nullptr);
    if (_idlePieceList.empty()) return kNoPiece;
    const int16_t piece = _idlePieceList.front();
    _idlePieceList.erase(_idlePieceList.begin());
    _lendPieceList.push_back(piece);
    // A piece still on the cell (against the caller's promise of an empty one) is left off the
    // board, as an absorbed one is, until the next settlement returns it.
    if (const int old = _cellPieceList[static_cast<size_t>(cell)]; old != kNoPiece) {
        PieceCells()[old] = -1;
        _hasOffBoardPieces = true;
    }
    _cellPieceList[static_cast<size_t>(cell)] = piece;
    PieceCells()[piece] = static_cast<int16_t>(cell);
    _cellMergedList[static_cast<size_t>(cell)] = 0;
    SetCellTier(cell, tier);
    return piece;
}

bool BoardModel::TurnInPiece(int piece) {
    auto it = std::find(_lendPieceList.begin(), _lendPieceList.end(), piece);
    if (it == _lendPieceList.end()) return false;
    const int cell = GetPieceCell(piece);
    _lendPieceList.erase(it);
    _idlePieceList.push_back(static_cast<int16_t>(piece));
    PieceCells()[piece] = -1;
    if (cell >= 0) {
        _cellPieceList[static_cast<size_t>(cell)] = kNoPiece;
        _cellMergedList[static_cast<size_t>(cell)] = 0;
        SetCellTier(cell, 0);
    }
    return true;
}

void BoardModel::ClearAll() {
    while (!_lendPieceList.empty()) TurnInPiece(_lendPieceList.back());
    // TurnInPiece has cleared the mark on each cell it emptied, so no merge is left to settle.
    _hasMergeMarks = _hasOffBoardPieces = false;
    TryPack();
}

bool BoardModel::IsValidLayout(const std::vector<int32_t>& tierList) const {
    if (!IsBuilt() || tierList.size() != static_cast<size_t>(_cellCount)) return false;
    return std::all_of(tierList.begin(), tierList.end(),
                       [this](int32_t tier) { return tier >= 0 && tier <= _topTier; });
}

bool BoardModel::LayOut(const std::vector<int32_t>& tierList) {
    // Checked before ClearAll, so a refused layout costs nothing. The top tier itself is accepted,
    // although it keeps the board out of the packed form.
    if (!IsValidLayout(tierList)) return false;
    ClearAll();
    for (int cell = 0; cell < _cellCount; ++cell)
        if (tierList[static_cast<size_t>(cell)] > 0) RentPiece(cell, tierList[static_cast<size_t>(cell)]);
    TryPack();
    return true;
}

void BoardModel::SetTier(int cell, int tier) {
    FlushPendingMove(nullptr);
    SetCellTier(cell, tier);
}

// Converts the tiers only; piece tables and merge marks are the same in both forms. The word keeps
// its old value, which GetTier ignores from here on.
void BoardModel::Unpack() {
    if (!_isPacked) return;
    for (int cell = 0; cell < _cellCount; ++cell) _tierList[static_cast<size_t>(cell)] = NibbleOf(_packedTiers, cell);
    _isPacked = false;
}

void BoardModel::TryPack() {
    if (_isPacked || !_isPackedAllowed || _size != kPackedSize) return;
    const int limit = GetPackedLimit();
    // Built in a local, so a tier at the limit can end the attempt with the list form intact.
    // Tiers 1, 0, 3 in cells 0 to 2 give 0x301.
    uint64_t packed = 0;
    for (int cell = 0; cell < _cellCount; ++cell) {
        const int tier = _tierList[static_cast<size_t>(cell)];
        if (tier >= limit) return;
        packed |= static_cast<uint64_t>(tier) << (4 * cell);
    }
    _packedTiers = packed;
    _isPacked = true;
}

BoardModel::MoveSummary BoardModel::Move(Direction dir, MoveList* moveList) {
    if (moveList) moveList->Clear();
    if (static_cast<uint32_t>(dir) > static_cast<uint32_t>(Direction::Lower)) return {};
    FlushPendingMove(nullptr);
    if (!_isPacked || _hasMergeMarks) return MoveCells(dir, moveList);
    return MovePacked(dir, moveList);
}

// Kept apart from Move so that each return hands the summary back in registers.
BoardModel::MoveSummary BoardModel::MovePacked(Direction dir, MoveList* moveList) {
    const uint64_t lines = ToLines(_packedTiers, dir);
    uint64_t newLines = 0;
    uint32_t sum = 0;  // steps in bits 0-4, points from bit 5
#pragma GCC unroll 4
    for (int k = 0; k < kPackedSize; ++k) {
        const uint32_t line = static_cast<uint32_t>(lines >> (16 * k));
        const uint32_t entry = BoardMoveTable::GetLineResult(line);
        newLines |= static_cast<uint64_t>(entry & BoardMoveTable::kLineMask) << (16 * k);
        sum += entry >> BoardMoveTable::kStepsShift;
    }
    constexpr int kPointsShift = BoardMoveTable::kPointsShift - BoardMoveTable::kStepsShift;
    if (sum >= BoardMoveTable::kOverflowPoints << kPointsShift) [[unlikely]] {
        return MoveUnpacked(dir, moveList);
    }
    const bool isMerged = sum >= 1u << kPointsShift;
    // Nothing here hangs on a branch: a move that changes nothing leaves the same tiers, no
    // pending move and no marks (none were there, or the move would have gone cell by cell).
    _packedTiers = FromLines(newLines, dir);
    _isMovePending = (sum & BoardMoveTable::kStepsMask) != 0;
    _pendingDir = static_cast<uint8_t>(dir);
    _pendingLines = lines;
    _hasMergeMarks = isMerged;
    _hasOffBoardPieces |= isMerged;
    _lastMergedTier = isMerged ? kMergedTierInLines : 0;
    _matchingScore += static_cast<int32_t>(sum >> kPointsShift);
    if (moveList || GetPackedLimit() <= BoardMoveTable::kMaxTier) [[unlikely]]
        FinishPackedMove(moveList, isMerged);
    return {static_cast<int>(sum & BoardMoveTable::kStepsMask), static_cast<int>(sum >> kPointsShift)};
}

BoardModel::MoveSummary BoardModel::MoveUnpacked(Direction dir, MoveList* moveList) {
    // A merge past the 4-bit codes: this board leaves the packed form.
    Unpack();
    return MoveCells(dir, moveList);
}

void BoardModel::FinishPackedMove(MoveList* moveList, bool isMerged) {
    if (moveList) FlushPendingMove(moveList);
    // A merge may reach a top tier below the codes' range, which the tables would merge again.
    if (GetPackedLimit() <= BoardMoveTable::kMaxTier && isMerged) {
        const uint64_t add =
            static_cast<uint64_t>(BoardMoveTable::kMaxTier + 1 - GetPackedLimit()) * 0x0101010101010101ULL;
        const uint64_t even = (_packedTiers & 0x0F0F0F0F0F0F0F0FULL) + add;
        const uint64_t odd = ((_packedTiers >> 4) & 0x0F0F0F0F0F0F0F0FULL) + add;
        if ((even | odd) & 0x1010101010101010ULL) {
            FlushPendingMove(nullptr);
            Unpack();
        }
    }
}

bool BoardModel::PreviewMove(Direction dir, MoveSummary& summary) const {
    if (!_isPacked || _hasMergeMarks || static_cast<uint32_t>(dir) > static_cast<uint32_t>(Direction::Lower))
        return false;
    const uint64_t lines = ToLines(_packedTiers, dir);
    uint32_t sum = 0;  // as Move adds it up
    for (int k = 0; k < kPackedSize; ++k)
        sum += BoardMoveTable::GetLineResult(static_cast<uint32_t>(lines >> (16 * k))) >> BoardMoveTable::kStepsShift;
    constexpr int kPointsShift = BoardMoveTable::kPointsShift - BoardMoveTable::kStepsShift;
    if (sum >= BoardMoveTable::kOverflowPoints << kPointsShift) return false;
    summary = {static_cast<int>(sum & BoardMoveTable::kStepsMask), static_cast<int>(sum >> kPointsShift)};
    return true;
}

bool BoardModel::ListPendingMove(MoveList& moveList) {
    moveList.Clear();
    if (!_isMovePending) return false;
    // Uses the record up: a second call finds nothing pending and returns false with an empty
    // list.
    FlushPendingMove(&moveList);
    return true;
}

void BoardModel::ApplyPendingMove(MoveList* moveList) {
    _isMovePending = false;
    if (!moveList) {
        ApplyPendingLines();
        return;
    }
    const auto& cellOf = kPackedCells._cell[_pendingDir];
    int16_t* cellPiece = _cellPieceList.data();
    int16_t* pieceCell = PieceCells();
    uint8_t* cellMerged = _cellMergedList.data();
    // Locals, so that the byte stores below do not make the compiler read these again. The
    // board's pieces are hot in the cache: a plain loop over the moved ones is the fastest.
    const uint64_t tiers = _packedTiers, lines = _pendingLines;
    moveList->Reserve(kPackedSize * (kPackedSize - 1));
    int count = 0;
    for (int k = 0; k < kPackedSize; ++k) {
        const uint32_t line = static_cast<uint32_t>(lines >> (16 * k)) & BoardMoveTable::kLineMask;
        const uint16_t moves = BoardMoveTable::GetLineMoves(line);
        // Bit 2p for each position p whose ride moves (its target differs from p: 3 2 1 0 stays).
        const uint32_t diff = (moves ^ 0xE4u) & 0xFFu;
        for (uint32_t moved = (diff | (diff >> 1)) & 0x55u; moved != 0; moved &= moved - 1) {
            const int p = __builtin_ctz(moved) / 2;
            const int q = BoardMoveTable::GetTarget(moves, p);
            const int from = cellOf[k][p], to = cellOf[k][q];
            const bool isMerged = BoardMoveTable::IsMerged(moves, p);
            const int16_t piece = cellPiece[from];
            // Without a merge the target holds no piece (kNoPiece), whose write lands in the
            // spare slot: no branch on how the rides happen to merge.
            const int16_t absorbed = cellPiece[to];
            PieceMove& out = moveList->_entryList[static_cast<size_t>(count++)];
            out._piece = piece;
            out._fromCell = static_cast<int16_t>(from);
            out._toCell = static_cast<int16_t>(to);
            out._isMerged = isMerged;
            out._absorbedPiece = absorbed;
            out._newTier = NibbleOf(tiers, to);
            pieceCell[absorbed] = -1;
            cellMerged[to] |= static_cast<uint8_t>(isMerged);
            cellPiece[to] = piece;
            cellPiece[from] = kNoPiece;
            pieceCell[piece] = static_cast<int16_t>(to);
        }
    }
    moveList->_count = count;
}

// The same update with no list asked for, a line at a time and without a branch per piece, so
// that its cost does not hang on how the rides happen to move. Every position p of a line writes
// its piece onto its target (an empty cell's target is itself); going from the leading edge, a
// later write onto a target is the ride that absorbed the earlier one there. A write for "no
// piece" (kNoPiece) lands in the spare slot in front of the pieces' cells.
void BoardModel::ApplyPendingLines() {
    const auto& cellOf = kPackedCells._cell[_pendingDir];
    int16_t* cellPiece = _cellPieceList.data();
    int16_t* pieceCell = PieceCells();
    const uint64_t lines = _pendingLines;
    uint64_t marks = 0;  // bit 4c for a merge onto cell c
#pragma GCC unroll 4
    for (int k = 0; k < kPackedSize; ++k) {
        const uint32_t line = static_cast<uint32_t>(lines >> (16 * k)) & BoardMoveTable::kLineMask;
        const uint32_t moves = BoardMoveTable::GetLineMoves(line);
        const int8_t* cells = cellOf[k];
        int16_t in[kPackedSize];
#pragma GCC unroll 4
        for (int p = 0; p < kPackedSize; ++p) in[p] = cellPiece[cells[p]];
        // The line's new pieces as four 16-bit lanes of one word, kept in a register.
        uint64_t out = ~0ULL;
#pragma GCC unroll 4
        for (int p = 0; p < kPackedSize; ++p) {
            const int q = static_cast<int>((moves >> (2 * p)) & 3);
            const uint32_t isMerged = (moves >> (BoardMoveTable::kMergedShift + p)) & 1;
            // The piece on the target before this write, or "no piece" without a merge.
            const int16_t absorbed = static_cast<int16_t>(static_cast<uint16_t>(out >> (16 * q)) | (isMerged - 1));
            pieceCell[absorbed] = -1;
            marks |= static_cast<uint64_t>(isMerged) << (4 * cells[q]);
            out = (out & ~(0xFFFFULL << (16 * q))) | (static_cast<uint64_t>(static_cast<uint16_t>(in[p])) << (16 * q));
            pieceCell[in[p]] = cells[q];
        }
#pragma GCC unroll 4
        for (int p = 0; p < kPackedSize; ++p) cellPiece[cells[p]] = static_cast<int16_t>(out >> (16 * p));
    }
    // The marks join the 16 mark bytes in two 8-byte steps: each nibble spread to a byte.
    auto spread = [](uint64_t x) {  // nibbles 0-7 of x to bytes 0-7
        x &= 0xFFFFFFFFULL;
        x = (x | (x << 16)) & 0x0000FFFF0000FFFFULL;
        x = (x | (x << 8)) & 0x00FF00FF00FF00FFULL;
        return (x | (x << 4)) & 0x0F0F0F0F0F0F0F0FULL;
    };
    uint8_t* cellMerged = _cellMergedList.data();
#pragma GCC unroll 2
    for (int half = 0; half < 2; ++half) {
        uint64_t bytes;
        std::memcpy(&bytes, cellMerged + 8 * half, sizeof bytes);
        bytes |= spread(marks >> (32 * half));
        std::memcpy(cellMerged + 8 * half, &bytes, sizeof bytes);
    }
}

int BoardModel::GetLastMergedTier() const {
    if (_lastMergedTier != kMergedTierInLines) return _lastMergedTier;
    int tier = 0;
    for (int k = 0; k < kPackedSize; ++k)
        tier = std::max(tier, BoardMoveTable::GetMergedTier(
                                  BoardMoveTable::GetLineMoves(static_cast<uint32_t>(_pendingLines >> (16 * k)))));
    return tier;
}

BoardModel::MoveSummary BoardModel::MoveCells(Direction dir, MoveList* moveList) {
    MoveSummary summary;
    int mergedTier = 0;
    for (int k = 0; k < _size; ++k) {
        // The rides nearest the leading edge settle first, so every ride meets a packed line ahead.
        for (int m = 0; m < _size; ++m) {
            const int cell = CellOf(dir, k, m);
            const int piece = _cellPieceList[static_cast<size_t>(cell)];
            if (piece == kNoPiece) continue;
            int tier = GetTier(cell);
            bool isMergedPiece = _cellMergedList[static_cast<size_t>(cell)] != 0;
            bool isMerge = false;
            int target = -1, absorbed = kNoPiece;
            for (int n = m - 1; n >= 0; --n) {
                const int next = CellOf(dir, k, n);
                const int other = _cellPieceList[static_cast<size_t>(next)];
                if (other == kNoPiece) {
                    ++summary._steps;
                    target = next;
                } else if (tier >= 1 && tier == GetTier(next) && tier < _topTier && !isMergedPiece &&
                           _cellMergedList[static_cast<size_t>(next)] == 0) {
                    ++summary._steps;
                    ++tier;
                    isMergedPiece = isMerge = true;
                    summary._points += kMergePointsPerTier * (tier - 1);
                    mergedTier = std::max(mergedTier, tier);
                    target = next;
                    absorbed = other;
                } else {
                    break;
                }
            }
            if (target < 0) continue;
            if (moveList) {
                PieceMove& move = moveList->Append();
                move._piece = static_cast<int16_t>(piece);
                move._fromCell = static_cast<int16_t>(cell);
                move._toCell = static_cast<int16_t>(target);
                move._isMerged = isMerge;
                move._absorbedPiece = static_cast<int16_t>(absorbed);
            }
            _cellPieceList[static_cast<size_t>(cell)] = kNoPiece;
            _cellMergedList[static_cast<size_t>(cell)] = 0;
            SetCellTier(cell, 0);
            if (absorbed != kNoPiece) PieceCells()[absorbed] = -1;
            _cellPieceList[static_cast<size_t>(target)] = static_cast<int16_t>(piece);
            PieceCells()[piece] = static_cast<int16_t>(target);
            _cellMergedList[static_cast<size_t>(target)] = isMergedPiece ? 1 : 0;
            SetCellTier(target, tier);
            if (isMerge) _hasMergeMarks = _hasOffBoardPieces = true;
        }
    }
    // As the packed move reports: the tier standing on the target cell once the move is done.
    for (int m = 0; moveList && m < moveList->_count; ++m) {
        PieceMove& move = moveList->_entryList[static_cast<size_t>(m)];
        move._newTier = GetTier(move._toCell);
    }
    _matchingScore += summary._points;
    _lastMergedTier = static_cast<int16_t>(mergedTier);
    return summary;
}

bool BoardModel::CheckMovable(Direction dir) const {
    const bool isAlongJ = dir == Direction::Upper || dir == Direction::Lower;
    if (!isAlongJ && dir != Direction::Left && dir != Direction::Right) return false;
    if (_isPacked) {
        // With no empty cell left, equal neighbours are the zero nibbles of the word XORed with
        // itself shifted by one column (4 bits) or one row (16 bits). The masks leave out the last
        // column or last row: the first would be compared with the next row's start, the second
        // with zeros shifted in.
        const uint64_t x = _packedTiers;
        if (ZeroNibbles(x, ~0ULL)) return true;
        // Every tier lies below the top tier here: equal neighbours along the axis can merge.
        if (isAlongJ) return ZeroNibbles(x ^ (x >> 4), 0x0FFF0FFF0FFF0FFFULL) != 0;
        return ZeroNibbles(x ^ (x >> 16), 0x0000FFFFFFFFFFFFULL) != 0;
    }
    for (int k = 0; k < _size; ++k) {
        for (int m = 0; m + 1 < _size; ++m) {
            const int a = isAlongJ ? GetTier(GetCell(k, m)) : GetTier(GetCell(m, k));
            const int b = isAlongJ ? GetTier(GetCell(k, m + 1)) : GetTier(GetCell(m + 1, k));
            // The top-tier test matters here, unlike in the packed branch, because this form may
            // hold rides of the top tier, which do not merge.
            if (a == 0 || b == 0 || (a < _topTier && a == b)) return true;
        }
    }
    return false;
}

void BoardModel::ReleaseMerged(std::vector<int16_t>* releasedList) {
    // Without a merge (or a piece lent over another) every lent piece stands on a cell: the piece
    // moves of a pending move need not be worked out for this.
    if (_hasOffBoardPieces) {
        FlushPendingMove(nullptr);
        const int16_t* pieceCell = PieceCells();
        int16_t* lend = _lendPieceList.data();
        const size_t lendCount = _lendPieceList.size();
        // One pass, no erase and no branch per piece: the pieces that stay close up in order and
        // every piece is also written to the released ones, which keep it only when it is on no
        // cell; they go to the idle list last lent first. The released ones of a large board
        // wait in the idle list itself, past the pieces there, with one spare slot.
        constexpr size_t kLocalCount = kPackedSize * kPackedSize;
        int16_t localReleased[kLocalCount + 1];
        const size_t idleCount = _idlePieceList.size();
        const bool isLocal = lendCount <= kLocalCount;
        if (!isLocal) _idlePieceList.resize(idleCount + lendCount + 1);
        int16_t* released = isLocal ? localReleased : _idlePieceList.data() + idleCount;
        size_t kept = 0, releasedCount = 0;
        for (size_t k = 0; k < lendCount; ++k) {
            const int16_t piece = lend[k];
            // 1 for a piece on no cell (its cell is -1), as a number: the compiler would turn a
            // bool back into a branch here, and that guesses wrong often.
            size_t isOff = static_cast<uint16_t>(pieceCell[piece]) >> 15;
            asm("" : "+r"(isOff));
            lend[kept] = piece;
            kept += 1 - isOff;
            released[releasedCount] = piece;
            releasedCount += isOff;
        }
        _lendPieceList.resize(kept);
        if (isLocal) {
            for (size_t k = releasedCount; k-- > 0;) _idlePieceList.push_back(released[k]);
        } else {
            std::reverse(released, released + releasedCount);
            _idlePieceList.resize(idleCount + releasedCount);
            released = _idlePieceList.data() + idleCount;
        }
        if (releasedList)
            for (size_t k = 0; k < releasedCount; ++k)
                releasedList->push_back(isLocal ? released[releasedCount - 1 - k] : released[k]);
        _hasOffBoardPieces = false;
    }
    if (_hasMergeMarks) {
        FlushPendingMove(nullptr);
        if (_cellMergedList.size() == kPackedSize * kPackedSize)
            std::memset(_cellMergedList.data(), 0, kPackedSize * kPackedSize);
        else std::fill(_cellMergedList.begin(), _cellMergedList.end(), static_cast<uint8_t>(0));
    }
    _hasMergeMarks = false;
    TryPack();
}

void BoardModel::SortPieces() {
    FlushPendingMove(nullptr);
    std::stable_sort(_lendPieceList.begin(), _lendPieceList.end(),
                     [this](int16_t a, int16_t b) { return GetPieceTier(a) < GetPieceTier(b); });
    // Tiers belong to cells, not pieces, so they are noted per piece before the loop below empties
    // the board.
    std::vector<int32_t> tierOf(static_cast<size_t>(_cellCount), 0);
    for (int16_t piece : _lendPieceList) tierOf[static_cast<size_t>(piece)] = GetPieceTier(piece);
    for (int cell = 0; cell < _cellCount; ++cell) {
        _cellPieceList[static_cast<size_t>(cell)] = kNoPiece;
        _cellMergedList[static_cast<size_t>(cell)] = 0;
        SetCellTier(cell, 0);
    }
    int i = _size - 1, j = _size - 1;
    int heading = -1;  // Left: i - 1; Right: i + 1
    // Taken from the end of the sorted list, so the highest tier comes first and, among equals,
    // the one later in the list. On a 4 x 4 board the cells fill in the order 15, 11, 7, 3, then
    // 2, 6, 10, 14, then 13 and so on.
    for (size_t k = _lendPieceList.size(); k-- > 0 && j >= 0;) {
        const int16_t piece = _lendPieceList[k];
        const int cell = GetCell(i, j);
        _cellPieceList[static_cast<size_t>(cell)] = piece;
        SetCellTier(cell, tierOf[static_cast<size_t>(piece)]);
        if (i + heading >= 0 && i + heading < _size) {
            i += heading;
        } else {
            heading = -heading;
            --j;
        }
    }
    RebuildPieceCells();
    _hasMergeMarks = false;
}

// Needs no flush, since the tiers are current even while a move is pending. Boards and scores are
// parallel lists, so both lose their front entry together: the 26th snapshot pushes out the first.
void BoardModel::SaveSnapshot(PrevData& history) const {
    std::vector<int32_t>& snapshot = history._prevRideIndexList.emplace_back();
    GetTiers(snapshot);
    history._prevScoreList.push_back(_score);
    while (history._prevRideIndexList.size() > static_cast<size_t>(kMaxPrevStateCount)) {
        history._prevRideIndexList.erase(history._prevRideIndexList.begin());
        if (!history._prevScoreList.empty()) history._prevScoreList.erase(history._prevScoreList.begin());
    }
}
