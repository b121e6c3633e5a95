#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

void Component::SetEnabled(bool enabled) {
    if (_isEnabled == enabled) return;
    _isEnabled = enabled;
    // Off a live, active object just the flag changes; GameObject::DeliverActivation reads it
    // later.
    if (!_gameObject || !_gameObject->IsLive() || !_gameObject->IsActiveInHierarchy()) return;
    if (enabled) {
        if (!_isAwake) {
            _isAwake = true;
            Awake();
        }
        if (!_isEnabledCalled) DeliverEnable();
    } else {
        if (_isEnabledCalled) DeliverDisable();
        SequenceScheduler::StopAll(this);
    }
}

void Component::DeliverEnable() {
    _isEnabledCalled = true;
    Engine& engine = Engine::GetSharedInstance();
    if (!_isStarted) engine.QueueStart(this);
    if (IsUpdatable()) engine.AddUpdatable(this);
    JoinLists();
    OnEnable();
}

void Component::DeliverDisable() {
    _isEnabledCalled = false;
    _updateSlot.Leave();
    _startSlot.Leave();
    LeaveLists();
    OnDisable();
}

bool Component::IsActiveAndEnabled() const {
    return _isEnabled && !_isDestroyed && _gameObject && _gameObject->IsActiveInHierarchy();
}

SequenceHandle Component::StartSequence(Sequence sequence) {
    return SequenceScheduler::Start(this, std::move(sequence));
}

void Component::StopSequence(SequenceHandle handle) { SequenceScheduler::Stop(handle); }

void Component::StopAllSequences() { SequenceScheduler::StopAll(this); }
