#include "engine/render/SdlRenderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

#include "engine/io/FileReader.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLoader.h"
#include "engine/render/SpriteSizePolicy.h"
#include "engine/util/Log.h"

namespace {
constexpr int kCheckerSize = 4;

// Clamps first, so values outside 0..1 cannot wrap around in the byte; 0.5 gives 127.5, which
// rounds to 128.
Uint8 ToByte(float value) { return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); }

std::string SdlError() { return SDL_GetError(); }
}  // namespace

// Returns null, with a log line, when there is no window or SDL cannot make a renderer. The result
// takes over the SDL renderer and destroys it, while the window stays with the caller and must
// outlive it.
std::unique_ptr<SdlRenderer> SdlRenderer::Create(SDL_Window* window, const std::string& driver, bool isVsync) {
    if (!window) {
        Log::Error("RENDER: no window to draw into");
        return nullptr;
    }
    // With -1 SDL picks the first driver that supports the flags, so an unknown driver name still
    // leads to a working renderer.
    int index = -1;
    if (!driver.empty()) {
        for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
            SDL_RendererInfo info;
            if (SDL_GetRenderDriverInfo(i, &info) == 0 && driver == info.name) index = i;
        }
        if (index < 0) Log::Error("RENDER: no render driver \"" + driver + "\"; using the default");
    }
    Uint32 flags = SDL_RENDERER_TARGETTEXTURE | (isVsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, index, flags);
    if (!renderer) {
        Log::Error("RENDER: cannot create a renderer: " + SdlError());
        return nullptr;
    }
    return std::make_unique<SdlRenderer>(window, renderer);
}

SdlRenderer::SdlRenderer(SDL_Window* window, SDL_Renderer* renderer) : _window(window), _renderer(renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(_renderer, &info) == 0 && info.max_texture_width > 0 && info.max_texture_height > 0)
        _maxTextureSize = std::min(info.max_texture_width, info.max_texture_height);
    _isSoftware = GetDriverName() == "software";
    MakeChecker();
}

SdlRenderer::~SdlRenderer() {
    for (auto& [sprite, entry] : _spriteMap) {
        for (auto& sized : entry._textureList) SDL_DestroyTexture(sized._texture);
        DropStretched(entry);
    }
    for (auto& [id, owned] : _textureMap) SDL_DestroyTexture(owned._texture);
    if (_checker) SDL_DestroyTexture(_checker);
    if (_layer) SDL_DestroyTexture(_layer);
    if (_capture) SDL_FreeSurface(_capture);
    SDL_DestroyRenderer(_renderer);
}

std::string SdlRenderer::GetDriverName() const {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(_renderer, &info) == 0 ? std::string(info.name) : std::string();
}

Rect SdlRenderer::FitView(int width, int height) { return SpriteSizePolicy::FitView(width, height); }

// A failed query gives an empty rectangle, which BeginFrame treats like a minimized window.
Rect SdlRenderer::GetViewRect() const {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(_renderer, &w, &h) != 0) return {};
    return FitView(w, h);
}

// Reports the size of the view without the bars, because draw calls count from the view's corner.
Vec2 SdlRenderer::GetOutputSize() const {
    Rect view = GetViewRect();
    return {view.w, view.h};
}

// Converts window units to view pixels with the origin at the bottom left and y up, unlike the
// draw calls. With a 960x540 window on a 1920x1080 output both scales are 2 and the view starts at
// x 710, so (480, 100) becomes (960 - 710, 1080 - 200) = (250, 880). Points on the bars come out
// negative or beyond the view size.
Vec2 SdlRenderer::WindowToScreenPoint(Vec2 windowPoint) const {
    int windowW = 0, windowH = 0, outputW = 0, outputH = 0;
    SDL_GetWindowSize(_window, &windowW, &windowH);
    SDL_GetRendererOutputSize(_renderer, &outputW, &outputH);
    float sx = windowW > 0 ? float(outputW) / float(windowW) : 1;
    float sy = windowH > 0 ? float(outputH) / float(windowH) : 1;
    Rect view = FitView(outputW, outputH);
    return {windowPoint.x * sx - view.x, view.h - (windowPoint.y * sy - view.y)};
}

