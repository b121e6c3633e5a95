#include "engine/render/WebGlRenderer.h"

#include <GLES2/gl2.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteLoader.h"
#include "engine/util/Log.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

// web/libwebglrenderer.js: the browser's SVG pictures.
extern "C" {
// 0 while the picture decodes (decoding starts on the first ask), 1 ready, 2 undecodable.
int quillby_pictures_state(const char* path);
// 1 for a decoded picture that is one flat rectangle over its whole box (the same at any size).
int quillby_pictures_is_flat(const char* path);
// Rasterizes a decoded SVG at dw x dh (its w x h pixel box, rounded up) into the texture at x, y,
// with a border of one pixel copied from its edges, premultiplied. 0 when the picture is not
// decoded.
int quillby_pictures_raster(const char* path, int w, int h, float dw, float dh, unsigned texture, int x, int y);
}

namespace {
constexpr int kCheckerSize = 4;
constexpr int kWhiteSize = 3;

const char* kVertexShader = R"(
attribute vec2 aPosition;
attribute vec2 aUv;
attribute vec4 aColor;
uniform vec2 uScale;
varying vec2 vUv;
varying vec4 vColor;
void main() {
    gl_Position = vec4(aPosition.x * uScale.x - 1.0, 1.0 - aPosition.y * uScale.y, 0.0, 1.0);
    vUv = aUv;
    vColor = aColor;
}
)";
// Atlas coordinates need more than half precision (a 4096 page has 12 bits per axis): phones whose
// mediump is 16-bit would sample next to the texel.
const char* kFragmentShader = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D uTexture;
varying vec2 vUv;
varying vec4 vColor;
void main() { gl_FragColor = texture2D(uTexture, vUv) * vColor; }
)";

uint8_t ToByte(float value) { return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); }

GLuint CompileShader(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint isOk = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &isOk);
    if (!isOk) {
        char text[512] = {};
        glGetShaderInfoLog(shader, sizeof text, nullptr, text);
        Log::Error(std::string("RENDER: shader does not compile: ") + text);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

GLuint MakeTexture(int w, int h, GLint filter) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    return texture;
}
}  // namespace

std::unique_ptr<WebGlRenderer> WebGlRenderer::Create(const std::string& canvasSelector) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    // The view is opaque; premultiplied output; no depth, stencil or multisampling for 2D.
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_FALSE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    attributes.premultipliedAlpha = EM_TRUE;
    attributes.preserveDrawingBuffer = EM_FALSE;
    attributes.majorVersion = 1;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(canvasSelector.c_str(), &attributes);
    if (context <= 0) {
        Log::Error("RENDER: no WebGL context on \"" + canvasSelector + "\" (error " + std::to_string(context) + ")");
        return nullptr;
    }
    std::unique_ptr<WebGlRenderer> renderer(new WebGlRenderer(static_cast<int>(context), canvasSelector));
    if (!renderer->Init()) return nullptr;
    return renderer;
}

WebGlRenderer::WebGlRenderer(int context, const std::string& canvasSelector)
    : _context(context), _canvasSelector(canvasSelector) {}

