/*
 * Turns draw calls into records instead of pixels. Calls append to the current frame's list, and
 * EndFrame publishes that list as the last completed frame. The clip state is copied into each
 * record as it is made, so later clip changes leave earlier records alone. Textures exist only as
 * ids with a size.
 */
#include "engine/render/NullRenderer.h"

#include "engine/util/Log.h"

void NullRenderer::BeginFrame(Color clear) {
    // Drops whatever was recorded since the last EndFrame, though those calls remain in the draw
    // call count.
    _currentFrame.clear();
    _currentClear = clear;
    _isClipped = false;
}

void NullRenderer::EndFrame() {
    // Swapping keeps both buffers' capacity, so steady frames allocate nothing.
    _lastFrame.swap(_currentFrame);
    _currentFrame.clear();
    _lastClear = _currentClear;
    ++_frameCount;
}

// The reference holds only until the next record is added, because the vector may reallocate;
// callers fill it in at once.
NullRenderer::DrawRecord& NullRenderer::Record(DrawRecord::Kind kind) {
    DrawRecord& record = _currentFrame.emplace_back();
    record._kind = kind;
    record._isClipped = _isClipped;
    // Copied even when no clip is set, so it has meaning only together with _isClipped.
    record._clip = _clip;
    ++_drawCallCount;
    return record;
}

void NullRenderer::DrawSprite(Sprite* sprite, const DrawParams& params) {
    DrawRecord& record = Record(DrawRecord::Kind::Sprite);
    record._sprite = sprite;
    record._params = params;
}

void NullRenderer::DrawTexture(TextureId texture, const DrawParams& params) {
    DrawRecord& record = Record(DrawRecord::Kind::Texture);
    record._texture = texture;
    record._params = params;
}

void NullRenderer::FillRect(const Rect& rect, Color color) {
    DrawRecord& record = Record(DrawRecord::Kind::Fill);
    record._params._destination = rect;
    record._fillColor = color;
}

void NullRenderer::SetClip(const Rect& rect) {
    _isClipped = true;
    _clip = rect;
}

void NullRenderer::ClearClip() { _isClipped = false; }

TextureId NullRenderer::CreateTexture(int width, int height, const uint32_t* /*rgbaPixels*/) {
    // Ids count up from 1, which leaves 0 to say that no texture was made.
    if (width <= 0 || height <= 0) return 0;
    TextureId id = _nextTexture++;
    _textureSizes[id] = Vec2(static_cast<float>(width), static_cast<float>(height));
    return id;
}

void NullRenderer::DestroyTexture(TextureId texture) { _textureSizes.erase(texture); }

Vec2 NullRenderer::GetTextureSize(TextureId texture) const {
    auto it = _textureSizes.find(texture);
    return it == _textureSizes.end() ? Vec2() : it->second;
}

bool NullRenderer::SaveScreenshot(const std::string& filePath) {
    Log::Error("RENDER: no screenshot with the null renderer: \"" + filePath + "\"");
    return false;
}