int SdlRenderer::GetSizeStep(float neededWidth) { return SpriteSizePolicy::GetSizeStep(neededWidth); }

void SdlRenderer::MakeChecker() {
    uint32_t pixels[kCheckerSize * kCheckerSize];
    const Uint8 magenta[4] = {255, 0, 255, 255}, dark[4] = {32, 0, 32, 255};
    for (int y = 0; y < kCheckerSize; ++y)
        for (int x = 0; x < kCheckerSize; ++x)
            SDL_memcpy(&pixels[y * kCheckerSize + x], ((x + y) % 2 == 0) ? magenta : dark, 4);
    _checker =
        SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kCheckerSize, kCheckerSize);
    if (!_checker) return;
    SDL_UpdateTexture(_checker, nullptr, pixels, kCheckerSize * 4);
    SDL_SetTextureBlendMode(_checker, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(_checker, SDL_ScaleModeNearest);
}

void SdlRenderer::BeginFrame(Color clear) {
    ++_frameIndex;
    Rect view = GetViewRect();
    _targetW = static_cast<int>(view.w);
    _targetH = static_cast<int>(view.h);
    _isFrameOpen = _targetW > 0 && _targetH > 0;  // false when minimized
    if (!_isFrameOpen) return;
    SDL_SetRenderTarget(_renderer, nullptr);
    SDL_RenderSetViewport(_renderer, nullptr);
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    // The view is opaque: screenshots and the window ignore the clear alpha. Bars, if any, take
    // the clear colour too (the scene's sky), so the view sits in its own background.
    SDL_SetRenderDrawColor(_renderer, ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), 255);
    SDL_RenderClear(_renderer);
    SetViewViewport();
}

void SdlRenderer::SetViewViewport() {
    Rect view = GetViewRect();
    SDL_Rect viewport{static_cast<int>(view.x), static_cast<int>(view.y), _targetW, _targetH};
    SDL_RenderSetViewport(_renderer, &viewport);
}

bool SdlRenderer::BeginLayer(Color clear) {
    if (!_isFrameOpen || _isInLayer || _isLayerFailed) return false;
    if (_layer && (_layerW != _targetW || _layerH != _targetH)) {
        SDL_DestroyTexture(_layer);
        _layer = nullptr;
    }
    if (!_layer) {
        const Uint32 windowFormat = SDL_GetWindowPixelFormat(_window);
        for (Uint32 format : {windowFormat, static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888)}) {
            if (format == SDL_PIXELFORMAT_UNKNOWN) continue;
            _layer = SDL_CreateTexture(_renderer, format, SDL_TEXTUREACCESS_TARGET, _targetW, _targetH);
            if (_layer) break;
        }
        if (!_layer) {
            Log::Error("RENDER: cannot make the cached layer, drawing without it: " + SdlError());
            _isLayerFailed = true;
            return false;
        }
        SDL_SetTextureBlendMode(_layer, SDL_BLENDMODE_NONE);
        _layerW = _targetW;
        _layerH = _targetH;
    }
    if (SDL_SetRenderTarget(_renderer, _layer) != 0) {
        Log::Error("RENDER: cannot draw into the cached layer, drawing without it: " + SdlError());
        _isLayerFailed = true;
        SDL_SetRenderTarget(_renderer, nullptr);
        SetViewViewport();
        return false;
    }
    SDL_RenderSetViewport(_renderer, nullptr);
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), 255);
    SDL_RenderClear(_renderer);
    _isInLayer = true;
    _isLayerCurrent = false;
    return true;
}

void SdlRenderer::EndLayer() {
    if (!_isInLayer) return;
    _isInLayer = false;
    SDL_SetRenderTarget(_renderer, nullptr);
    SetViewViewport();
    SDL_RenderSetClipRect(_renderer, nullptr);
    _isLayerCurrent = true;
}

bool SdlRenderer::IsLayerCurrent() const {
    return _layer && _isLayerCurrent && _layerW == _targetW && _layerH == _targetH;
}

void SdlRenderer::DrawLayer() {
    if (!_isFrameOpen || _isInLayer || !IsLayerCurrent()) return;
    SDL_Rect destination{0, 0, _targetW, _targetH};
    SDL_RenderCopy(_renderer, _layer, nullptr, &destination);
}

