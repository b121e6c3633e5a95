#pragma once
// A backend that draws nothing but records every call of the current frame, so headless runs
// lay everything out and tests can read what would have been drawn. The lists are reused from
// frame to frame.
#include <unordered_map>
#include <vector>

#include "engine/render/Renderer.h"

class NullRenderer : public Renderer {
public:
    struct DrawRecord {
        enum class Kind { Sprite, Texture, Fill };
        Kind _kind = Kind::Sprite;
        Sprite* _sprite = nullptr;  // Kind::Sprite
        TextureId _texture = 0;     // Kind::Texture
        DrawParams _params;         // Sprite and Texture; Fill keeps its rect in _destination
        Color _fillColor;           // Kind::Fill
        bool _isClipped = false;    // a clip rectangle was set when the call was made
        Rect _clip;
    };

    explicit NullRenderer(Vec2 outputSize) : _outputSize(outputSize) {}

    bool IsNull() const override { return true; }
    Vec2 GetOutputSize() const override { return _outputSize; }
    void SetOutputSize(Vec2 size) { _outputSize = size; }  // a resized window (tests)
    void BeginFrame(Color clear) override;
    void EndFrame() override;

    void DrawSprite(Sprite* sprite, const DrawParams& params) override;
    void DrawTexture(TextureId texture, const DrawParams& params) override;
    void FillRect(const Rect& rect, Color color) override;
    void SetClip(const Rect& rect) override;
    void ClearClip() override;

    TextureId CreateTexture(int width, int height, const uint32_t* rgbaPixels) override;
    void DestroyTexture(TextureId texture) override;
    bool HasTexture(TextureId texture) const { return _textureSizes.count(texture) != 0; }
    Vec2 GetTextureSize(TextureId texture) const;  // (0, 0) for an unknown id

    // No pixels exist: logs and returns false.
    bool SaveScreenshot(const std::string& filePath) override;

    // Draw calls of the last completed frame (BeginFrame..EndFrame), in call order.
    const std::vector<DrawRecord>& GetLastFrame() const { return _lastFrame; }
    Color GetLastClearColor() const { return _lastClear; }
    uint64_t GetDrawCallCount() const { return _drawCallCount; }  // since creation
    uint64_t GetFrameCount() const { return _frameCount; }        // completed frames

private:
    DrawRecord& Record(DrawRecord::Kind kind);  // a new record of this frame, clip state filled in

    Vec2 _outputSize;
    std::vector<DrawRecord> _currentFrame;
    std::vector<DrawRecord> _lastFrame;
    Color _currentClear;
    Color _lastClear;
    bool _isClipped = false;
    Rect _clip;
    uint64_t _drawCallCount = 0;
    uint64_t _frameCount = 0;
    TextureId _nextTexture = 1;
    std::unordered_map<TextureId, Vec2> _textureSizes;
};
