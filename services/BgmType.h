#pragma once
// The music tracks. The value is also the index of the track's audio source in
// TesselAudioManager; the name is the clip's file name under "Audio/Bgm/".
#include <array>
#include <cstdint>
#include <string_view>

enum class BgmType : int32_t {
    GameBgm = 0,
    TutorialBgm = 1,
    Boost = 2,  // fever music, followed by GameBgm
};

constexpr int kBgmTypeCount = 3;

// Names in value order.
constexpr std::array<std::string_view, kBgmTypeCount> kBgmTypeNames = {"GameBgm", "TutorialBgm", "Boost"};

// The track's name ("Boost"); empty for a value outside the enumeration.
constexpr std::string_view GetBgmTypeName(BgmType type) {
    const auto index = static_cast<int32_t>(type);
    return index >= 0 && index < kBgmTypeCount ? kBgmTypeNames[static_cast<size_t>(index)] : std::string_view();
}
