#pragma once
// The WebGL backend (GLES2 through emscripten) on the page's canvas. Each frame is recorded into
// one vertex array of quads and a short list of batches, a batch ending only where the texture,
// the clip, the blending or the target changes; EndFrame uploads the array once and draws the
// batches. Pictures and labels are packed into atlas pages (kPageWidth x kPageHeight, or smaller
// where the texture limit is lower), so most draws share one texture; a picture larger than
// kMaxAtlasPicture on a side (backgrounds, panels) gets a texture of its own, as it would fill a
// page's shelves badly. Textures hold premultiplied alpha and blend as ONE, ONE_MINUS_SRC_ALPHA,
// which gives what the desktop's straight-alpha blending gives; unrotated pictures land on whole
// pixels as the desktop places them. SVG pictures are decoded by the browser while the page loads
// (web/libwebglrenderer.js holds main back until they are) and rasterized by it at the size
// SpriteSizePolicy chooses, as on the desktop, straight into their atlas place (a flat rectangle,
// which looks the same at any size, once at its own size); PNG pictures are decoded with
// stb_image. The view is the reference aspect, letterboxed and centred in the canvas. A sprite
// whose file is missing or unreadable draws as a magenta checker. Steady frames allocate nothing.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/AtlasPacker.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteSizePolicy.h"

class WebGlRenderer : public Renderer {
public:
    // One page holds the pictures and labels of the game's screens (about 3.3 million pixels).
    static constexpr int kPageWidth = 4096, kPageHeight = 2048;
    static constexpr int kMaxPages = 4;           // beyond these, pictures get textures of their own
    static constexpr int kMaxAtlasPicture = 512;  // pixels a side, with the border
    static constexpr int kMaxBatchQuads = 8192;   // quads per draw call (16-bit indices)

    // A renderer on the canvas of this CSS selector; null (logged) when WebGL is not available.
    static std::unique_ptr<WebGlRenderer> Create(const std::string& canvasSelector = "#canvas");
    ~WebGlRenderer() override;
    WebGlRenderer(const WebGlRenderer&) = delete;
    WebGlRenderer& operator=(const WebGlRenderer&) = delete;

    bool IsNull() const override { return false; }
    Vec2 GetOutputSize() const override;  // the game view, pixels
    void BeginFrame(Color clear) override;
    void EndFrame() override;

    void DrawSprite(Sprite* sprite, const DrawParams& params) override;
    void DrawTexture(TextureId texture, const DrawParams& params) override;
    void FillRect(const Rect& rect, Color color) override;
    void SetClip(const Rect& rect) override;  // output pixels, top-left origin
    void ClearClip() override;

    // Pixels are bytes R, G, B, A in memory order, straight alpha.
    TextureId CreateTexture(int width, int height, const uint32_t* rgbaPixels) override;
    void DestroyTexture(TextureId texture) override;

    // Writes the last frame, drawn while frame capture was on, as PNG (drawn again and read back).
    bool SaveScreenshot(const std::string& filePath) override;
    void SetFrameCapture(bool isOn) override;

    // The cached layer is a framebuffer texture of the view's size.
    bool BeginLayer(Color clear) override;
    void EndLayer() override;
    bool IsLayerCurrent() const override;
    void DrawLayer() override;