bool WebGlRenderer::Init() {
    if (emscripten_webgl_make_context_current(_context) != EMSCRIPTEN_RESULT_SUCCESS) {
        Log::Error("RENDER: cannot make the WebGL context current");
        return false;
    }
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    if (maxSize > 0) _maxTextureSize = maxSize;
    _pageW = std::min(kPageWidth, _maxTextureSize);
    _pageH = std::min(kPageHeight, _maxTextureSize);

    GLuint vertex = CompileShader(GL_VERTEX_SHADER, kVertexShader);
    GLuint fragment = CompileShader(GL_FRAGMENT_SHADER, kFragmentShader);
    if (!vertex || !fragment) return false;
    _program = glCreateProgram();
    glAttachShader(_program, vertex);
    glAttachShader(_program, fragment);
    glBindAttribLocation(_program, 0, "aPosition");
    glBindAttribLocation(_program, 1, "aUv");
    glBindAttribLocation(_program, 2, "aColor");
    glLinkProgram(_program);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint isLinked = 0;
    glGetProgramiv(_program, GL_LINK_STATUS, &isLinked);
    if (!isLinked) {
        Log::Error("RENDER: shader program does not link");
        return false;
    }
    glUseProgram(_program);
    _scaleUniform = glGetUniformLocation(_program, "uScale");
    glUniform1i(glGetUniformLocation(_program, "uTexture"), 0);

    // Quads as two triangles each, the same indices for every batch (its vertices start at 0).
    std::vector<uint16_t> indices(static_cast<size_t>(kMaxBatchQuads) * 6);
    for (int q = 0; q < kMaxBatchQuads; ++q) {
        const uint16_t v = static_cast<uint16_t>(q * 4);
        const uint16_t quad[6] = {
            v, uint16_t(v + 1), uint16_t(v + 2), uint16_t(v + 2), uint16_t(v + 1), uint16_t(v + 3)};
        std::copy(quad, quad + 6, indices.begin() + q * 6);
    }
    glGenBuffers(1, &_indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)), indices.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &_vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    for (GLuint attribute = 0; attribute < 3; ++attribute) glEnableVertexAttribArray(attribute);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    _vertexList.reserve(4096 * 4);
    _batchList.reserve(256);

    // Fills sample the middle of a white block on the first page, so they batch with pictures.
    std::vector<uint8_t> white(kWhiteSize * kWhiteSize * 4, 255);
    if (!Allocate(kWhiteSize - 2, kWhiteSize - 2, _white)) return false;
    Upload(_white, white.data());
    _white._u0 = _white._u1 = (_white._x + 1.5f) / _pageW;
    _white._v0 = _white._v1 = (_white._y + 1.5f) / _pageH;

    // The checker is sampled nearest, as its own texture.
    uint8_t checker[kCheckerSize * kCheckerSize * 4];
    for (int y = 0; y < kCheckerSize; ++y)
        for (int x = 0; x < kCheckerSize; ++x) {
            const uint8_t magenta[4] = {255, 0, 255, 255}, dark[4] = {32, 0, 32, 255};
            std::memcpy(&checker[(y * kCheckerSize + x) * 4], ((x + y) % 2 == 0) ? magenta : dark, 4);
        }
    _checker._texture = MakeTexture(kCheckerSize, kCheckerSize, GL_NEAREST);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kCheckerSize, kCheckerSize, GL_RGBA, GL_UNSIGNED_BYTE, checker);
    _checker._w = _checker._h = kCheckerSize;
    _checker._u0 = _checker._v0 = 0;
    _checker._u1 = _checker._v1 = 1;
    if (glGetError() != GL_NO_ERROR) Log::Error("RENDER: WebGL reported an error while setting up");
    return true;
}

WebGlRenderer::~WebGlRenderer() {
    if (emscripten_webgl_make_context_current(_context) == EMSCRIPTEN_RESULT_SUCCESS) {
        for (Page& page : _pageList) glDeleteTextures(1, &page._texture);
        for (auto& [sprite, entry] : _spriteMap)
            for (SizedRaster& raster : entry._rasterList)
                if (raster._region._page < 0) glDeleteTextures(1, &raster._region._texture);
        for (auto& [id, region] : _textureMap)
            if (region._page < 0) glDeleteTextures(1, &region._texture);
        for (const Region& region : _pendingReleaseList)
            if (region._page < 0) glDeleteTextures(1, &region._texture);
        if (_checker._texture) glDeleteTextures(1, &_checker._texture);
        if (_layerTexture) glDeleteTextures(1, &_layerTexture);
        if (_layerFramebuffer) glDeleteFramebuffers(1, &_layerFramebuffer);
        glDeleteBuffers(1, &_vertexBuffer);
        glDeleteBuffers(1, &_indexBuffer);
        glDeleteProgram(_program);
    }
    emscripten_webgl_destroy_context(_context);
}

void WebGlRenderer::QueryCanvas(int& width, int& height) const {
    width = height = 0;
    if (emscripten_webgl_get_drawing_buffer_size(_context, &width, &height) != EMSCRIPTEN_RESULT_SUCCESS)
        width = height = 0;
}

Rect WebGlRenderer::GetViewRect() const {
    int w = 0, h = 0;
    QueryCanvas(w, h);
    return SpriteSizePolicy::FitView(w, h);
}

