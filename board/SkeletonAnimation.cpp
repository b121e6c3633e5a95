#include "board/SkeletonAnimation.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/LoadContext.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/util/Log.h"

QUILLBY_REGISTER_COMPONENT(SkeletonAnimation)

namespace {
constexpr float kTimeTolerance = 1e-6f;
}

void SkeletonAnimation::Load(const nlohmann::json& props, LoadContext& ctx) {
    ctx.Read(props, "frameRate", _frameRate);
    if (_frameRate < 1) _frameRate = 8;
    auto it = props.find("animations");
    if (it == props.end()) return;
    if (!it->is_object()) {
        Log::Error("SKELETON: \"animations\" must map names to picture lists");
        return;
    }
    _animationList.clear();
    for (auto entry = it->begin(); entry != it->end(); ++entry) {
        std::vector<Sprite*> frames;
        if (entry->is_array())
            for (const auto& path : *entry)
                if (path.is_string()) frames.push_back(Sprite::Get(path.get<std::string>()));
        if (frames.empty()) Log::Error("SKELETON: animation \"" + entry.key() + "\" has no pictures");
        else _animationList.emplace_back(entry.key(), std::move(frames));
    }
}

void SkeletonAnimation::Awake() { _spriteRenderer = GetGameObject()->RequireComponent<SpriteRenderer>(); }

void SkeletonAnimation::SetAnimation(const std::string& name) {
    _animationName = name;
    _playingIndex = -1;
    if (name.empty()) return;
    for (size_t k = 0; k < _animationList.size(); ++k)
        if (_animationList[k].first == name) _playingIndex = static_cast<int>(k);
    if (_playingIndex < 0) {
        Log::Error("SKELETON: [" + GetGameObject()->GetPath() + "] no animation \"" + name + "\"");
        return;
    }
    _frameIndex = 0;
    _animationTime = 0;
    ShowFrame();
}

void SkeletonAnimation::Update() {
    if (_playingIndex < 0) return;
    _animationTime = _animationTime + Time::GetDeltaTime();
    if (_animationTime + kTimeTolerance < 1.0f / static_cast<float>(_frameRate)) return;
    _animationTime = 0;
    const auto& frames = _animationList[static_cast<size_t>(_playingIndex.Get())].second;
    _frameIndex = (_frameIndex + 1) % static_cast<int>(frames.size());
    ShowFrame();
}

void SkeletonAnimation::ShowFrame() {
    if (_playingIndex < 0 || !_spriteRenderer.Get()) return;
    const auto& frames = _animationList[static_cast<size_t>(_playingIndex.Get())].second;
    _spriteRenderer.Get()->SetSprite(frames[static_cast<size_t>(_frameIndex.Get())]);
}