    // The game view inside the canvas's drawing buffer, in pixels with a top-left origin.
    Rect GetViewRect() const;
    int GetRasterCount() const { return _rasterCount; }        // SVG rasterizations so far
    int GetLastBatchCount() const { return _lastBatchCount; }  // draw calls of the last frame
    int GetPageCount() const { return static_cast<int>(_pageList.size()); }

private:
    // Where a picture's pixels are: an atlas page place or a texture of its own, with a border of
    // one pixel copied from its edges (so filtering at the edges clamps as an own texture would).
    struct Region {
        unsigned _texture = 0;
        int _page = -1;  // -1: a texture of its own
        AtlasPacker::Place _place;
        int _w = 0, _h = 0;                        // the picture, without the border
        float _u0 = 0, _v0 = 0, _u1 = 0, _v1 = 0;  // the picture within the texture
        int _x = 0, _y = 0;                        // the border's top-left corner within the texture
    };
    struct SizedRaster {
        int _width = 0;  // the rasterized width, the cache key
        uint64_t _lastUseFrame = 0;
        Region _region;
    };
    struct SpriteEntry {
        enum class Kind { Svg, PendingSvg, Fixed, Failed };  // Fixed: one raster at one size (PNG, flat)
        Kind _kind = Kind::Failed;
        std::string _file;
        std::vector<SizedRaster> _rasterList;  // ascending width
        SpriteSizePolicy::Settling _settling;
    };
    struct Page {
        unsigned _texture = 0;
        AtlasPacker _packer;
    };
    struct Vertex {
        float x, y, u, v;
        uint8_t r, g, b, a;
    };
    enum class Target { Frame, Layer };
    struct Batch {
        bool _isClear = false;
        Color _clear;
        Target _target = Target::Frame;
        unsigned _texture = 0;
        bool _isBlend = true;
        bool _isClip = false;
        int _clip[4] = {};  // x0, y0, x1, y1: view pixels, top-left origin
        int _firstQuad = 0, _quadCount = 0;
    };

    WebGlRenderer(int context, const std::string& canvasSelector);
    bool Init();
    void QueryCanvas(int& width, int& height) const;

    // Atlas regions: a place for w x h picture pixels (plus the border), and giving one back when
    // the next frame begins, so the frame that drew it last can still be drawn again.
    bool Allocate(int w, int h, Region& region);
    void Release(const Region& region);
    void ReleasePending();
    void Upload(const Region& region, const uint8_t* premultipliedWithBorder);
    // Copies straight-alpha RGBA pixels, premultiplied and with the edge border, into _scratch.
    void PrepareBorderedPixels(int w, int h, const uint8_t* rgba);

    SpriteEntry& GetEntry(Sprite* sprite);
    const Region* GetSpriteRegion(Sprite* sprite, const DrawParams& params);
    const Region* Rasterize(SpriteEntry& entry, Sprite* sprite, int width);
    void DropRaster(SpriteEntry& entry, size_t index);

    void AddQuad(const Region& region, const DrawParams& params, bool isBlend);
    void AddQuad(unsigned texture, const float corners[8], const float uv[4], Color color, bool isBlend);
    Batch& CurrentBatch(unsigned texture, bool isBlend);
    void Execute();
    void SetTarget(Target target);
    bool CaptureLastFrame(std::vector<uint8_t>& pixels);

    int _context = 0;
    std::string _canvasSelector;
    unsigned _program = 0, _vertexBuffer = 0, _indexBuffer = 0;
    int _scaleUniform = -1;
    int _maxTextureSize = 4096;
    int _pageW = kPageWidth, _pageH = kPageHeight;

    std::vector<Vertex> _vertexList;
    std::vector<Batch> _batchList;
    Target _recordTarget = Target::Frame;
    bool _isClip = false;
    int _clip[4] = {};
    int _lastBatchCount = 0;

    int _canvasW = 0, _canvasH = 0;
    Rect _view;
    int _targetW = 0, _targetH = 0;  // this frame's view size
    bool _isFrameOpen = false;
    uint64_t _frameIndex = 0;

    bool _isCaptureOn = false;
    bool _isLastFrameKept = false;  // the last frame was drawn with capture on and can be redrawn

    unsigned _layerTexture = 0, _layerFramebuffer = 0;
    int _layerW = 0, _layerH = 0;
    bool _isInLayer = false;
    bool _isLayerCurrent = false;
    bool _isLayerFailed = false;

    std::vector<Page> _pageList;
    std::vector<Region> _pendingReleaseList;
    std::vector<uint8_t> _scratch;
    Region _white;    // a white texel block for fills
    Region _checker;  // the missing-picture placeholder
    int _rasterCount = 0;
    std::unordered_map<const Sprite*, SpriteEntry> _spriteMap;
    std::unordered_map<TextureId, Region> _textureMap;
    TextureId _nextTexture = 1;
};