Vec2 WebGlRenderer::GetOutputSize() const {
    // Inside a frame the view stays as BeginFrame found it (layout reads it many times a frame).
    if (_isFrameOpen) return {_view.w, _view.h};
    Rect view = GetViewRect();
    return {view.w, view.h};
}

// ---- atlas regions ----

bool WebGlRenderer::Allocate(int w, int h, Region& region) {
    region = {};
    region._w = w;
    region._h = h;
    const int bw = w + 2, bh = h + 2;
    int texW = bw, texH = bh;
    if (bw <= kMaxAtlasPicture && bh <= kMaxAtlasPicture) {
        for (size_t i = 0; i <= _pageList.size(); ++i) {
            if (i == _pageList.size()) {
                if (static_cast<int>(_pageList.size()) >= kMaxPages) break;
                _pageList.push_back({MakeTexture(_pageW, _pageH, GL_LINEAR), AtlasPacker(_pageW, _pageH)});
            }
            AtlasPacker::Place place = _pageList[i]._packer.Insert(bw, bh);
            if (!place.IsPlaced()) continue;
            region._texture = _pageList[i]._texture;
            region._page = static_cast<int>(i);
            region._place = place;
            region._x = place.x;
            region._y = place.y;
            texW = _pageW;
            texH = _pageH;
            break;
        }
    }
    if (region._page < 0) {
        if (bw > _maxTextureSize || bh > _maxTextureSize) {
            Log::Error("RENDER: a " + std::to_string(w) + "x" + std::to_string(h) +
                       " picture exceeds the texture limit " + std::to_string(_maxTextureSize));
            return false;
        }
        region._texture = MakeTexture(bw, bh, GL_LINEAR);
    }
    region._u0 = (region._x + 1.0f) / texW;
    region._v0 = (region._y + 1.0f) / texH;
    region._u1 = (region._x + 1.0f + w) / texW;
    region._v1 = (region._y + 1.0f + h) / texH;
    return region._texture != 0;
}

void WebGlRenderer::Release(const Region& region) {
    if (region._texture) _pendingReleaseList.push_back(region);
}

void WebGlRenderer::ReleasePending() {
    for (const Region& region : _pendingReleaseList) {
        if (region._page >= 0) _pageList[static_cast<size_t>(region._page)]._packer.Remove(region._place);
        else glDeleteTextures(1, &region._texture);
    }
    _pendingReleaseList.clear();
}

void WebGlRenderer::Upload(const Region& region, const uint8_t* pixels) {
    glBindTexture(GL_TEXTURE_2D, region._texture);
    glTexSubImage2D(GL_TEXTURE_2D, 0, region._x, region._y, region._w + 2, region._h + 2, GL_RGBA, GL_UNSIGNED_BYTE,
                    pixels);
}

void WebGlRenderer::PrepareBorderedPixels(int w, int h, const uint8_t* rgba) {
    const int bw = w + 2, bh = h + 2;
    _scratch.resize(static_cast<size_t>(bw) * bh * 4);
    for (int y = 0; y < bh; ++y) {
        const int sy = std::clamp(y - 1, 0, h - 1);
        for (int x = 0; x < bw; ++x) {
            const int sx = std::clamp(x - 1, 0, w - 1);
            const uint8_t* s = rgba + (static_cast<size_t>(sy) * w + sx) * 4;
            uint8_t* d = &_scratch[(static_cast<size_t>(y) * bw + x) * 4];
            const unsigned a = s[3];
            d[0] = static_cast<uint8_t>((s[0] * a + 127) / 255);
            d[1] = static_cast<uint8_t>((s[1] * a + 127) / 255);
            d[2] = static_cast<uint8_t>((s[2] * a + 127) / 255);
            d[3] = static_cast<uint8_t>(a);
        }
    }
}

// ---- frames ----

