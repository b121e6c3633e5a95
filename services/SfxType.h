#pragma once
// The sound-effect cues. The value is also the index of the cue's audio source in
// TesselAudioManager; the name is the clip's file name under "Audio/Sfx/".
#include <array>
#include <cstdint>
#include <string_view>

enum class SfxType : int32_t {
    Back = 0,
    Button = 1,
    Clear = 2,
    CoinZero = 3,
    EnergyFull = 4,
    EnergyUp = 5,
    Engine = 6,
    EngineBox = 7,
    EngineOpen = 8,
    EngineOpenUp = 9,
    EnginePickup = 10,
    Hammer = 11,
    Magic = 12,
    Match_0 = 13,
    Match_1 = 14,
    Match_2 = 15,
    ResultCoin = 16,
    SkinSet = 17,
    SkinSwipe = 18,
    UI_Button = 19,
    Popup = 20,
    Move = 21,
    Engine_Runout = 22,
    Warning = 23,
    Engine_Loop = 24,
    Result_CoinUp = 25,
};

constexpr int kSfxTypeCount = 26;

// Names in value order.
constexpr std::array<std::string_view, kSfxTypeCount> kSfxTypeNames = {
    "Back",      "Button",        "Clear",        "CoinZero",     "EnergyFull",    "EnergyUp",  "Engine",
    "EngineBox", "EngineOpen",    "EngineOpenUp", "EnginePickup", "Hammer",        "Magic",     "Match_0",
    "Match_1",   "Match_2",       "ResultCoin",   "SkinSet",      "SkinSwipe",     "UI_Button", "Popup",
    "Move",      "Engine_Runout", "Warning",      "Engine_Loop",  "Result_CoinUp",
};

// The cue's name ("Match_0"); empty for a value outside the enumeration.
constexpr std::string_view GetSfxTypeName(SfxType type) {
    const auto index = static_cast<int32_t>(type);
    return index >= 0 && index < kSfxTypeCount ? kSfxTypeNames[static_cast<size_t>(index)] : std::string_view();
}
