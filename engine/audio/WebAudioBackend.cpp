#include "engine/audio/WebAudioBackend.h"

#include <emscripten.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDecoder.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/util/Log.h"

// The page's side: Module.quillbyAudio holds the context, the buffers by handle and the voices by
// slot. A voice leaves its slot when its source ends (onended) or is stopped.
// clang-format off
EM_JS(int, quillby_audio_init, (), {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return 0;
    var a;
    try {
        a = { ctx: new Context(), buffers: [null], freeBuffers: [], voices: [], appPaused: false };
    } catch (e) {
        return 0;
    }
    a.master = a.ctx.createGain();
    a.master.connect(a.ctx.destination);
    a.unlocked = a.ctx.state === 'running';
    a.playingCount = function() {
        var n = 0;
        for (var i = 0; i < a.voices.length; ++i) if (a.voices[i]) ++n;
        return n;
    };
    // Suspended while the app is paused or the page hidden; running otherwise, once touched.
    // A refused resume (no gesture yet after all) waits for the next one; nothing to report.
    // Older WebKit answers these calls without a promise.
    a.ignore = function() {};
    a.quiet = function(promise, then) {
        if (promise && promise.then) promise.then(then || a.ignore, a.ignore);
        else if (then) then();
    };
    a.apply = function() {
        if (a.ctx.state === 'closed') return;
        if (a.appPaused || document.hidden) {
            if (a.ctx.state === 'running') a.quiet(a.ctx.suspend());
        } else if (a.unlocked && a.ctx.state !== 'running') {
            a.quiet(a.ctx.resume());
        }
    };
    a.events = ['pointerdown', 'touchstart', 'touchend', 'mousedown', 'keydown'];
    a.unlock = function() {
        a.unlocked = true;
        a.apply();
        if (a.ctx.state === 'running' || a.appPaused || document.hidden) a.removeUnlock();
        else a.quiet(a.ctx.resume(), function() { if (a.ctx.state === 'running') a.removeUnlock(); });
    };
    a.removeUnlock = function() {
        a.events.forEach(function(name) { window.removeEventListener(name, a.unlock, true); });
    };
    if (!a.unlocked) a.events.forEach(function(name) { window.addEventListener(name, a.unlock, true); });
    document.addEventListener('visibilitychange', a.apply);
    Module.quillbyAudio = a;
    return 1;
});

EM_JS(void, quillby_audio_close, (), {
    var a = Module.quillbyAudio;
    if (!a) return;
    a.removeUnlock();
    document.removeEventListener('visibilitychange', a.apply);
    a.quiet(a.ctx.close());
    delete Module.quillbyAudio;
});

EM_JS(int, quillby_audio_is_unlocked, (), { return Module.quillbyAudio.unlocked ? 1 : 0; });

// A buffer handle, or 0 when the context refuses the format.
EM_JS(int, quillby_audio_create_buffer, (int channels, int frames, int rate), {
    var a = Module.quillbyAudio;
    var buffer;
    try {
        buffer = a.ctx.createBuffer(channels, frames, rate);
    } catch (e) {
        return 0;
    }
    var id = a.freeBuffers.length ? a.freeBuffers.pop() : a.buffers.length;
    a.buffers[id] = buffer;
    return id;
});

EM_JS(void, quillby_audio_fill_buffer, (int id, int channel, const float* samples, int frames, int offset), {
    var start = samples >> 2;
    Module.quillbyAudio.buffers[id].getChannelData(channel).set(HEAPF32.subarray(start, start + frames), offset);
});

EM_JS(void, quillby_audio_release_buffer, (int id), {
    var a = Module.quillbyAudio;
    a.buffers[id] = null;
    a.freeBuffers.push(id);
});

EM_JS(void, quillby_audio_play, (int slot, int id, float volume, int loop), {
    var a = Module.quillbyAudio;
    var source = a.ctx.createBufferSource();
    source.buffer = a.buffers[id];
    source.loop = loop != 0;
    var gain = a.ctx.createGain();
    gain.gain.value = volume;
    source.connect(gain);
    gain.connect(a.master);
    var voice = { source: source, gain: gain };
    source.onended = function() {
        if (a.voices[slot] === voice) a.voices[slot] = null;
        gain.disconnect();
    };
    a.voices[slot] = voice;
    source.start();
});

EM_JS(void, quillby_audio_stop, (int slot), {
    var a = Module.quillbyAudio;
    var voice = a.voices[slot];
    if (!voice) return;
    a.voices[slot] = null;
    voice.source.onended = null;
    try {
        voice.source.stop();
    } catch (e) {
    }
    voice.source.disconnect();
    voice.gain.disconnect();
});

