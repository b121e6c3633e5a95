#include "services/KeyedSound.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "services/KeyedSoundListener.h"

QUILLBY_REGISTER_COMPONENT(KeyedSound)

float KeyedSound::GetRollOff(float distance, float fadeOutDistance) {
    if (distance <= kMinDistance) return 1;
    // Comes before the division, so a fade-out distance of 5 or less means silence beyond the near
    // range, not a division by zero.
    if (fadeOutDistance <= kMinDistance || distance >= fadeOutDistance) return 0;
    // At distance 10 with fade-out 50 this is 1 - 5 / 45, about 0.89.
    return 1 - (distance - kMinDistance) / (fadeOutDistance - kMinDistance);
}

void KeyedSound::ApplyVolume() {
    if (!_source) return;
    float heard = _volume;
    if (const KeyedSoundListener* manager = KeyedSoundListener::GetCurrent()) {
        heard *= manager->GetListenerVolume();
        if (_is3D) {
            const Vec3 listener = manager->GetListenerPosition();
            heard *= GetRollOff((GetGameObject()->GetWorldPosition() - listener).Length(), _fadeOutDistance);
        }
    }
    if (_source->GetVolume() != heard) _source->SetVolume(heard);
}

void KeyedSound::Awake() {
    if (!_source) _source = GetGameObject()->GetComponent<AudioSource>();
}

void KeyedSound::Update() { ApplyVolume(); }

void KeyedSound::OnDestroy() {
    if (KeyedSoundListener* manager = KeyedSoundListener::GetCurrent()) manager->ForgetSound(this);
}
