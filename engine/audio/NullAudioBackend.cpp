#include "engine/audio/NullAudioBackend.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"

NullAudioBackend* NullAudioBackend::GetInstalled() {
    return dynamic_cast<NullAudioBackend*>(&AudioBackend::GetSharedInstance());
}

double NullAudioBackend::Now() const { return _isPaused ? _pausedAt : Time::GetTime(); }

// A 2-second clip started at 10 lives until just under 12. A clip of length 0 is never alive
// unless it loops.
bool NullAudioBackend::IsAlive(const Voice& voice, double now) const {
    // Game time restarted (Engine::Reset) since the voice began: it belongs to an old run.
    if (now + 1e-9 < voice.start) return false;
    // Game time runs in float frame steps: allow for the rounding of an exact clip length.
    return voice.isLoop || now < voice.start + voice.clip->GetLength() - 1e-6;
}

const NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId id) const {
    for (const Voice& v : _voiceList)
        if (v.id == id) return &v;
    return nullptr;
}

AudioBackend::VoiceId NullAudioBackend::Play(const AudioClip& clip, float volume, bool loop) {
    const double now = Now();
    // Starting at Now makes a voice begun during a pause play in full: paused at 5, played at 7,
    // resumed at 8, its start moves from 5 to 8. The log takes the real time, 7.
    Voice voice{_nextId++, &clip, volume, loop, now};
    _voiceList.push_back(voice);
    _playLog.push_back({clip.GetPath(), volume, loop, Time::GetTime()});
    return voice.id;
}

void NullAudioBackend::Stop(VoiceId voice) {
    std::erase_if(_voiceList, [voice](const Voice& v) { return v.id == voice; });
}

void NullAudioBackend::StopAll() { _voiceList.clear(); }

bool NullAudioBackend::IsPlaying(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v && IsAlive(*v, Now());
}

void NullAudioBackend::SetVolume(VoiceId voice, float volume) {
    for (Voice& v : _voiceList)
        if (v.id == voice) v.volume = volume;
}

float NullAudioBackend::GetVolume(VoiceId voice) const {
    const Voice* v = Find(voice);
    // A muted voice answers 0, so one that is not playing needs a value outside the volume range.
    return v && IsAlive(*v, Now()) ? v->volume : -1.0f;
}

void NullAudioBackend::SetPaused(bool paused) {
    // A repeated pause would move the halt time forward, and a repeated resume would shift the
    // starts twice.
    if (paused == _isPaused) return;
    if (paused) {
        _pausedAt = Time::GetTime();
    } else {
        // Voices resume where they halted: their starts move on by the time spent paused.
        const double shift = Time::GetTime() - _pausedAt;
        // A voice started at 3, paused at 5 and resumed at 9 now starts at 7, so it has still
        // played 2 seconds.
        for (Voice& v : _voiceList) v.start += shift;
    }
    _isPaused = paused;
}

void NullAudioBackend::Update() {
    const double now = Now();
    std::erase_if(_voiceList, [&](const Voice& v) { return !IsAlive(v, now); });
}

void NullAudioBackend::ReleaseClip(const AudioClip& clip) {
    // Voices hold a bare pointer to the clip and read its length and path, so they must go before
    // it does.
    std::erase_if(_voiceList, [&clip](const Voice& v) { return v.clip == &clip; });
}

size_t NullAudioBackend::CountPlays(const std::string& clipPath) const {
    return static_cast<size_t>(
        std::count_if(_playLog.begin(), _playLog.end(), [&](const PlayRecord& r) { return r.clipPath == clipPath; }));
}

std::vector<std::string> NullAudioBackend::GetPlayingClips() const {
    std::vector<std::string> clips;
    const double now = Now();
    for (const Voice& v : _voiceList)
        if (IsAlive(v, now)) clips.push_back(v.clip->GetPath());
    return clips;
}
