#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/io/FileReader.h"
#include "engine/io/Resources.h"
#include "engine/util/Log.h"

namespace {
struct ClipCache {
    // Keyed by file, so a test that points the assets folder elsewhere gets that folder's clip.
    std::unordered_map<std::string, std::unique_ptr<AudioClip>> clips;
    std::unordered_set<std::string> reported;  // missing or broken paths already logged
};

ClipCache& Cache() {
    static ClipCache cache;
    return cache;
}

// The top byte is made unsigned before the shift, since 128 or more shifted by 24 does not fit a
// signed int.
uint32_t Le32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }
uint16_t Le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint64_t Le64(const unsigned char* p) { return Le32(p) | static_cast<uint64_t>(Le32(p + 4)) << 32; }

// RIFF/WAVE: the "fmt " chunk gives the frame layout, the "data" chunk's size the frame count.
bool ReadWav(FileReader& in, double& length, int& rate, int& channels) {
    unsigned char header[12];
    if (in.Read(header, 12) != 12) return false;
    if (std::memcmp(header, "RIFF", 4) != 0 || std::memcmp(header + 8, "WAVE", 4) != 0) return false;
    uint32_t blockAlign = 0;
    uint32_t sampleRate = 0;
    unsigned char chunk[8];
    int64_t at = 12;
    while (in.Seek(at) && in.Read(chunk, 8) == 8) {
        uint32_t size = Le32(chunk + 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16) return false;
            unsigned char fmt[16];
            if (in.Read(fmt, 16) != 16) return false;
            channels = Le16(fmt + 2);
            sampleRate = Le32(fmt + 4);
            blockAlign = Le16(fmt + 12);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (blockAlign == 0 || sampleRate == 0) return false;
            rate = static_cast<int>(sampleRate);
            length = static_cast<double>(size / blockAlign) / sampleRate;
            return true;
        }
        at += 8 + static_cast<int64_t>(size) + (size & 1);
    }
    return false;
}

// Ogg Vorbis: the identification header on the first page gives the sample rate; the granule
// position of the stream's last page is its length in samples.
bool ReadOgg(FileReader& in, double& length, int& rate, int& channels) {
    const int64_t fileSize = in.GetSize();
    unsigned char head[58];
    if (fileSize < 58 || !in.Seek(0) || in.Read(head, 58) != 58) return false;
    if (std::memcmp(head, "OggS", 4) != 0) return false;
    const uint32_t serial = Le32(head + 14);
    const int segments = head[26];
    const int packet = 27 + segments;
    if (packet + 16 > 58 || std::memcmp(head + packet, "\x01vorbis", 7) != 0) return false;
    channels = head[packet + 11];
    rate = static_cast<int>(Le32(head + packet + 12));
    if (rate <= 0) return false;

    const int64_t tail = std::min<int64_t>(fileSize, 65536);
    std::vector<unsigned char> buffer(static_cast<size_t>(tail));
    if (!in.Seek(fileSize - tail) || in.Read(buffer.data(), buffer.size()) != buffer.size()) return false;
    for (int64_t i = tail - 27; i >= 0; --i) {
        const unsigned char* page = buffer.data() + i;
        if (std::memcmp(page, "OggS", 4) != 0 || Le32(page + 14) != serial) continue;
        const uint64_t granule = Le64(page + 6);
        if (granule == ~uint64_t{0}) continue;  // a page on which no packet ends
        length = static_cast<double>(granule) / rate;
        return true;
    }
    return false;
}
}  // namespace

bool AudioClip::ReadInfo() {
    FileReader in(_filePath);
    if (!in.IsOpen()) return false;
    if (ReadWav(in, _length, _sampleRate, _channelCount)) return true;
    return ReadOgg(in, _length, _sampleRate, _channelCount);
}

AudioClip* AudioClip::Get(const std::string& path) {
    auto& cache = Cache();
    std::string file = Resources::ResolvePath(path, {".wav", ".ogg", ""});
    if (file.empty()) {
        // The assets root is part of the key, so the same path missing under another root is
        // logged again.
        if (cache.reported.insert(Resources::GetAssetsRoot() + "|" + path).second) {
            Log::Error("AUDIO: not found: \"" + path + "\"");
        }
        return nullptr;
    }
    if (auto it = cache.clips.find(file); it != cache.clips.end()) return it->second.get();
    auto clip = std::make_unique<AudioClip>(path, file);
    if (!clip->ReadInfo()) {
        if (cache.reported.insert(file).second) {
            Log::Error("AUDIO: [" + file + "] not a readable WAV or Ogg Vorbis file");
        }
        return nullptr;
    }
    return cache.clips.emplace(file, std::move(clip)).first->second.get();
}

void AudioClip::ClearCache() {
    auto& cache = Cache();
    AudioBackend& backend = AudioBackend::GetSharedInstance();
    for (auto& [file, clip] : cache.clips) backend.ReleaseClip(*clip);
    cache.clips.clear();
    cache.reported.clear();
}
