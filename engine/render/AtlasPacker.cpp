#include "engine/render/AtlasPacker.h"

#include <algorithm>

AtlasPacker::AtlasPacker(int width, int height) : _width(std::max(width, 0)), _height(std::max(height, 0)) {}

int AtlasPacker::ShelfHeightFor(int h) {
    // Height classes about 1/8 apart (multiples of 4 below 32), so shelves are shared by similar
    // pictures and waste at most about an eighth of their rows.
    if (h <= 32) return (h + 3) / 4 * 4;
    int step = 1;
    while ((step << 4) < h) step <<= 1;
    return (h + step - 1) / step * step;
}

bool AtlasPacker::PlaceIn(Shelf& shelf, int index, int w, int h, Place& place) {
    for (size_t i = 0; i < shelf.gapList.size(); ++i) {
        Span& gap = shelf.gapList[i];
        if (gap.w < w) continue;
        place = {gap.x, shelf.y, w, h, index};
        gap.x += w;
        gap.w -= w;
        if (gap.w == 0) shelf.gapList.erase(shelf.gapList.begin() + static_cast<std::ptrdiff_t>(i));
        return true;
    }
    if (_width - shelf.end < w) return false;
    place = {shelf.end, shelf.y, w, h, index};
    shelf.end += w;
    return true;
}

bool AtlasPacker::CanPlaceIn(const Shelf& shelf, int w) const {
    if (_width - shelf.end >= w) return true;
    for (const Span& gap : shelf.gapList)
        if (gap.w >= w) return true;
    return false;
}

AtlasPacker::Place AtlasPacker::Insert(int w, int h) {
    Place place;
    if (w <= 0 || h <= 0 || w > _width || h > _height) return place;
    const int wanted = ShelfHeightFor(h);
    // The lowest shelf tall enough and not much taller that has room; then an empty shelf tall
    // enough; then a new shelf of this height class on top; and on a full page, any shelf tall
    // enough that has room.
    const int tallest = std::max(wanted, h + h / kShelfSlack);
    int best = -1;
    for (int i = 0; i < static_cast<int>(_shelfList.size()); ++i) {
        const Shelf& shelf = _shelfList[static_cast<size_t>(i)];
        if (shelf.count == 0 || shelf.h < h || shelf.h > tallest || !CanPlaceIn(shelf, w)) continue;
        if (best < 0 || shelf.h < _shelfList[static_cast<size_t>(best)].h) best = i;
    }
    if (best < 0) {
        for (int i = 0; i < static_cast<int>(_shelfList.size()); ++i) {
            const Shelf& shelf = _shelfList[static_cast<size_t>(i)];
            if (shelf.count == 0 && shelf.h >= h && (best < 0 || shelf.h < _shelfList[static_cast<size_t>(best)].h))
                best = i;
        }
    }
    if (best < 0 && _height - _top < std::min(wanted, _height)) {
        // No room for a new shelf: any shelf tall enough with room, the lowest first.
        for (int i = 0; i < static_cast<int>(_shelfList.size()); ++i) {
            const Shelf& shelf = _shelfList[static_cast<size_t>(i)];
            if (shelf.h < h || !CanPlaceIn(shelf, w)) continue;
            if (best < 0 || shelf.h < _shelfList[static_cast<size_t>(best)].h) best = i;
        }
        if (best < 0) return place;
    }
    if (best < 0) {
        const int shelfH = std::min(wanted, _height);
        Shelf shelf;
        shelf.y = _top;
        shelf.h = shelfH;
        _top += shelfH;
        _shelfList.push_back(shelf);
        best = static_cast<int>(_shelfList.size()) - 1;
    }
    PlaceIn(_shelfList[static_cast<size_t>(best)], best, w, h, place);
    ++_shelfList[static_cast<size_t>(place._shelf)].count;
    _usedArea += static_cast<long long>(w) * h;
    return place;
}

void AtlasPacker::Remove(const Place& place) {
    if (!place.IsPlaced() || place._shelf >= static_cast<int>(_shelfList.size())) return;
    Shelf& shelf = _shelfList[static_cast<size_t>(place._shelf)];
    if (shelf.count == 0) return;
    --shelf.count;
    _usedArea -= static_cast<long long>(place.w) * place.h;
    if (shelf.count == 0) {
        shelf.gapList.clear();
        shelf.end = 0;
    } else {
        // Into the gap list in x order, merged with its neighbours and with the free end.
        auto& gaps = shelf.gapList;
        auto at = std::lower_bound(gaps.begin(), gaps.end(), place.x, [](const Span& s, int x) { return s.x < x; });
        at = gaps.insert(at, Span{place.x, place.w});
        if (at + 1 != gaps.end() && at->x + at->w == (at + 1)->x) {
            at->w += (at + 1)->w;
            gaps.erase(at + 1);
        }
        if (at != gaps.begin() && (at - 1)->x + (at - 1)->w == at->x) {
            (at - 1)->w += at->w;
            at = gaps.erase(at) - 1;
        }
        if (at->x + at->w == shelf.end) {
            shelf.end = at->x;
            gaps.erase(at);
        }
    }
    // Empty shelves at the top close, so a later shelf of another height can open there.
    while (!_shelfList.empty() && _shelfList.back().count == 0) {
        _top = _shelfList.back().y;
        _shelfList.pop_back();
    }
}

void AtlasPacker::Clear() {
    _shelfList.clear();
    _top = 0;
    _usedArea = 0;
}