EM_JS(int, quillby_audio_is_playing, (int slot), { return Module.quillbyAudio.voices[slot] ? 1 : 0; });

EM_JS(void, quillby_audio_set_volume, (int slot, float volume), {
    var voice = Module.quillbyAudio.voices[slot];
    if (voice) voice.gain.gain.value = volume;
});

EM_JS(void, quillby_audio_set_paused, (int paused), {
    var a = Module.quillbyAudio;
    a.appPaused = paused != 0;
    a.apply();
});
// clang-format on

namespace {
// A voice id holds the slot in its low byte and the slot's start serial above it.
AudioBackend::VoiceId MakeVoice(int slot, uint32_t serial) {
    return static_cast<AudioBackend::VoiceId>(serial) << 8 | static_cast<AudioBackend::VoiceId>(slot);
}

float Clamp01(float volume) { return std::clamp(volume, 0.0f, 1.0f); }
}  // namespace

std::unique_ptr<AudioBackend> WebAudioBackend::Create() {
    if (!quillby_audio_init()) {
        Log::Error("AUDIO: no Web Audio in this browser; sound is off");
        return std::make_unique<NullAudioBackend>();
    }
    Log::Info("AUDIO: opened Web Audio (starts on the first touch or key)");
    return std::unique_ptr<AudioBackend>(new WebAudioBackend());
}

WebAudioBackend::WebAudioBackend() : _slice(kSliceFrames * AudioDecoder::kMaxChannels) {}

WebAudioBackend::~WebAudioBackend() {
    StopAll();
    for (auto& [clip, data] : _clips)
        if (data._buffer) quillby_audio_release_buffer(data._buffer);
    quillby_audio_close();
}

WebAudioBackend::ClipData* WebAudioBackend::Load(const AudioClip& clip) {
    if (auto it = _clips.find(&clip); it != _clips.end()) return it->second._buffer ? &it->second : nullptr;
    ClipData& data = _clips[&clip];  // a failure stays recorded, so it is logged once
    std::ifstream in(clip.GetFilePath(), std::ios::binary);
    data._bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (data._bytes.empty()) {
        Log::Error("AUDIO: [" + clip.GetFilePath() + "] cannot read the file");
        return nullptr;
    }
    auto decoder = std::make_unique<AudioDecoder>();
    std::string error;
    if (!decoder->Open(data._bytes.data(), data._bytes.size(), error)) {
        Log::Error("AUDIO: [" + clip.GetFilePath() + "] cannot decode: " + error);
        std::vector<unsigned char>().swap(data._bytes);
        return nullptr;
    }
    data._buffer = quillby_audio_create_buffer(decoder->GetChannelCount(), static_cast<int>(decoder->GetFrameCount()),
                                               decoder->GetSampleRate());
    if (!data._buffer) {
        Log::Error("AUDIO: [" + clip.GetFilePath() + "] the browser refuses " +
                   std::to_string(decoder->GetChannelCount()) + " channels at " +
                   std::to_string(decoder->GetSampleRate()) + " Hz");
        std::vector<unsigned char>().swap(data._bytes);
        return nullptr;
    }
    data._decoder = std::move(decoder);
    _decodeQueue.push_back(&clip);
    return &data;
}

bool WebAudioBackend::DecodeSlice(const AudioClip& clip, ClipData& data) {
    AudioDecoder& decoder = *data._decoder;
    const int channels = decoder.GetChannelCount();
    float* out[AudioDecoder::kMaxChannels];
    for (int c = 0; c < channels; ++c) out[c] = _slice.data() + static_cast<size_t>(c) * kSliceFrames;
    const size_t offset = decoder.GetFramesRead();
    const size_t n = decoder.Read(out, kSliceFrames);
    for (int c = 0; c < channels; ++c)
        quillby_audio_fill_buffer(data._buffer, c, out[c], static_cast<int>(n), static_cast<int>(offset));
    if (n > 0 && !decoder.IsCutShort() && decoder.GetFramesRead() < decoder.GetFrameCount()) return false;
    if (decoder.IsCutShort()) {
        // The rest of the buffer stays silent; the clip still plays what was read.
        Log::Error("AUDIO: [" + clip.GetFilePath() + "] damaged: decoded " + std::to_string(decoder.GetFramesRead()) +
                   " of " + std::to_string(decoder.GetFrameCount()) + " frames");
    }
    data._decoder.reset();
    std::vector<unsigned char>().swap(data._bytes);
    return true;
}

