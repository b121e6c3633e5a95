#include "engine/core/Component.h"

#include "engine/core/GameObject.h"

void Component::SetEnabled(bool enabled) {
    if (_isEnabled == enabled) return;
    _isEnabled = enabled;
    if (!_gameObject || !_gameObject->IsLive() || !_gameObject->IsActiveInHierarchy()) return;
    if (enabled) {
        if (!_isAwake) {
            _isAwake = true;
            Awake();
        }
        if (!_isEnabledCalled) {
            _isEnabledCalled = true;
            OnEnable();
        }
    } else {
        if (_isEnabledCalled) {
            _isEnabledCalled = false;
            OnDisable();
        }
        SequenceScheduler::StopAll(this);
    }
}

bool Component::IsActiveAndEnabled() const {
    return _isEnabled && !_isDestroyed && _gameObject && _gameObject->IsActiveInHierarchy();
}

SequenceHandle Component::StartSequence(Sequence sequence) { return SequenceScheduler::Start(this, std::move(sequence)); }

void Component::StopSequence(SequenceHandle handle) { SequenceScheduler::Stop(handle); }

void Component::StopAllSequences() { SequenceScheduler::StopAll(this); }