void SdlRenderer::EndFrame() {
    if (!_isFrameOpen) {
        SDL_RenderPresent(_renderer);
        return;
    }
    SDL_RenderSetClipRect(_renderer, nullptr);
    // Must come before the present, after which the contents of the back buffer are undefined.
    if (_isCaptureOn) CaptureFrame();
    _isFrameOpen = false;
    SDL_RenderPresent(_renderer);
}

// Switching off drops the kept frame at once; after switching on, an open frame has to end before
// SaveScreenshot has something to write.
void SdlRenderer::SetFrameCapture(bool isOn) {
    _isCaptureOn = isOn;
    if (!isOn && _capture) {
        SDL_FreeSurface(_capture);
        _capture = nullptr;
    }
}

bool SdlRenderer::GetCapturedFrame(FramePixels& out) const {
    if (!_capture) return false;
    out = {static_cast<const uint8_t*>(_capture->pixels), _capture->w, _capture->h, _capture->pitch};
    return true;
}

void SdlRenderer::CaptureFrame() {
    // The surface is reused from frame to frame and replaced only when the view size changes.
    if (_capture && (_capture->w != _targetW || _capture->h != _targetH)) {
        SDL_FreeSurface(_capture);
        _capture = nullptr;
    }
    if (!_capture) _capture = SDL_CreateRGBSurfaceWithFormat(0, _targetW, _targetH, 32, SDL_PIXELFORMAT_RGBA32);
    // Reads the viewport, that is the view without the bars.
    if (_capture &&
        SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, _capture->pixels, _capture->pitch) != 0) {
        Log::Error("RENDER: cannot capture the frame: " + SdlError());
        // Dropping the surface keeps SaveScreenshot from writing an older or half-read picture as
        // the latest frame.
        SDL_FreeSurface(_capture);
        _capture = nullptr;
    }
}

SdlRenderer::SpriteEntry& SdlRenderer::GetEntry(Sprite* sprite) {
    auto it = _spriteMap.find(sprite);
    if (it != _spriteMap.end()) return it->second;
    SpriteEntry& entry = _spriteMap[sprite];
    std::string file = sprite->IsMissing() ? std::string() : SpriteLoader::FindFile(sprite->GetPath());
    if (file.empty()) {
        // Sprite::Get has logged a missing file already.
        if (!sprite->IsMissing()) Log::Error("RESOURCES: not found: \"" + sprite->GetPath() + "\"");
        entry._kind = SpriteEntry::Kind::Failed;
        return entry;
    }
    if (SpriteLoader::IsSvgFile(file)) {
        const bool isRead = FileReader::ReadAll(file, entry._svgText);
        entry._kind = isRead && !entry._svgText.empty() ? SpriteEntry::Kind::Svg : SpriteEntry::Kind::Failed;
        if (entry._kind == SpriteEntry::Kind::Failed) Log::Error("RESOURCES: cannot read picture: \"" + file + "\"");
        return entry;
    }
    std::string bytes;
    SDL_Texture* texture = nullptr;
    if (FileReader::ReadAll(file, bytes))
        if (SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())))
            texture = IMG_LoadTexture_RW(_renderer, source, 1);
    if (!texture) {
        Log::Error("RESOURCES: cannot load picture: \"" + file + "\" (" + SdlError() + ")");
        entry._kind = SpriteEntry::Kind::Failed;
        return entry;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    SizedTexture sized;
    sized._texture = texture;
    SDL_QueryTexture(texture, nullptr, nullptr, &sized._w, &sized._h);
    sized._width = sized._w;
    entry._textureList.push_back(sized);
    entry._kind = SpriteEntry::Kind::Png;
    return entry;
}