void WebAudioBackend::FinishDecoding(const AudioClip& clip, ClipData& data) {
    while (data._decoder && !DecodeSlice(clip, data)) {}
    _decodeQueue.erase(std::remove(_decodeQueue.begin(), _decodeQueue.end(), &clip), _decodeQueue.end());
}

bool WebAudioBackend::Prepare(const AudioClip& clip) { return Load(clip) != nullptr; }

void WebAudioBackend::Update() {
    if (_decodeQueue.empty()) return;
    const double start = emscripten_get_now();
    do {
        const AudioClip* clip = _decodeQueue.front();
        if (DecodeSlice(*clip, _clips[clip])) _decodeQueue.pop_front();
    } while (!_decodeQueue.empty() && emscripten_get_now() - start < kDecodeBudgetMs);
}

int WebAudioBackend::SlotOf(VoiceId voice) const {
    if (voice == 0) return -1;
    const int slot = static_cast<int>(voice & 0xff);
    if (slot >= kVoiceCount) return -1;
    if (_voices[static_cast<size_t>(slot)]._serial != static_cast<uint32_t>(voice >> 8)) return -1;
    return slot;
}

bool WebAudioBackend::IsSlotBusy(int slot) const {
    const Voice& v = _voices[static_cast<size_t>(slot)];
    if (!v._clip) return false;
    if (v._silentUntilMs > 0) return emscripten_get_now() < v._silentUntilMs;
    return quillby_audio_is_playing(slot) != 0;
}

void WebAudioBackend::StopSlot(int slot) {
    Voice& v = _voices[static_cast<size_t>(slot)];
    if (!v._clip) return;
    if (v._silentUntilMs == 0) quillby_audio_stop(slot);
    v._clip = nullptr;
    v._silentUntilMs = 0;
}

AudioBackend::VoiceId WebAudioBackend::Play(const AudioClip& clip, float volume, bool loop) {
    ClipData* data = Load(clip);
    if (!data) return 0;
    if (data->_decoder) FinishDecoding(clip, *data);
    int slot = -1;
    for (int s = 0; s < kVoiceCount && slot < 0; ++s)
        if (!IsSlotBusy(s)) slot = s;
    if (slot < 0) {
        // All slots sound: the oldest start gives way.
        auto oldest = std::min_element(_voices.begin(), _voices.end(),
                                       [](const Voice& a, const Voice& b) { return a._startOrder < b._startOrder; });
        slot = static_cast<int>(oldest - _voices.begin());
    }
    StopSlot(slot);
    Voice& v = _voices[static_cast<size_t>(slot)];
    if (++v._serial == 0) v._serial = 1;
    v._startOrder = ++_startCount;
    v._clip = &clip;
    if (!loop && !quillby_audio_is_unlocked()) {
        // Held until the first touch, a cue would sound late together with every other one.
        v._silentUntilMs = emscripten_get_now() + clip.GetLength() * 1000.0;
    } else {
        quillby_audio_play(slot, data->_buffer, Clamp01(volume), loop ? 1 : 0);
    }
    return MakeVoice(slot, v._serial);
}

void WebAudioBackend::Stop(VoiceId voice) {
    if (const int slot = SlotOf(voice); slot >= 0) StopSlot(slot);
}

void WebAudioBackend::StopAll() {
    for (int s = 0; s < kVoiceCount; ++s) StopSlot(s);
}

bool WebAudioBackend::IsPlaying(VoiceId voice) const {
    const int slot = SlotOf(voice);
    return slot >= 0 && IsSlotBusy(slot);
}

void WebAudioBackend::SetVolume(VoiceId voice, float volume) {
    const int slot = SlotOf(voice);
    if (slot >= 0 && _voices[static_cast<size_t>(slot)]._silentUntilMs == 0)
        quillby_audio_set_volume(slot, Clamp01(volume));
}

void WebAudioBackend::SetPaused(bool paused) { quillby_audio_set_paused(paused ? 1 : 0); }

void WebAudioBackend::ReleaseClip(const AudioClip& clip) {
    auto it = _clips.find(&clip);
    if (it == _clips.end()) return;
    for (int s = 0; s < kVoiceCount; ++s)
        if (_voices[static_cast<size_t>(s)]._clip == &clip) StopSlot(s);
    _decodeQueue.erase(std::remove(_decodeQueue.begin(), _decodeQueue.end(), &clip), _decodeQueue.end());
    if (it->second._buffer) quillby_audio_release_buffer(it->second._buffer);
    _clips.erase(it);
}
