#include "engine/audio/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/io/FileReader.h"
#include "engine/util/Log.h"

namespace {
// Set by the main thread when a channel starts, cleared by SDL_mixer's audio thread when the
// channel finishes (or synchronously by a halt). Lock-free for both sides.
std::array<std::atomic<bool>, SdlAudioBackend::kChannelCount> gChannelBusy{};

void OnChannelFinished(int channel) {
    if (channel >= 0 && channel < SdlAudioBackend::kChannelCount) {
        gChannelBusy[static_cast<size_t>(channel)].store(false, std::memory_order_release);
    }
}

int MixVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

constexpr int kDeviceFrequency = 44100;
constexpr int kDeviceChannels = 1;

// A voice id holds the channel in its low byte and the channel's start serial above it.
AudioBackend::VoiceId MakeVoice(int channel, uint32_t serial) {
    return static_cast<AudioBackend::VoiceId>(serial) << 8 | static_cast<AudioBackend::VoiceId>(channel);
}

bool TryOpenDevice(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    // The game's sounds are mono: a mono device keeps each decoded clip at half the size a stereo
    // one needs, and converts nothing but the 22050 Hz music at load.
    if (Mix_OpenAudio(kDeviceFrequency, MIX_DEFAULT_FORMAT, kDeviceChannels, 1024) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}
}  // namespace

std::unique_ptr<AudioBackend> SdlAudioBackend::Create() {
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
    if (backend->Open()) return backend;
    return std::make_unique<NullAudioBackend>();
}

bool SdlAudioBackend::Open() {
    Mix_Init(MIX_INIT_OGG);
    std::string error;
    if (!TryOpenDevice(error)) {
        Log::Info("AUDIO: cannot open the audio device (" + error + "); trying the dummy driver");
        // Override: a hint of normal priority loses to an SDL_AUDIODRIVER set in the environment.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        std::string dummyError;
        if (!TryOpenDevice(dummyError)) {
            Log::Error("AUDIO: no audio device (" + error + "; dummy: " + dummyError + "); sound is off");
            Mix_Quit();
            return false;
        }
    }
    // SDL chooses its sample converters on first use without a lock; a clip decoded on the
    // decoder thread while another is decoded here could see them half chosen ("No conversion
    // from source format to float available"). Choose them now, before that thread starts.
    SDL_AudioCVT warmUp;
    SDL_BuildAudioCVT(&warmUp, AUDIO_S16SYS, 1, 22050, AUDIO_F32SYS, 2, kDeviceFrequency);
    Mix_AllocateChannels(kChannelCount);
    for (auto& busy : gChannelBusy) busy.store(false);
    Mix_ChannelFinished(&OnChannelFinished);
    _isOpen = true;
    Log::Info(std::string("AUDIO: opened with driver ") +
              (SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?"));
    return true;
}

SdlAudioBackend::~SdlAudioBackend() {
    if (!_isOpen) return;
    Mix_HaltChannel(-1);
    Mix_ChannelFinished(nullptr);
    if (_decoder.joinable()) {
        {
            std::lock_guard<std::mutex> lock(_queueMutex);
            _isStopping = true;
        }
        _queueSignal.notify_one();
        _decoder.join();  // finishes the queue first, so every pending result is set
    }
    for (auto& [clip, pending] : _pendingMap)
        if (Mix_Chunk* chunk = pending.get()._chunk) Mix_FreeChunk(chunk);
    _pendingMap.clear();
    for (auto& [clip, chunk] : _chunks)
        if (chunk) Mix_FreeChunk(chunk);
    _chunks.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

SdlAudioBackend::Decoded SdlAudioBackend::Decode(const std::string& filePath) {
    // Loading touches only the file and the device format, read-only once the device is open.
    Decoded decoded;
    std::string bytes;
    if (!FileReader::ReadAll(filePath, bytes)) {
        decoded._error = "cannot read the file";
        return decoded;
    }
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    decoded._chunk = source ? Mix_LoadWAV_RW(source, 1) : nullptr;
    if (!decoded._chunk) {
        decoded._error = Mix_GetError();
        return decoded;
    }
    // A converted clip keeps the conversion's working buffer, several times the sound's size:
    // give the rest back.
    Mix_Chunk* chunk = decoded._chunk;
    if (chunk->allocated && chunk->alen > 0)
        if (void* tight = SDL_realloc(chunk->abuf, chunk->alen)) chunk->abuf = static_cast<Uint8*>(tight);
    return decoded;
}

Mix_Chunk* SdlAudioBackend::Collect(const AudioClip& clip, Decoded decoded) {
    if (!decoded._chunk) Log::Error("AUDIO: [" + clip.GetFilePath() + "] cannot decode: " + decoded._error);
    _chunks.emplace(&clip, decoded._chunk);
    return decoded._chunk;
}

Mix_Chunk* SdlAudioBackend::GetChunk(const AudioClip& clip) {
    auto it = _chunks.find(&clip);
    if (it != _chunks.end()) return it->second;
    if (auto pending = _pendingMap.find(&clip); pending != _pendingMap.end()) {
        if (TakeQueuedJob(clip)) {
            _pendingMap.erase(pending);
            return Collect(clip, Decode(clip.GetFilePath()));
        }
        Decoded decoded = pending->second.get();
        _pendingMap.erase(pending);
        return Collect(clip, std::move(decoded));
    }
    return Collect(clip, Decode(clip.GetFilePath()));
}

bool SdlAudioBackend::TakeQueuedJob(const AudioClip& clip) {
    std::lock_guard<std::mutex> lock(_queueMutex);
    for (auto it = _queue.begin(); it != _queue.end(); ++it) {
        if (it->_clip != &clip) continue;
        _queue.erase(it);  // its promise goes unfulfilled; the caller dropped the future first
        return true;
    }
    return false;
}

void SdlAudioBackend::RunDecoder() {
    for (;;) {
        std::unique_lock<std::mutex> lock(_queueMutex);
        _queueSignal.wait(lock, [this] { return _isStopping || !_queue.empty(); });
        if (_queue.empty()) return;  // stopping
        DecodeJob job = std::move(_queue.front());
        _queue.pop_front();
        lock.unlock();
        job._result.set_value(Decode(job._filePath));
    }
}

bool SdlAudioBackend::Prepare(const AudioClip& clip) {
    if (auto it = _chunks.find(&clip); it != _chunks.end()) return it->second != nullptr;
    if (_pendingMap.count(&clip)) return true;
    DecodeJob job{&clip, clip.GetFilePath(), {}};
    _pendingMap.emplace(&clip, job._result.get_future());
    {
        std::lock_guard<std::mutex> lock(_queueMutex);
        _queue.push_back(std::move(job));
    }
    if (!_decoder.joinable()) _decoder = std::thread(&SdlAudioBackend::RunDecoder, this);
    _queueSignal.notify_one();
    return true;
}

int SdlAudioBackend::ChannelOf(VoiceId voice) const {
    if (voice == 0) return -1;
    const int channel = static_cast<int>(voice & 0xff);
    if (channel >= kChannelCount) return -1;
    if (_channelSerial[static_cast<size_t>(channel)] != static_cast<uint32_t>(voice >> 8)) return -1;
    return channel;
}

AudioBackend::VoiceId SdlAudioBackend::Play(const AudioClip& clip, float volume, bool loop) {
    Mix_Chunk* chunk = GetChunk(clip);
    if (!chunk) return 0;
    int channel = -1;
    for (int c = 0; c < kChannelCount && channel < 0; ++c)
        if (!gChannelBusy[static_cast<size_t>(c)].load(std::memory_order_acquire)) channel = c;
    if (channel < 0) {
        // All channels sound: the oldest start gives way. The halt reports it finished at once.
        channel = static_cast<int>(std::min_element(_channelStartOrder.begin(), _channelStartOrder.end()) -
                                   _channelStartOrder.begin());
        Mix_HaltChannel(channel);
    }
    const auto index = static_cast<size_t>(channel);
    // Marked busy before it starts: the channel is silent now, so no finish report can race this.
    gChannelBusy[index].store(true, std::memory_order_release);
    Mix_Volume(channel, MixVolume(volume));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        gChannelBusy[index].store(false, std::memory_order_release);
        Log::Error("AUDIO: [" + clip.GetFilePath() + "] cannot play: " + Mix_GetError());
        return 0;
    }
    if (++_channelSerial[index] == 0) _channelSerial[index] = 1;
    _channelStartOrder[index] = ++_startCount;
    return MakeVoice(channel, _channelSerial[index]);
}

void SdlAudioBackend::Stop(VoiceId voice) {
    const int channel = ChannelOf(voice);
    if (channel >= 0 && gChannelBusy[static_cast<size_t>(channel)].load(std::memory_order_acquire)) {
        Mix_HaltChannel(channel);
    }
}

void SdlAudioBackend::StopAll() { Mix_HaltChannel(-1); }

bool SdlAudioBackend::IsPlaying(VoiceId voice) const {
    const int channel = ChannelOf(voice);
    return channel >= 0 && gChannelBusy[static_cast<size_t>(channel)].load(std::memory_order_acquire);
}

void SdlAudioBackend::SetVolume(VoiceId voice, float volume) {
    const int channel = ChannelOf(voice);
    if (channel >= 0) Mix_Volume(channel, MixVolume(volume));
}

void SdlAudioBackend::SetPaused(bool paused) {
    if (paused) Mix_Pause(-1);
    else Mix_Resume(-1);
}

void SdlAudioBackend::ReleaseClip(const AudioClip& clip) {
    if (auto pending = _pendingMap.find(&clip); pending != _pendingMap.end()) GetChunk(clip);
    auto it = _chunks.find(&clip);
    if (it == _chunks.end()) return;
    if (it->second) {
        // A chunk may not be freed while a channel plays it.
        for (int c = 0; c < kChannelCount; ++c)
            if (Mix_GetChunk(c) == it->second) Mix_HaltChannel(c);
        Mix_FreeChunk(it->second);
    }
    _chunks.erase(it);
}