SdlRenderer::SizedTexture* SdlRenderer::Rasterize(SpriteEntry& entry, Sprite* sprite, int width) {
    SDL_RWops* source = SDL_RWFromConstMem(entry._svgText.data(), static_cast<int>(entry._svgText.size()));
    SDL_Surface* surface = source ? IMG_LoadSizedSVG_RW(source, width, 0) : nullptr;
    if (source) SDL_RWclose(source);
    SDL_Texture* texture = surface ? SDL_CreateTextureFromSurface(_renderer, surface) : nullptr;
    SizedTexture sized;
    if (surface) {
        sized._w = surface->w;
        sized._h = surface->h;
        SDL_FreeSurface(surface);
    }
    if (!texture) {
        Log::Error("RESOURCES: cannot rasterize picture: \"" + sprite->GetPath() + "\" (" + SdlError() + ")");
        for (auto& old : entry._textureList) SDL_DestroyTexture(old._texture);
        entry._textureList.clear();
        DropStretched(entry);
        entry._kind = SpriteEntry::Kind::Failed;
        return nullptr;
    }
    ++_rasterCount;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    sized._width = width;
    sized._texture = texture;
    sized._lastUseFrame = _frameIndex;

    if (int evict = SpriteSizePolicy::GetEvictIndex(entry._textureList, _frameIndex); evict >= 0) {
        DropStretched(entry);
        SDL_DestroyTexture(entry._textureList[static_cast<size_t>(evict)]._texture);
        entry._textureList.erase(entry._textureList.begin() + evict);
    }
    auto at = entry._textureList.begin() +
              static_cast<std::ptrdiff_t>(SpriteSizePolicy::GetInsertIndex(entry._textureList, width));
    return &*entry._textureList.insert(at, sized);
}

const SdlRenderer::SizedTexture* SdlRenderer::GetSpriteTexture(Sprite* sprite, const DrawParams& params) {
    SpriteEntry& entry = GetEntry(sprite);
    if (entry._kind == SpriteEntry::Kind::Failed) return nullptr;
    if (entry._kind == SpriteEntry::Kind::Png) {
        entry._textureList.front()._lastUseFrame = _frameIndex;
        return &entry._textureList.front();
    }
    SpriteSizePolicy::Choice choice = SpriteSizePolicy::Choose(
        entry._textureList, entry._settling, sprite->GetSourceSize(), params, _maxTextureSize, _frameIndex, _isInLayer);
    if (choice._useIndex >= 0) return &entry._textureList[static_cast<size_t>(choice._useIndex)];
    if (choice._replaceIndex >= 0) {
        DropStretched(entry);
        SDL_DestroyTexture(entry._textureList[static_cast<size_t>(choice._replaceIndex)]._texture);
        entry._textureList.erase(entry._textureList.begin() + choice._replaceIndex);
    }
    return Rasterize(entry, sprite, choice._rasterWidth);
}

namespace {
// Narrows one axis of an unrotated copy to the texels that reach the visible span [0, limit):
// the texel range [t0, t1) drawn over [d0, d0 + dw) shrinks to whole texels covering the view,
// and the destination to exactly where those texels land, so the picture does not shift.
bool ClipAxis(float& d0, float& dw, int& t0, int& t1, bool isFlipped, float limit) {
    float v0 = std::max(d0, 0.0f), v1 = std::min(d0 + dw, limit);
    if (v1 <= v0) return false;
    float f0 = (v0 - d0) / dw, f1 = (v1 - d0) / dw;  // visible fractions of the destination
    if (isFlipped) std::tie(f0, f1) = std::pair(1 - f1, 1 - f0);
    int span = t1 - t0;
    int n0 = std::clamp(static_cast<int>(std::floor(f0 * span)), 0, span);
    int n1 = std::clamp(static_cast<int>(std::ceil(f1 * span)), n0 + 1, span);
    if (dw == static_cast<float>(span)) {
        // Texel for texel: whole pixels stay whole, with no rounding of the fractions.
        d0 += static_cast<float>(isFlipped ? span - n1 : n0);
        dw = static_cast<float>(n1 - n0);
    } else {
        float g0 = static_cast<float>(n0) / span, g1 = static_cast<float>(n1) / span;
        if (isFlipped) std::tie(g0, g1) = std::pair(1 - g1, 1 - g0);
        float newD0 = d0 + g0 * dw;
        dw = (g1 - g0) * dw;
        d0 = newD0;
    }
    t1 = t0 + n1;
    t0 = t0 + n0;
    return true;
}
}  // namespace

