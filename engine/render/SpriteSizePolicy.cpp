#include "engine/render/SpriteSizePolicy.h"

#include <cmath>

namespace {
constexpr int kReferenceWidth = 1125;
constexpr int kReferenceHeight = 2436;
}  // namespace

Rect SpriteSizePolicy::FitView(int width, int height) {
    if (width <= 0 || height <= 0) return {};
    // Compare width/height with the reference aspect in integers to stay exact.
    long long lw = width, lh = height;
    if (lw * kReferenceHeight > lh * kReferenceWidth) {
        int w = static_cast<int>(std::lround(double(lh) * kReferenceWidth / kReferenceHeight));
        return {static_cast<float>((width - w) / 2), 0, static_cast<float>(w), static_cast<float>(height)};
    }
    int h = static_cast<int>(std::lround(double(lw) * kReferenceHeight / kReferenceWidth));
    return {0, static_cast<float>((height - h) / 2), static_cast<float>(width), static_cast<float>(h)};
}

int SpriteSizePolicy::GetSizeStep(float neededWidth) {
    static const std::vector<int> steps = [] {
        std::vector<int> list;
        for (int s = 16; s <= 16384; s = static_cast<int>(std::ceil(s * 1.25))) list.push_back(s);
        return list;
    }();
    int needed = static_cast<int>(std::ceil(std::max(neededWidth, 1.0f)));
    auto it = std::lower_bound(steps.begin(), steps.end(), needed);
    return it == steps.end() ? needed : *it;
}

void SpriteSizePolicy::GetRasterSize(Vec2 sourceSize, int width, int& w, int& h) {
    // As the desktop's SVG rasterizer sizes its output: one scale for both axes, rounded up.
    float scale = sourceSize.x > 0 ? static_cast<float>(width) / sourceSize.x : 1.0f;
    w = std::max(1, static_cast<int>(std::ceil(sourceSize.x * scale)));
    h = std::max(1, static_cast<int>(std::ceil(sourceSize.y * scale)));
}

void SpriteSizePolicy::FitToTexels(Rect& destination, int texelW, int texelH) {
    const float w = static_cast<float>(texelW), h = static_cast<float>(texelH);
    // Within a pixel, or 2 % for a picture stretched a little off its aspect.
    if (!(std::fabs(destination.w - w) < std::max(1.0f, 0.02f * w)) ||
        !(std::fabs(destination.h - h) < std::max(1.0f, 0.02f * h)))
        return;
    destination.x += (destination.w - w) * 0.5f;
    destination.y += (destination.h - h) * 0.5f;
    destination.w = w;
    destination.h = h;
}

SpriteSizePolicy::Need SpriteSizePolicy::GetNeed(Vec2 source, const DrawParams& params, int maxTextureSize) {
    // The whole picture's width in pixels at which the drawn part comes out at one texel per pixel.
    float uvW = std::max(std::fabs(params._sourceUv.w), 1e-3f), uvH = std::max(std::fabs(params._sourceUv.h), 1e-3f);
    float scale =
        std::max(std::fabs(params._destination.w) / uvW / source.x, std::fabs(params._destination.h) / uvH / source.y);
    float neededWidth = scale * source.x;
    int limit = std::min(maxTextureSize, kMaxRasterSize);
    if (source.y > source.x) limit = static_cast<int>(limit * source.x / source.y);
    limit = std::max(limit, 1);
    Need need;
    need._step = std::min(GetSizeStep(neededWidth), limit);
    need._exact = std::min(static_cast<int>(std::ceil(std::max(neededWidth, 1.0f))), limit);
    need._wanted = std::min(neededWidth, static_cast<float>(need._step));
    return need;
}