void WebGlRenderer::BeginFrame(Color clear) {
    ++_frameIndex;
    // Places given back since the last frame began are free now: the last frame no longer
    // needs them, not even for a screenshot.
    ReleasePending();
    QueryCanvas(_canvasW, _canvasH);
    _view = SpriteSizePolicy::FitView(_canvasW, _canvasH);
    _targetW = static_cast<int>(_view.w);
    _targetH = static_cast<int>(_view.h);
    _isFrameOpen = _targetW > 0 && _targetH > 0;
    _vertexList.clear();
    _batchList.clear();
    _recordTarget = Target::Frame;
    _isClip = false;
    _isInLayer = false;
    if (!_isFrameOpen) return;
    // The view is opaque; bars, if any, take the clear colour too (the scene's sky).
    Batch batch;
    batch._isClear = true;
    batch._clear = {clear.r, clear.g, clear.b, 1};
    batch._target = Target::Frame;
    _batchList.push_back(batch);
}

bool WebGlRenderer::BeginLayer(Color clear) {
    if (!_isFrameOpen || _isInLayer || _isLayerFailed) return false;
    if (_layerTexture && (_layerW != _targetW || _layerH != _targetH)) {
        glDeleteTextures(1, &_layerTexture);
        _layerTexture = 0;
    }
    if (!_layerTexture) {
        _layerTexture = MakeTexture(_targetW, _targetH, GL_LINEAR);
        if (!_layerFramebuffer) glGenFramebuffers(1, &_layerFramebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, _layerFramebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _layerTexture, 0);
        const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (status != GL_FRAMEBUFFER_COMPLETE) {
            Log::Error("RENDER: cannot make the cached layer, drawing without it (framebuffer status " +
                       std::to_string(status) + ")");
            _isLayerFailed = true;
            glDeleteTextures(1, &_layerTexture);
            _layerTexture = 0;
            return false;
        }
        _layerW = _targetW;
        _layerH = _targetH;
    }
    _isInLayer = true;
    _isLayerCurrent = false;
    _recordTarget = Target::Layer;
    _isClip = false;
    Batch batch;
    batch._isClear = true;
    batch._clear = {clear.r, clear.g, clear.b, 1};
    batch._target = Target::Layer;
    _batchList.push_back(batch);
    return true;
}

void WebGlRenderer::EndLayer() {
    if (!_isInLayer) return;
    _isInLayer = false;
    _recordTarget = Target::Frame;
    _isClip = false;
    _isLayerCurrent = true;
}

bool WebGlRenderer::IsLayerCurrent() const {
    return _layerTexture && _isLayerCurrent && _layerW == _targetW && _layerH == _targetH;
}

void WebGlRenderer::DrawLayer() {
    if (!_isFrameOpen || _isInLayer || !IsLayerCurrent()) return;
    // The layer's rows run bottom-up (GL's framebuffer order): its top is at v = 1.
    const float w = static_cast<float>(_targetW), h = static_cast<float>(_targetH);
    const float corners[8] = {0, 0, w, 0, 0, h, w, h};
    const float uv[4] = {0, 1, 1, 0};
    AddQuad(_layerTexture, corners, uv, Color::White(), false);
}

void WebGlRenderer::EndFrame() {
    _isLastFrameKept = _isFrameOpen && _isCaptureOn;
    if (!_isFrameOpen) return;
    Execute();
    _isFrameOpen = false;
}

void WebGlRenderer::SetTarget(Target target) {
    if (target == Target::Layer) {
        glBindFramebuffer(GL_FRAMEBUFFER, _layerFramebuffer);
        glViewport(0, 0, _layerW, _layerH);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(static_cast<GLint>(_view.x), static_cast<GLint>(_canvasH - _view.y - _view.h), _targetW, _targetH);
    }
    glUniform2f(_scaleUniform, 2.0f / _targetW, 2.0f / _targetH);
}

