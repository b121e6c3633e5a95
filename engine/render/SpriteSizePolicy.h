#pragma once
// What pixel size a sprite's vector picture is rasterized at, shared by every drawing backend so
// a picture looks the same on each: the size it is drawn at, rounded up to a size step (about
// x1.25 apart) while the size changes (scale tweens), served from a larger cached size that is
// not much larger, and once a size has held for kSettleFrames frames, at exactly that size. The
// game view is the reference aspect 1125:2436, letterboxed and centred in the output.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/util/Math.h"

class SpriteSizePolicy {
public:
    static constexpr int kSettleFrames = 20;      // frames at one size before it gets its own raster
    static constexpr int kMaxSizesPerSprite = 4;  // sizes kept per sprite beyond those drawn this frame
    static constexpr int kMaxRasterSize = 4096;   // a picture never needs more pixels than a screen holds

    // The largest rectangle of the reference aspect centred in an area of that size (pixels).
    static Rect FitView(int width, int height);
    // The rasterized width for a needed width: the next size step.
    static int GetSizeStep(float neededWidth);
    // The pixel size of an SVG of this source size rasterized at a width, the aspect kept.
    static void GetRasterSize(Vec2 sourceSize, int width, int& w, int& h);
    // An unrotated copy of texelW x texelH texels whose destination is within a pixel (or 2 %) of
    // that size is drawn at exactly that size, about the same centre: a picture rasterized at the
    // ceiling of its needed width is copied texel for texel instead of shrunk by the fraction.
    static void FitToTexels(Rect& destination, int texelW, int texelH);

    // One cached raster of a sprite, as a backend keeps it (its own entry type has these fields).
    struct Settling {
        int _width = 0;   // a size drawn from a larger raster
        int _frames = 0;  // in how many frames in a row
        uint64_t _frame = 0;
    };
    struct Choice {
        int _useIndex = -1;      // a cached raster serves this draw
        int _rasterWidth = 0;    // otherwise: rasterize at this width
        int _replaceIndex = -1;  // and drop this cached raster first (the settled size replaces it)
    };
    // The choice for one draw of a picture of source size with params. Entries: ascending _width
    // with _lastUseFrame; the chosen entry's _lastUseFrame is set. In the cached layer (drawn once,
    // shown for many frames) pictures get their exact size at once.
    template <class Entry>
    static Choice Choose(std::vector<Entry>& list, Settling& settling, Vec2 sourceSize, const DrawParams& params,
                         int maxTextureSize, uint64_t frame, bool isInLayer);
    // The entry to drop before a new raster joins a full list (-1: none; sizes drawn in this frame
    // stay, or several sizes at once would rasterize every frame).
    template <class Entry>
    static int GetEvictIndex(const std::vector<Entry>& list, uint64_t frame);
    // Where a raster of width joins the ascending list.
    template <class Entry>
    static size_t GetInsertIndex(const std::vector<Entry>& list, int width);

private:
    struct Need {
        int _step = 0, _exact = 0;
        float _wanted = 0;
    };
    static Need GetNeed(Vec2 sourceSize, const DrawParams& params, int maxTextureSize);
};

template <class Entry>
SpriteSizePolicy::Choice SpriteSizePolicy::Choose(std::vector<Entry>& list, Settling& settling, Vec2 sourceSize,
                                                  const DrawParams& params, int maxTextureSize, uint64_t frame,
                                                  bool isInLayer) {
    const Need need = GetNeed(sourceSize, params, maxTextureSize);
    Choice choice;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i]._width == need._exact) {
            list[i]._lastUseFrame = frame;
            choice._useIndex = static_cast<int>(i);
            return choice;
        }
    }
    if (isInLayer) {
        choice._rasterWidth = need._exact;
        return choice;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        Entry& sized = list[i];
        if (sized._width < need._wanted || sized._width > 2 * need._step) continue;
        if (settling._width != need._exact || settling._frame + 1 < frame) {
            settling._width = need._exact;
            settling._frames = 0;
        }
        if (settling._frame != frame) ++settling._frames;
        settling._frame = frame;
        if (settling._frames < kSettleFrames) {
            sized._lastUseFrame = frame;
            choice._useIndex = static_cast<int>(i);
            return choice;
        }
        // The larger raster goes unless another draw of this frame uses it.
        if (sized._lastUseFrame < frame) choice._replaceIndex = static_cast<int>(i);
        settling._frames = 0;
        choice._rasterWidth = need._exact;
        return choice;
    }
    choice._rasterWidth = need._step;
    return choice;
}

template <class Entry>
int SpriteSizePolicy::GetEvictIndex(const std::vector<Entry>& list, uint64_t frame) {
    if (static_cast<int>(list.size()) < kMaxSizesPerSprite) return -1;
    auto oldest = std::min_element(list.begin(), list.end(),
                                   [](const Entry& a, const Entry& b) { return a._lastUseFrame < b._lastUseFrame; });
    return oldest->_lastUseFrame < frame ? static_cast<int>(oldest - list.begin()) : -1;
}

template <class Entry>
size_t SpriteSizePolicy::GetInsertIndex(const std::vector<Entry>& list, int width) {
    auto at = std::lower_bound(list.begin(), list.end(), width, [](const Entry& s, int w) { return s._width < w; });
    return static_cast<size_t>(at - list.begin());
}
