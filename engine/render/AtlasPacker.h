#pragma once
// Places rectangles on one atlas page and takes them back: shelves (rows) of similar heights,
// filled left to right, opened bottom-up as needed. A rectangle goes to the lowest shelf that is
// tall enough, not much taller, and has room; a freed rectangle leaves a gap there that later
// rectangles reuse; a shelf left empty takes any height that fits it, and the topmost empty
// shelves close so their space opens again. Once no new shelf fits, any shelf tall enough takes
// what fits in its row.
#include <vector>

class AtlasPacker {
public:
    struct Place {
        int x = 0, y = 0, w = 0, h = 0;
        int _shelf = -1;  // -1: not placed
        bool IsPlaced() const { return _shelf >= 0; }
    };

    AtlasPacker(int width, int height);

    // A place for a w x h rectangle, or an unplaced Place when the page has no room.
    Place Insert(int w, int h);
    // Gives a place back (a place from this page, given back once).
    void Remove(const Place& place);
    void Clear();

    int GetWidth() const { return _width; }
    int GetHeight() const { return _height; }
    long long GetUsedArea() const { return _usedArea; }  // pixels of the rectangles placed now

private:
    struct Span {
        int x, w;
    };
    struct Shelf {
        int y = 0, h = 0;
        int end = 0;                // the first free column past the last placed rectangle
        int count = 0;              // rectangles placed now
        std::vector<Span> gapList;  // freed spans below end, ascending x, never adjacent
    };
    static constexpr int kShelfSlack = 3;  // a shelf takes rectangles down to 1 / (1 + 1/3) of its height
    static int ShelfHeightFor(int h);
    bool CanPlaceIn(const Shelf& shelf, int w) const;
    bool PlaceIn(Shelf& shelf, int index, int w, int h, Place& place);

    int _width, _height;
    int _top = 0;  // the first row above the last shelf
    long long _usedArea = 0;
    std::vector<Shelf> _shelfList;  // bottom-up
};
