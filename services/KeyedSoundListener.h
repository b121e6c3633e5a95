#pragma once
// What a keyed sound asks of the manager that keeps it (AudioManager offers this while it is the
// kept manager): the listener's volume and place, and leaving the manager's table. A sound
// reaches it through GetCurrent() (null without a manager) and never includes the manager.
#include "engine/util/Math.h"

class KeyedSound;

class KeyedSoundListener {
public:
    static KeyedSoundListener* GetCurrent() { return _current; }

    virtual float GetListenerVolume() const = 0;
    virtual Vec3 GetListenerPosition() const = 0;
    virtual void ForgetSound(KeyedSound* sound) = 0;

protected:
    KeyedSoundListener() = default;
    KeyedSoundListener(const KeyedSoundListener&) = default;
    ~KeyedSoundListener() = default;
    void OfferListener() { _current = this; }
    void WithdrawListener() {
        if (_current == this) _current = nullptr;
    }

private:
    static inline KeyedSoundListener* _current = nullptr;
};