void SdlRenderer::Copy(SDL_Texture* texture, int w, int h, const DrawParams& params) {
    Rect d = params._destination;
    if (!(d.w > 0) || !(d.h > 0)) return;
    const Rect& uv = params._sourceUv;
    int x0 = 0, y0 = 0, x1 = w, y1 = h;
    bool isWhole = uv.x == 0 && uv.y == 0 && uv.w == 1 && uv.h == 1;
    if (!isWhole) {
        x0 = static_cast<int>(std::lround(std::clamp(uv.x, 0.0f, 1.0f) * w));
        y0 = static_cast<int>(std::lround(std::clamp(uv.y, 0.0f, 1.0f) * h));
        x1 = static_cast<int>(std::lround(std::clamp(uv.x + uv.w, 0.0f, 1.0f) * w));
        y1 = static_cast<int>(std::lround(std::clamp(uv.y + uv.h, 0.0f, 1.0f) * h));
        if (x1 <= x0 || y1 <= y0) return;
    }
    if (params._rotation == 0) SpriteSizePolicy::FitToTexels(d, x1 - x0, y1 - y0);
    // Pictures zoomed far past the view: some backends (the software one) work on the whole
    // destination, so draw only the texels that can show.
    float limitW = static_cast<float>(_targetW), limitH = static_cast<float>(_targetH);
    if (params._rotation == 0 && (d.x < 0 || d.y < 0 || d.x + d.w > limitW || d.y + d.h > limitH)) {
        if (!ClipAxis(d.x, d.w, x0, x1, params._isFlipX, limitW)) return;
        if (!ClipAxis(d.y, d.h, y0, y1, params._isFlipY, limitH)) return;
        isWhole = x0 == 0 && y0 == 0 && x1 == w && y1 == h;
    }
    SDL_Rect source{x0, y0, x1 - x0, y1 - y0};
    ++_copyCounts._copies;
    if (params._rotation != 0 || static_cast<int>(d.w) != source.w || static_cast<int>(d.h) != source.h)
        ++_copyCounts._scaled;
    SDL_SetTextureColorMod(texture, ToByte(params._tint.r), ToByte(params._tint.g), ToByte(params._tint.b));
    SDL_SetTextureAlphaMod(texture, ToByte(params._tint.a));
    if (params._rotation != 0 && _isSoftware && d.w <= kSmallTurnedSize && d.h <= kSmallTurnedSize) {
        CopyTurned(texture, w, h, source, d, params);
        return;
    }
    SDL_FRect destination{d.x, d.y, d.w, d.h};
    int flip = (params._isFlipX ? SDL_FLIP_HORIZONTAL : 0) | (params._isFlipY ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(_renderer, texture, isWhole ? nullptr : &source, &destination, params._rotation, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
}

void SdlRenderer::DropStretched(SpriteEntry& entry) {
    for (auto& stretched : entry._stretchedList) SDL_DestroyTexture(stretched._texture);
    entry._stretchedList.clear();
    entry._stretchFrames = 0;
}

void SdlRenderer::InvalidateLayer() {
    _isLayerCurrent = false;
    // Stretched copies are target textures too: made again when next drawn.
    for (auto& [sprite, entry] : _spriteMap) DropStretched(entry);
}

const SdlRenderer::StretchedTexture* SdlRenderer::GetStretched(SpriteEntry& entry, const SizedTexture& sized,
                                                               const DrawParams& params) {
    const Rect& d = params._destination;
    const bool isWhole = params._sourceUv == Rect{0, 0, 1, 1};
    // Unrotated whole pictures inside the view, drawn off their raster's size (FitToTexels leaves
    // those within a pixel to a plain copy).
    if (params._rotation != 0 || !isWhole || d.x < 0 || d.y < 0 || d.x + d.w > static_cast<float>(_targetW) ||
        d.y + d.h > static_cast<float>(_targetH))
        return nullptr;
    Rect fitted = d;
    SpriteSizePolicy::FitToTexels(fitted, sized._w, sized._h);
    if (fitted.w == static_cast<float>(sized._w) && fitted.h == static_cast<float>(sized._h)) return nullptr;
    // The size the software renderer copies at: whole pixels, cut.
    const int w = static_cast<int>(d.w), h = static_cast<int>(d.h);
    if (w <= 0 || h <= 0) return nullptr;
    for (StretchedTexture& stretched : entry._stretchedList)
        if (stretched._rasterWidth == sized._width && stretched._w == w && stretched._h == h) {
            stretched._lastUseFrame = _frameIndex;
            return &stretched;
        }
    // One size settles at a time: another size drawn in the same frame waits its turn.
    StretchedTexture& candidate = entry._stretchCandidate;
    const bool isSame = candidate._rasterWidth == sized._width && candidate._w == w && candidate._h == h;
    if (!isSame) {
        if (candidate._lastUseFrame == _frameIndex) return nullptr;
        candidate = {sized._width, w, h, nullptr, _frameIndex};
        entry._stretchFrames = 1;
    } else if (candidate._lastUseFrame != _frameIndex) {
        entry._stretchFrames = candidate._lastUseFrame + 1 == _frameIndex ? entry._stretchFrames + 1 : 1;
        candidate._lastUseFrame = _frameIndex;
    }
    if (entry._stretchFrames < kSettleFrames) return nullptr;
    entry._stretchFrames = 0;
    candidate = {};

    // Stretch the raster once into a texture of that size, as the scaled copy would.
    SDL_Texture* texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!texture) return nullptr;  // drawn scaled, as before
    SDL_Texture* previous = SDL_GetRenderTarget(_renderer);
    bool isMade = SDL_SetRenderTarget(_renderer, texture) == 0;
    if (isMade) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
        SDL_RenderClear(_renderer);
        SDL_SetTextureColorMod(sized._texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(sized._texture, 255);
        SDL_SetTextureBlendMode(sized._texture, SDL_BLENDMODE_NONE);
        isMade = SDL_RenderCopy(_renderer, sized._texture, nullptr, nullptr) == 0;
        SDL_SetTextureBlendMode(sized._texture, SDL_BLENDMODE_BLEND);
    }
    SDL_SetRenderTarget(_renderer, previous);
    if (!previous) SetViewViewport();  // the window's viewport and clip come back with it
    if (!isMade) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    if (static_cast<int>(entry._stretchedList.size()) >= SpriteSizePolicy::kMaxSizesPerSprite) {
        auto oldest = std::min_element(entry._stretchedList.begin(), entry._stretchedList.end(),
                                       [](const auto& a, const auto& b) { return a._lastUseFrame < b._lastUseFrame; });
        SDL_DestroyTexture(oldest->_texture);
        entry._stretchedList.erase(oldest);
    }
    entry._stretchedList.push_back({sized._width, w, h, texture, _frameIndex});
    return &entry._stretchedList.back();
}

void SdlRenderer::CopyTurned(SDL_Texture* texture, int w, int h, const SDL_Rect& source, const Rect& d,
                             const DrawParams& params) {
    // Two triangles through the texture: the software renderer's turned copy makes and frees a
    // picture per copy, which for a small sprite costs many times its pixels.
    float u0 = static_cast<float>(source.x) / w, u1 = static_cast<float>(source.x + source.w) / w;
    float v0 = static_cast<float>(source.y) / h, v1 = static_cast<float>(source.y + source.h) / h;
    if (params._isFlipX) std::swap(u0, u1);
    if (params._isFlipY) std::swap(v0, v1);
    const SDL_Color tint{ToByte(params._tint.r), ToByte(params._tint.g), ToByte(params._tint.b),
                         ToByte(params._tint.a)};
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    // Clockwise on screen (y down) about the destination's centre.
    const float radians = params._rotation * 3.14159265358979f / 180.0f;
    const float c = std::cos(radians), sn = std::sin(radians);
    const float cx = d.x + d.w * 0.5f, cy = d.y + d.h * 0.5f;
    const float corners[4][4] = {
        {d.x, d.y, u0, v0}, {d.x + d.w, d.y, u1, v0}, {d.x, d.y + d.h, u0, v1}, {d.x + d.w, d.y + d.h, u1, v1}};
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) {
        const float dx = corners[i][0] - cx, dy = corners[i][1] - cy;
        vertices[i] = {{cx + dx * c - dy * sn, cy + dx * sn + dy * c}, tint, {corners[i][2], corners[i][3]}};
    }
    static constexpr int kIndices[6] = {0, 1, 2, 1, 3, 2};
    SDL_RenderGeometry(_renderer, texture, vertices, 4, kIndices, 6);
}