void WebGlRenderer::Execute() {
    glUseProgram(_program);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    if (!_vertexList.empty())
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertexList.size() * sizeof(Vertex)), _vertexList.data(),
                     GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    bool hasTarget = false, isBlend = false, isScissor = false;
    Target target = Target::Frame;
    GLuint texture = 0;
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    int batches = 0;
    for (const Batch& batch : _batchList) {
        if (!hasTarget || batch._target != target) {
            target = batch._target;
            hasTarget = true;
            SetTarget(target);
        }
        if (batch._isClear) {
            if (isScissor) glDisable(GL_SCISSOR_TEST);
            isScissor = false;
            if (target == Target::Frame) glViewport(0, 0, _canvasW, _canvasH);  // the bars too
            glClearColor(batch._clear.r, batch._clear.g, batch._clear.b, 1);
            glClear(GL_COLOR_BUFFER_BIT);
            if (target == Target::Frame) SetTarget(target);
            continue;
        }
        if (batch._quadCount == 0) continue;
        if (batch._isClip != isScissor) {
            isScissor = batch._isClip;
            if (isScissor) glEnable(GL_SCISSOR_TEST);
            else glDisable(GL_SCISSOR_TEST);
        }
        if (isScissor) {
            const int* c = batch._clip;
            const int targetH = target == Target::Layer ? _layerH : _targetH;
            int x = c[0], y = targetH - c[3];
            if (target == Target::Frame) {
                x += static_cast<int>(_view.x);
                y += static_cast<int>(_canvasH - _view.y - _view.h);
            }
            glScissor(x, y, std::max(c[2] - c[0], 0), std::max(c[3] - c[1], 0));
        }
        if (batch._isBlend != isBlend) {
            isBlend = batch._isBlend;
            if (isBlend) glEnable(GL_BLEND);
            else glDisable(GL_BLEND);
        }
        if (batch._texture != texture) {
            texture = batch._texture;
            glBindTexture(GL_TEXTURE_2D, texture);
        }
        const size_t base = static_cast<size_t>(batch._firstQuad) * 4 * sizeof(Vertex);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(base));
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<const void*>(base + offsetof(Vertex, u)));
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                              reinterpret_cast<const void*>(base + offsetof(Vertex, r)));
        glDrawElements(GL_TRIANGLES, batch._quadCount * 6, GL_UNSIGNED_SHORT, nullptr);
        ++batches;
    }
    if (isScissor) glDisable(GL_SCISSOR_TEST);
    if (target != Target::Frame) SetTarget(Target::Frame);
    _lastBatchCount = batches;
}

void WebGlRenderer::SetFrameCapture(bool isOn) {
    _isCaptureOn = isOn;
    if (!isOn) _isLastFrameKept = false;
}

