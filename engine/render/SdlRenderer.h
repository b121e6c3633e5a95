#pragma once
// The SDL_Renderer backend. Each frame is drawn straight into the window through a viewport, the
// game view (the reference aspect 1125:2436, letterboxed and centred in the window), and
// presented; with frame capture on, the view's pixels are read back before each present for
// screenshots. SVG sprites are rasterized at the size they are drawn and cached per sprite and
// size: while a size changes (scale tweens) at the next size step, or from a larger cached size,
// and once a size has held for kSettleFrames at exactly that size, replacing the larger texture.
// A copy within a pixel of its texels is drawn at exactly their size, so that the software
// renderer copies it without scaling; a picture drawn off its aspect is stretched once into a
// texture of that size when the size has held for kSettleFrames. On the software renderer small
// turned sprites (particles) are drawn as two textured triangles. PNG sprites are loaded once.
// A sprite whose file is missing or unreadable draws as a magenta checker.
#include <SDL.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/SpriteSizePolicy.h"

class SdlRenderer : public Renderer {
public:
    static constexpr int kSettleFrames = SpriteSizePolicy::kSettleFrames;
    // A renderer for the window: driver "" picks SDL's default, or e.g. "software", "opengl".
    // Null (logged) when SDL cannot make one that supports target textures.
    static std::unique_ptr<SdlRenderer> Create(SDL_Window* window, const std::string& driver = "",
                                               bool isVsync = false);
    SdlRenderer(SDL_Window* window, SDL_Renderer* renderer);  // takes ownership of renderer
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    bool IsNull() const override { return false; }
    Vec2 GetOutputSize() const override;  // the game view, pixels
    void BeginFrame(Color clear) override;
    void EndFrame() override;

    void DrawSprite(Sprite* sprite, const DrawParams& params) override;
    void DrawTexture(TextureId texture, const DrawParams& params) override;
    void FillRect(const Rect& rect, Color color) override;
    void SetClip(const Rect& rect) override;  // output pixels, top-left origin
    void ClearClip() override;

    // Pixels are bytes R, G, B, A in memory order (SDL_PIXELFORMAT_RGBA32), straight alpha.
    TextureId CreateTexture(int width, int height, const uint32_t* rgbaPixels) override;
    void DestroyTexture(TextureId texture) override;

    bool SaveScreenshot(const std::string& filePath) override;
    void SetFrameCapture(bool isOn) override;
    bool GetCapturedFrame(FramePixels& out) const override;

    // The cached layer is a target texture of the view's size in the window's pixel format, so
    // that putting it into the frame is a plain copy.
    bool BeginLayer(Color clear) override;
    void EndLayer() override;
    bool IsLayerCurrent() const override;
    void DrawLayer() override;
    // The layer's pixels are gone (the device lost its target textures): the next frame redraws it.
    void InvalidateLayer();

    // The game view inside the window's drawable, in pixels with a top-left origin.
    Rect GetViewRect() const;
    // An SDL window coordinate (window points, y down) as a game-view point (pixels, y up).
    Vec2 WindowToScreenPoint(Vec2 windowPoint) const;
    // The largest rectangle of the reference aspect centred in an area of that size.
    static Rect FitView(int width, int height);
    // The rasterized width for a needed width: the next size step (about x1.25 apart).
    static int GetSizeStep(float neededWidth);

    SDL_Renderer* GetSdlRenderer() const { return _renderer; }
    std::string GetDriverName() const;
    int GetRasterCount() const { return _rasterCount; }  // SVG rasterizations so far
    CopyCounts GetCopyCounts() const override { return _copyCounts; }

private:
    struct SizedTexture {
        int _width = 0;  // the rasterized width, the cache key
        SDL_Texture* _texture = nullptr;
        int _w = 0, _h = 0;
        uint64_t _lastUseFrame = 0;
    };
    // A raster stretched once to a size off its aspect (a panel drawn wider or taller than its
    // picture), copied texel for texel while that size holds.
    struct StretchedTexture {
        int _rasterWidth = 0;  // the raster it was stretched from
        int _w = 0, _h = 0;
        SDL_Texture* _texture = nullptr;
        uint64_t _lastUseFrame = 0;
    };
    struct SpriteEntry {
        enum class Kind { Svg, Png, Failed };
        Kind _kind = Kind::Failed;
        std::string _svgText;
        std::vector<SizedTexture> _textureList;  // ascending width
        SpriteSizePolicy::Settling _settling;
        std::vector<StretchedTexture> _stretchedList;
        StretchedTexture _stretchCandidate;  // a stretched size held for _stretchFrames frames
        int _stretchFrames = 0;
    };
    struct OwnedTexture {
        SDL_Texture* _texture = nullptr;
        int _w = 0, _h = 0;
    };

    SpriteEntry& GetEntry(Sprite* sprite);
    const SizedTexture* GetSpriteTexture(Sprite* sprite, const DrawParams& params);
    SizedTexture* Rasterize(SpriteEntry& entry, Sprite* sprite, int width);
    void Copy(SDL_Texture* texture, int w, int h, const DrawParams& params);
    void CopyTurned(SDL_Texture* texture, int w, int h, const SDL_Rect& source, const Rect& d,
                    const DrawParams& params);
    static constexpr float kSmallTurnedSize = 48;  // pixels; larger turned copies keep SDL's filtered turn
    // The stretched copy of a raster for this draw, once its size has held for kSettleFrames
    // frames; null to draw the raster scaled.
    const StretchedTexture* GetStretched(SpriteEntry& entry, const SizedTexture& sized, const DrawParams& params);
    static void DropStretched(SpriteEntry& entry);
    void MakeChecker();
    void CaptureFrame();
    void SetViewViewport();

    SDL_Window* _window;
    SDL_Renderer* _renderer;
    int _targetW = 0, _targetH = 0;  // this frame's view size
    bool _isFrameOpen = false;
    bool _isCaptureOn = false;
    SDL_Surface* _capture = nullptr;  // the last captured frame (view pixels)
    SDL_Texture* _checker = nullptr;
    SDL_Texture* _layer = nullptr;
    int _layerW = 0, _layerH = 0;
    bool _isInLayer = false;
    bool _isLayerCurrent = false;
    bool _isLayerFailed = false;  // the backend cannot make one: draw without it
    bool _isSoftware = false;     // SDL's software renderer
    int _maxTextureSize = 4096;
    uint64_t _frameIndex = 0;
    int _rasterCount = 0;
    CopyCounts _copyCounts;
    std::unordered_map<const Sprite*, SpriteEntry> _spriteMap;
    std::unordered_map<TextureId, OwnedTexture> _textureMap;
    TextureId _nextTexture = 1;
};