void SdlRenderer::DrawSprite(Sprite* sprite, const DrawParams& params) {
    if (!_isFrameOpen || !sprite) return;
    const SizedTexture* sized = GetSpriteTexture(sprite, params);
    if (!sized) {
        if (_checker) Copy(_checker, kCheckerSize, kCheckerSize, params);
        return;
    }
    SpriteEntry& entry = _spriteMap[sprite];
    if (const StretchedTexture* stretched = GetStretched(entry, *sized, params)) {
        DrawParams exact = params;
        exact._destination.w = static_cast<float>(stretched->_w);
        exact._destination.h = static_cast<float>(stretched->_h);
        Copy(stretched->_texture, stretched->_w, stretched->_h, exact);
        return;
    }
    Copy(sized->_texture, sized->_w, sized->_h, params);
}

void SdlRenderer::DrawTexture(TextureId texture, const DrawParams& params) {
    if (!_isFrameOpen) return;
    // An unknown id, 0 included, draws nothing.
    auto it = _textureMap.find(texture);
    if (it == _textureMap.end()) return;
    Copy(it->second._texture, it->second._w, it->second._h, params);
}

void SdlRenderer::FillRect(const Rect& rect, Color color) {
    if (!_isFrameOpen || !(rect.w > 0) || !(rect.h > 0)) return;
    // BeginFrame leaves blending off, so it is switched on here for translucent colours.
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(_renderer, ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a));
    SDL_FRect area{rect.x, rect.y, rect.w, rect.h};
    SDL_RenderFillRectF(_renderer, &area);
}