bool WebGlRenderer::CaptureLastFrame(std::vector<uint8_t>& pixels) {
    // The drawing buffer is gone once the page has shown it: the last frame, still recorded
    // (its vertices, batches and every place it drew from), is drawn again and read back. So
    // frame capture costs nothing per frame, only per screenshot.
    Execute();
    pixels.resize(static_cast<size_t>(_targetW) * _targetH * 4);
    glReadPixels(static_cast<GLint>(_view.x), static_cast<GLint>(_canvasH - _view.y - _view.h), _targetW, _targetH,
                 GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return glGetError() == GL_NO_ERROR;
}

bool WebGlRenderer::SaveScreenshot(const std::string& filePath) {
    if (!_isLastFrameKept || _isFrameOpen) {
        Log::Error("RENDER: no frame to save as \"" + filePath + "\"" +
                   (_isCaptureOn ? std::string() : std::string(" (frame capture is off)")));
        return false;
    }
    std::vector<uint8_t> pixels;
    if (!CaptureLastFrame(pixels)) {
        Log::Error("RENDER: cannot read the frame back for \"" + filePath + "\"");
        return false;
    }
    // The view is opaque, whatever alpha the drawing left behind.
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    stbi_flip_vertically_on_write(1);  // GL's rows run bottom-up
    if (!stbi_write_png(filePath.c_str(), _targetW, _targetH, 4, pixels.data(), _targetW * 4)) {
        Log::Error("RENDER: cannot save \"" + filePath + "\"");
        return false;
    }
    return true;
}

// ---- recording ----

WebGlRenderer::Batch& WebGlRenderer::CurrentBatch(unsigned texture, bool isBlend) {
    if (!_batchList.empty()) {
        Batch& last = _batchList.back();
        if (!last._isClear && last._target == _recordTarget && last._texture == texture && last._isBlend == isBlend &&
            last._isClip == _isClip && (!_isClip || std::equal(_clip, _clip + 4, last._clip)) &&
            last._quadCount < kMaxBatchQuads)
            return last;
    }
    Batch batch;
    batch._target = _recordTarget;
    batch._texture = texture;
    batch._isBlend = isBlend;
    batch._isClip = _isClip;
    std::copy(_clip, _clip + 4, batch._clip);
    batch._firstQuad = static_cast<int>(_vertexList.size() / 4);
    _batchList.push_back(batch);
    return _batchList.back();
}

void WebGlRenderer::AddQuad(unsigned texture, const float corners[8], const float uv[4], Color color, bool isBlend) {
    Batch& batch = CurrentBatch(texture, isBlend);
    // Premultiplied tint: with premultiplied pixels this is the desktop's colour and alpha mod.
    const uint8_t a = ToByte(color.a);
    const float alpha = a / 255.0f;
    const uint8_t r = ToByte(color.r * alpha), g = ToByte(color.g * alpha), b = ToByte(color.b * alpha);
    const float us[4] = {uv[0], uv[2], uv[0], uv[2]}, vs[4] = {uv[1], uv[1], uv[3], uv[3]};
    for (int i = 0; i < 4; ++i) _vertexList.push_back({corners[i * 2], corners[i * 2 + 1], us[i], vs[i], r, g, b, a});
    ++batch._quadCount;
}

namespace {
// Unrotated pictures and fills land on whole pixels, as the desktop's renderer places them (its
// corner and size cut to whole pixels): the same pixels come out, and a picture drawn at the size
// it was rasterized at is copied texel for texel rather than resampled.
Rect ToWholePixels(const Rect& d) { return {std::trunc(d.x), std::trunc(d.y), std::trunc(d.w), std::trunc(d.h)}; }
}  // namespace

void WebGlRenderer::AddQuad(const Region& region, const DrawParams& params, bool isBlend) {
    // The drawn part in whole texels, as the desktop copies it.
    const Rect& src = params._sourceUv;
    float s0 = 0, t0 = 0, s1 = 1, t1 = 1;
    long texelW = region._w, texelH = region._h;
    if (!(src.x == 0 && src.y == 0 && src.w == 1 && src.h == 1)) {
        const int w = region._w, h = region._h;
        const long x0 = std::lround(std::clamp(src.x, 0.0f, 1.0f) * w);
        const long y0 = std::lround(std::clamp(src.y, 0.0f, 1.0f) * h);
        const long x1 = std::lround(std::clamp(src.x + src.w, 0.0f, 1.0f) * w);
        const long y1 = std::lround(std::clamp(src.y + src.h, 0.0f, 1.0f) * h);
        if (x1 <= x0 || y1 <= y0) return;
        s0 = float(x0) / w, t0 = float(y0) / h, s1 = float(x1) / w, t1 = float(y1) / h;
        texelW = x1 - x0;
        texelH = y1 - y0;
    }
    Rect d = params._destination;
    if (params._rotation == 0) {
        SpriteSizePolicy::FitToTexels(d, static_cast<int>(texelW), static_cast<int>(texelH));
        d = ToWholePixels(d);
    }
    if (!(d.w > 0) || !(d.h > 0)) return;
    float uv[4] = {region._u0 + (region._u1 - region._u0) * s0, region._v0 + (region._v1 - region._v0) * t0,
                   region._u0 + (region._u1 - region._u0) * s1, region._v0 + (region._v1 - region._v0) * t1};
    if (params._isFlipX) std::swap(uv[0], uv[2]);
    if (params._isFlipY) std::swap(uv[1], uv[3]);
    float corners[8] = {d.x, d.y, d.x + d.w, d.y, d.x, d.y + d.h, d.x + d.w, d.y + d.h};
    if (params._rotation != 0) {
        // Clockwise on screen (y down) about the destination's centre.
        const float radians = params._rotation * kDegToRad;
        const float c = std::cos(radians), s = std::sin(radians);
        const float cx = d.x + d.w * 0.5f, cy = d.y + d.h * 0.5f;
        for (int i = 0; i < 4; ++i) {
            const float dx = corners[i * 2] - cx, dy = corners[i * 2 + 1] - cy;
            corners[i * 2] = cx + dx * c - dy * s;
            corners[i * 2 + 1] = cy + dx * s + dy * c;
        }
    }
    AddQuad(region._texture, corners, uv, params._tint, isBlend);
}

void WebGlRenderer::DrawSprite(Sprite* sprite, const DrawParams& params) {
    if (!_isFrameOpen || !sprite) return;
    if (const Region* region = GetSpriteRegion(sprite, params)) AddQuad(*region, params, true);
}

void WebGlRenderer::DrawTexture(TextureId texture, const DrawParams& params) {
    if (!_isFrameOpen) return;
    auto it = _textureMap.find(texture);
    if (it == _textureMap.end()) return;
    AddQuad(it->second, params, true);
}

void WebGlRenderer::FillRect(const Rect& area, Color color) {
    const Rect rect = ToWholePixels(area);
    if (!_isFrameOpen || !(rect.w > 0) || !(rect.h > 0)) return;
    const float corners[8] = {rect.x, rect.y,          rect.x + rect.w, rect.y,
                              rect.x, rect.y + rect.h, rect.x + rect.w, rect.y + rect.h};
    const float uv[4] = {_white._u0, _white._v0, _white._u1, _white._v1};
    AddQuad(_white._texture, corners, uv, color, true);
}

void WebGlRenderer::SetClip(const Rect& rect) {
    if (!_isFrameOpen) return;
    // Whole pixels that the rectangle touches.
    _clip[0] = static_cast<int>(std::floor(rect.x));
    _clip[1] = static_cast<int>(std::floor(rect.y));
    _clip[2] = static_cast<int>(std::ceil(rect.x + std::max(rect.w, 0.0f)));
    _clip[3] = static_cast<int>(std::ceil(rect.y + std::max(rect.h, 0.0f)));
    _isClip = true;
}

void WebGlRenderer::ClearClip() { _isClip = false; }

// ---- pictures and textures ----

TextureId WebGlRenderer::CreateTexture(int width, int height, const uint32_t* rgbaPixels) {
    if (width <= 0 || height <= 0 || !rgbaPixels) return 0;
    Region region;
    if (!Allocate(width, height, region)) {
        Log::Error("RENDER: cannot create a " + std::to_string(width) + "x" + std::to_string(height) + " texture");
        return 0;
    }
    PrepareBorderedPixels(width, height, reinterpret_cast<const uint8_t*>(rgbaPixels));
    Upload(region, _scratch.data());
    TextureId id = _nextTexture++;
    _textureMap[id] = region;
    return id;
}

void WebGlRenderer::DestroyTexture(TextureId texture) {
    auto it = _textureMap.find(texture);
    if (it == _textureMap.end()) return;
    // The frame being recorded, or the last one (for a screenshot), may still draw it.
    Release(it->second);
    _textureMap.erase(it);
}

WebGlRenderer::SpriteEntry& WebGlRenderer::GetEntry(Sprite* sprite) {
    auto it = _spriteMap.find(sprite);
    if (it != _spriteMap.end()) {
        SpriteEntry& entry = it->second;
        if (entry._kind == SpriteEntry::Kind::PendingSvg) {
            const int state = quillby_pictures_state(entry._file.c_str());
            if (state == 1) entry._kind = SpriteEntry::Kind::Svg;
            if (state == 2) {
                Log::Error("RESOURCES: cannot decode picture: \"" + entry._file + "\"");
                entry._kind = SpriteEntry::Kind::Failed;
            }
        }
        return entry;
    }
    SpriteEntry& entry = _spriteMap[sprite];
    entry._file = sprite->IsMissing() ? std::string() : SpriteLoader::FindFile(sprite->GetPath());
    if (entry._file.empty()) {
        // Sprite::Get has logged a missing file already.
        if (!sprite->IsMissing()) Log::Error("RESOURCES: not found: \"" + sprite->GetPath() + "\"");
        entry._kind = SpriteEntry::Kind::Failed;
        return entry;
    }
    if (SpriteLoader::IsSvgFile(entry._file)) {
        entry._kind = SpriteEntry::Kind::PendingSvg;
        return GetEntry(sprite);
    }
    int w = 0, h = 0, channels = 0;
    stbi_uc* pixels = stbi_load(entry._file.c_str(), &w, &h, &channels, 4);
    SizedRaster raster;
    if (!pixels || !Allocate(w, h, raster._region)) {
        Log::Error("RESOURCES: cannot load picture: \"" + entry._file + "\"" +
                   (pixels ? std::string() : " (" + std::string(stbi_failure_reason()) + ")"));
        if (pixels) stbi_image_free(pixels);
        entry._kind = SpriteEntry::Kind::Failed;
        return entry;
    }
    PrepareBorderedPixels(w, h, pixels);
    stbi_image_free(pixels);
    Upload(raster._region, _scratch.data());
    raster._width = w;
    entry._rasterList.push_back(raster);
    entry._kind = SpriteEntry::Kind::Fixed;
    return entry;
}

void WebGlRenderer::DropRaster(SpriteEntry& entry, size_t index) {
    Release(entry._rasterList[index]._region);
    entry._rasterList.erase(entry._rasterList.begin() + static_cast<std::ptrdiff_t>(index));
}

const WebGlRenderer::Region* WebGlRenderer::Rasterize(SpriteEntry& entry, Sprite* sprite, int width) {
    const Vec2 source = sprite->GetSourceSize();
    int w = 0, h = 0;
    SpriteSizePolicy::GetRasterSize(source, width, w, h);
    SizedRaster raster;
    raster._width = width;
    raster._lastUseFrame = _frameIndex;
    const float scale = static_cast<float>(width) / source.x;
    if (!Allocate(w, h, raster._region) ||
        !quillby_pictures_raster(entry._file.c_str(), w, h, source.x * scale, source.y * scale, raster._region._texture,
                                 raster._region._x, raster._region._y)) {
        Log::Error("RESOURCES: cannot rasterize picture: \"" + sprite->GetPath() + "\"");
        Release(raster._region);
        for (const SizedRaster& old : entry._rasterList) Release(old._region);
        entry._rasterList.clear();
        entry._kind = SpriteEntry::Kind::Failed;
        return nullptr;
    }
    ++_rasterCount;
    if (int evict = SpriteSizePolicy::GetEvictIndex(entry._rasterList, _frameIndex); evict >= 0)
        DropRaster(entry, static_cast<size_t>(evict));
    const size_t at = SpriteSizePolicy::GetInsertIndex(entry._rasterList, width);
    entry._rasterList.insert(entry._rasterList.begin() + static_cast<std::ptrdiff_t>(at), raster);
    return &entry._rasterList[at]._region;
}

const WebGlRenderer::Region* WebGlRenderer::GetSpriteRegion(Sprite* sprite, const DrawParams& params) {
    SpriteEntry& entry = GetEntry(sprite);
    switch (entry._kind) {
        case SpriteEntry::Kind::Failed: return &_checker;
        case SpriteEntry::Kind::PendingSvg: return nullptr;  // still decoding: drawn once it is ready
        case SpriteEntry::Kind::Fixed:
            entry._rasterList.front()._lastUseFrame = _frameIndex;
            return &entry._rasterList.front()._region;
        case SpriteEntry::Kind::Svg: break;
    }
    if (entry._rasterList.empty() && quillby_pictures_is_flat(entry._file.c_str())) {
        // A flat picture (a veil over the screen) looks the same at any size: rasterized once at
        // its own size and drawn scaled, rather than at the screen's size for every size drawn.
        const Region* region = Rasterize(entry, sprite, static_cast<int>(std::ceil(sprite->GetSourceSize().x)));
        if (region) entry._kind = SpriteEntry::Kind::Fixed;
        return region ? region : &_checker;
    }
    // The texture limit leaves room for the border a picture of its own carries.
    const SpriteSizePolicy::Choice choice =
        SpriteSizePolicy::Choose(entry._rasterList, entry._settling, sprite->GetSourceSize(), params,
                                 _maxTextureSize - 2, _frameIndex, _isInLayer);
    if (choice._useIndex >= 0) return &entry._rasterList[static_cast<size_t>(choice._useIndex)]._region;
    if (choice._replaceIndex >= 0) DropRaster(entry, static_cast<size_t>(choice._replaceIndex));
    const Region* region = Rasterize(entry, sprite, choice._rasterWidth);
    return region ? region : &_checker;
}
