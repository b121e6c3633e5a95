#pragma once
// The drawing backend behind one small interface: an SDL_Renderer backend and a null backend
// that draws nothing (headless runs and tests still lay everything out).
// Draw calls use output pixels with the origin at the top left and y down.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/util/Math.h"

class Sprite;

// A backend texture made from RGBA pixels (rendered labels, generated pictures).
using TextureId = uint32_t;  // 0 is no texture

struct DrawParams {
    Rect _destination;           // output pixels, top-left origin
    Rect _sourceUv{0, 0, 1, 1};  // part of the picture, 0..1 from its top left
    float _rotation = 0;         // degrees, clockwise on screen, about the destination centre
    Color _tint{1, 1, 1, 1};
    bool _isFlipX = false;
    bool _isFlipY = false;
    bool operator==(const DrawParams&) const = default;
};

class Renderer {
public:
    virtual ~Renderer() = default;

    static Renderer* Get();  // the installed backend; a null backend until one is installed
    static void Install(std::unique_ptr<Renderer> renderer);
    static std::unique_ptr<Renderer> CreateNull(Vec2 outputSize);

    virtual bool IsNull() const = 0;
    virtual Vec2 GetOutputSize() const = 0;  // pixels
    virtual void BeginFrame(Color clear) = 0;
    virtual void EndFrame() = 0;  // presents

    // Draws a picture scaled to the destination; the backend rasterizes vector sources at the
    // size needed (rounded up to a size step) and caches them.
    virtual void DrawSprite(Sprite* sprite, const DrawParams& params) = 0;
    virtual void DrawTexture(TextureId texture, const DrawParams& params) = 0;
    virtual void FillRect(const Rect& rect, Color color) = 0;
    // Clip rectangle for following draws (UI scroll views); ClearClip ends it.
    virtual void SetClip(const Rect& rect) = 0;
    virtual void ClearClip() = 0;

    // A texture of RGBA pixels; a backend without pixels (null) takes null pixels.
    virtual TextureId CreateTexture(int width, int height, const uint32_t* rgbaPixels) = 0;
    virtual void DestroyTexture(TextureId texture) = 0;

    // Writes the last presented frame as PNG; false (logged) on failure. A backend with pixels
    // keeps a copy of each frame only while frame capture is on (automation, screenshots).
    virtual bool SaveScreenshot(const std::string& filePath) = 0;
    virtual void SetFrameCapture(bool /*isOn*/) {}
    // The last captured frame (the view, top-left origin): RGBA bytes in memory order, rows of
    // pitch bytes; false when no frame is kept (capture off, or a backend without pixels).
    struct FramePixels {
        const uint8_t* _pixels = nullptr;
        int _width = 0, _height = 0, _pitch = 0;
    };
    virtual bool GetCapturedFrame(FramePixels& /*out*/) const { return false; }
    // Texture copies so far, and those of them that resample (scaled or rotated); zero for a
    // backend that does not count them.
    struct CopyCounts {
        int64_t _copies = 0, _scaled = 0;
    };
    virtual CopyCounts GetCopyCounts() const { return {}; }

    // A cached layer: an offscreen picture of the whole view for the world's lowest pictures,
    // which mostly stay put. Draws between BeginLayer and EndLayer go into it (cleared to clear
    // first) instead of the frame; DrawLayer puts it into the frame as an opaque picture.
    // A backend without pixels has none (BeginLayer false), and callers draw as usual.
    // IsLayerCurrent: the layer holds a picture drawn for the present view size.
    virtual bool BeginLayer(Color /*clear*/) { return false; }
    virtual void EndLayer() {}
    virtual bool IsLayerCurrent() const { return false; }
    virtual void DrawLayer() {}
};