// Replaces the previous clip instead of intersecting with it, so a caller that nests clips has to
// combine them itself. A span from 10.3 with width 20.4 ends at 30.7 and becomes pixels 10 to 31.
void SdlRenderer::SetClip(const Rect& rect) {
    if (!_isFrameOpen) return;
    // Whole pixels that the rectangle touches.
    int x0 = static_cast<int>(std::floor(rect.x)), y0 = static_cast<int>(std::floor(rect.y));
    int x1 = static_cast<int>(std::ceil(rect.x + std::max(rect.w, 0.0f)));
    int y1 = static_cast<int>(std::ceil(rect.y + std::max(rect.h, 0.0f)));
    SDL_Rect clip{x0, y0, x1 - x0, y1 - y0};
    SDL_RenderSetClipRect(_renderer, &clip);
}

void SdlRenderer::ClearClip() {
    if (_isFrameOpen) SDL_RenderSetClipRect(_renderer, nullptr);
}

// Expects width * height tightly packed pixels and copies them, so the caller may free them
// afterwards. Returns 0, which stands for no texture, on bad arguments or an SDL failure.
TextureId SdlRenderer::CreateTexture(int width, int height, const uint32_t* rgbaPixels) {
    if (width <= 0 || height <= 0 || !rgbaPixels) return 0;
    SDL_Texture* texture =
        SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!texture || SDL_UpdateTexture(texture, nullptr, rgbaPixels, width * 4) != 0) {
        Log::Error("RENDER: cannot create a " + std::to_string(width) + "x" + std::to_string(height) +
                   " texture: " + SdlError());
        if (texture) SDL_DestroyTexture(texture);
        return 0;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    // Ids count up instead of being reused, so the id of a destroyed texture does not find a newer
    // one.
    TextureId id = _nextTexture++;
    _textureMap[id] = {texture, width, height};
    return id;
}

// Ignores unknown ids, so 0 or a second call for the same id does nothing.
void SdlRenderer::DestroyTexture(TextureId texture) {
    auto it = _textureMap.find(texture);
    if (it == _textureMap.end()) return;
    SDL_DestroyTexture(it->second._texture);
    _textureMap.erase(it);
}

// Writes the frame kept by the last successful capture; closed frames leave that one in place.
bool SdlRenderer::SaveScreenshot(const std::string& filePath) {
    if (!_capture) {
        Log::Error("RENDER: no frame to save as \"" + filePath + "\"" +
                   (_isCaptureOn ? std::string() : std::string(" (frame capture is off)")));
        return false;
    }
    if (IMG_SavePNG(_capture, filePath.c_str()) != 0) {
        Log::Error("RENDER: cannot save \"" + filePath + "\": " + SdlError());
        return false;
    }
    return true;
}
