// A page program for the browser checks of the Web Audio backend: installs it, prepares the
// shipped sounds, runs its per-frame update, and lets the page play, stop and pause by hand.
#include <emscripten.h>

#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/WebAudioBackend.h"
#include "engine/util/Log.h"

namespace {
const char* const kPreparedClips[] = {"Audio/Sfx/Button", "Audio/Sfx/Match_0", "Audio/Sfx/Engine_Loop",
                                      "Audio/Bgm/GameBgm", "Audio/Bgm/Boost"};
double gWorstFrameMs = 0;

void Frame() {
    const double start = emscripten_get_now();
    AudioBackend::GetSharedInstance().Update();
    const double ms = emscripten_get_now() - start;
    if (ms > gWorstFrameMs) gWorstFrameMs = ms;
}
}  // namespace

extern "C" {
EMSCRIPTEN_KEEPALIVE double page_play(const char* path, float volume, int loop) {
    AudioClip* clip = AudioClip::Get(path);
    return clip ? static_cast<double>(AudioBackend::GetSharedInstance().Play(*clip, volume, loop != 0)) : 0;
}
EMSCRIPTEN_KEEPALIVE int page_prepare(const char* path) {
    AudioClip* clip = AudioClip::Get(path);
    return clip && AudioBackend::GetSharedInstance().Prepare(*clip) ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE void page_stop(double voice) {
    AudioBackend::GetSharedInstance().Stop(static_cast<AudioBackend::VoiceId>(voice));
}
EMSCRIPTEN_KEEPALIVE void page_stop_all() { AudioBackend::GetSharedInstance().StopAll(); }
EMSCRIPTEN_KEEPALIVE int page_is_playing(double voice) {
    return AudioBackend::GetSharedInstance().IsPlaying(static_cast<AudioBackend::VoiceId>(voice)) ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE void page_set_volume(double voice, float volume) {
    AudioBackend::GetSharedInstance().SetVolume(static_cast<AudioBackend::VoiceId>(voice), volume);
}
EMSCRIPTEN_KEEPALIVE void page_set_paused(int paused) { AudioBackend::GetSharedInstance().SetPaused(paused != 0); }
EMSCRIPTEN_KEEPALIVE int page_decode_queue() {
    auto* web = dynamic_cast<WebAudioBackend*>(&AudioBackend::GetSharedInstance());
    return web ? static_cast<int>(web->GetDecodeQueueSize()) : -1;
}
EMSCRIPTEN_KEEPALIVE double page_worst_frame_ms() { return gWorstFrameMs; }
}

int main() {
    AudioBackend::Install(WebAudioBackend::Create());
    for (const char* path : kPreparedClips)
        if (AudioClip* clip = AudioClip::Get(path)) AudioBackend::GetSharedInstance().Prepare(*clip);
    Log::Info(std::string("AUDIO PAGE: ready with ") + AudioBackend::GetSharedInstance().GetName());
    emscripten_set_main_loop(&Frame, 0, false);
    return 0;
}
