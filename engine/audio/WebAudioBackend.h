#pragma once
// Sound through the browser's Web Audio: one AudioContext, each clip an AudioBuffer, each voice an
// AudioBufferSourceNode through its own GainNode. The web build has no threads, so clips are
// decoded in wasm (AudioDecoder: WAV, or Ogg Vorbis with stb_vorbis) on the main thread: Prepare
// reads the file and queues it, Update decodes a slice of the queue each frame within a small
// time budget, and the first Play of a clip not decoded yet finishes it at once.
// Browsers start an AudioContext suspended until the page is touched or a key pressed; the
// context resumes on the first such event. Looped sounds started before then wait for it;
// one-shot cues are not saved up for it (they pass silently, as if played), so the first touch
// does not sound every cue of the start-up at once. A hidden page suspends the context, a visible
// one resumes it, as SetPaused does. The page can read Module.quillbyAudio.ctx.state and
// Module.quillbyAudio.playingCount().
#include <array>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

class AudioDecoder;

class WebAudioBackend : public AudioBackend {
public:
    static constexpr int kVoiceCount = 32;
    static constexpr size_t kSliceFrames = 8192;    // frames decoded between two looks at the clock
    static constexpr double kDecodeBudgetMs = 2.0;  // decoding time per frame in Update

    // Creates the AudioContext; when the browser has none, logs
    // "AUDIO: no Web Audio in this browser; sound is off" and returns a null backend.
    static std::unique_ptr<AudioBackend> Create();

    ~WebAudioBackend() override;

    const char* GetName() const override { return "Web Audio"; }
    bool IsNull() const override { return false; }
    bool Prepare(const AudioClip& clip) override;
    VoiceId Play(const AudioClip& clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    void StopAll() override;
    bool IsPlaying(VoiceId voice) const override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPaused(bool paused) override;
    void Update() override;
    void ReleaseClip(const AudioClip& clip) override;

    size_t GetDecodeQueueSize() const { return _decodeQueue.size(); }

private:
    WebAudioBackend();
    struct ClipData {
        int _buffer = 0;                         // the page's AudioBuffer; 0: failed (logged once)
        std::vector<unsigned char> _bytes;       // the file, while decoding
        std::unique_ptr<AudioDecoder> _decoder;  // while decoding
    };
    struct Voice {
        uint32_t _serial = 0;      // bumps with every start in the slot
        uint64_t _startOrder = 0;  // to pick the oldest when all slots are busy
        const AudioClip* _clip = nullptr;
        double _silentUntilMs = 0;  // a one-shot passed silently before the page was touched
    };
    ClipData* Load(const AudioClip& clip);                    // null when the clip cannot play
    bool DecodeSlice(const AudioClip& clip, ClipData& data);  // true when the clip is complete
    void FinishDecoding(const AudioClip& clip, ClipData& data);
    int SlotOf(VoiceId voice) const;  // -1 when the voice is not the slot's current sound
    bool IsSlotBusy(int slot) const;
    void StopSlot(int slot);

    std::unordered_map<const AudioClip*, ClipData> _clips;
    std::deque<const AudioClip*> _decodeQueue;  // clips still decoding, in Prepare order
    std::vector<float> _slice;                  // kSliceFrames frames per channel, reused
    std::array<Voice, kVoiceCount> _voices{};
    uint64_t _startCount = 0;
};
