#pragma once
// An assets folder of its own for sound tests: short silent WAV clips of known length written
// on demand, plus copies of chosen files of the real assets folder. Points Resources at it and
// drops cached clips and prefabs on both ends, so no test sees another folder's files.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/io/Resources.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestAssets.h"

class AudioTestAssets {
public:
    AudioTestAssets() {
        Resources::ClearCache();
        AudioClip::ClearCache();
        Resources::SetAssetsRoot(_dir.GetPath());
    }
    ~AudioTestAssets() {
        Engine::GetSharedInstance().Reset();  // no source may hold a clip when the cache goes
        Resources::ClearCache();
        AudioClip::ClearCache();
        Resources::SetAssetsRoot(TestAssets::GetRoot());
    }
    AudioTestAssets(const AudioTestAssets&) = delete;
    AudioTestAssets& operator=(const AudioTestAssets&) = delete;

    // Writes "<path>.wav": 8 kHz mono 8-bit silence of the given length.
    void WriteClip(const std::string& path, double seconds) const {
        const uint32_t frames = static_cast<uint32_t>(seconds * 8000 + 0.5);
        std::filesystem::path file = std::filesystem::path(_dir.GetPath()) / (path + ".wav");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary);
        auto u32 = [&](uint32_t v) {
            for (int i = 0; i < 4; ++i) out.put(static_cast<char>(v >> (8 * i) & 0xff));
        };
        auto u16 = [&](uint16_t v) {
            out.put(static_cast<char>(v & 0xff));
            out.put(static_cast<char>(v >> 8));
        };
        out.write("RIFF", 4);
        u32(36 + frames);
        out.write("WAVEfmt ", 8);
        u32(16);
        u16(1);     // PCM
        u16(1);     // mono
        u32(8000);  // sample rate
        u32(8000);  // bytes per second
        u16(1);     // block align
        u16(8);     // bits per sample
        out.write("data", 4);
        u32(frames);
        for (uint32_t i = 0; i < frames; ++i) out.put(static_cast<char>(0x80));
    }
    // Copies a file of the real assets folder ("Prefabs/TesselAudioManager.json") here.
    void CopyFromAssets(const std::string& relativePath) const {
        std::filesystem::path to = std::filesystem::path(_dir.GetPath()) / relativePath;
        std::filesystem::create_directories(to.parent_path());
        std::filesystem::copy_file(std::filesystem::path(TestAssets::GetRoot()) / relativePath, to,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    void WriteFile(const std::string& relativePath, const std::string& text) const {
        std::filesystem::path to = std::filesystem::path(_dir.GetPath()) / relativePath;
        std::filesystem::create_directories(to.parent_path());
        std::ofstream(to) << text;
    }

private:
    TempDir _dir;
};
