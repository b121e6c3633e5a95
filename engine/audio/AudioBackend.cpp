#include "engine/audio/AudioBackend.h"

#include "engine/audio/NullAudioBackend.h"

namespace {
struct Installed {
    std::unique_ptr<AudioBackend> backend;
    uint32_t generation = 1;
};

// Never deleted: scenes torn down at exit still stop their sounds through it. The app closes the
// device by installing null at shutdown.
Installed& Current() {
    static auto* installed = new Installed();
    return *installed;
}
}  // namespace

AudioBackend& AudioBackend::GetSharedInstance() {
    auto& current = Current();
    if (!current.backend) current.backend = std::make_unique<NullAudioBackend>();
    return *current.backend;
}

void AudioBackend::Install(std::unique_ptr<AudioBackend> backend) {
    auto& current = Current();
    if (current.backend) current.backend->StopAll();
    current.backend = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
    ++current.generation;
}

uint32_t AudioBackend::GetGeneration() { return Current().generation; }
