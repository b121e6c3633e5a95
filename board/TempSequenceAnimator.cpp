#include "board/TempSequenceAnimator.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/LoadContext.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/util/Log.h"

QUILLBY_REGISTER_COMPONENT(TempSequenceAnimator)

namespace {
constexpr float kTimeTolerance = 1e-6f;  // waits compare accumulated float time
}

void TempSequenceAnimator::Load(const nlohmann::json& props, LoadContext& ctx) {
    std::vector<std::string> paths;
    if (ctx.Read(props, "frames", paths)) {
        _effectSprite.clear();
        for (const std::string& path : paths) _effectSprite.push_back(Sprite::Get(path));
    }
    ctx.Read(props, "frameRate", _frameRate);
    if (_frameRate < 1) {
        Log::Error("SEQUENCE: frameRate " + std::to_string(_frameRate) + " is below 1; 60 used");
        _frameRate = 60;
    }
    _tick = 1.0f / static_cast<float>(_frameRate);
}

void TempSequenceAnimator::Awake() { _spriteRenderer = GetGameObject()->RequireComponent<SpriteRenderer>(); }

void TempSequenceAnimator::OnEnable() {
    _animationTime = 0;
    _currentFrameIndex = 0;
    ShowFrame();
}

void TempSequenceAnimator::Update() {
    if (_effectSprite.empty()) return;
    _animationTime = _animationTime + Time::GetDeltaTime();
    if (_animationTime + kTimeTolerance < _tick) return;
    _animationTime = 0;
    _currentFrameIndex = (_currentFrameIndex + 1) % static_cast<int>(_effectSprite.size());
    ShowFrame();
}

void TempSequenceAnimator::ShowFrame() {
    if (!_spriteRenderer.Get() || _effectSprite.empty()) return;
    _spriteRenderer.Get()->SetSprite(_effectSprite[static_cast<size_t>(_currentFrameIndex.Get())]);
}
