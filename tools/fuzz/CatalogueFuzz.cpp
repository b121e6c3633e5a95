// The ride catalogue reader on any text: a catalogue it accepts answers every lookup of its
// tiers, skins and levels.
#include "catalogue/RideManager.h"
#include "tools/fuzz/FuzzHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzHarness::Init();
    RideManager catalogue;
    if (!catalogue.LoadFromText(FuzzHarness::ToString(data, size), "fuzz")) return 0;
    for (int tier = 1; tier <= catalogue.GetRideCount(); ++tier)
        for (int skin = 0; skin < catalogue.GetSkinCount(tier); ++skin) {
            (void)catalogue.GetRideName(tier, skin);
            (void)catalogue.GetRideSkinRarity(tier, skin);
            (void)catalogue.GetRideSprite(tier, skin);
            for (int level = 0; level <= catalogue.GetSkinMaxLevel(); ++level) {
                (void)catalogue.GetRideSkillPoint(tier, skin, level);
                (void)catalogue.GetRideFeePercentage(tier, skin, level);
                (void)catalogue.GetRequiredSkinCount(tier, skin, level);
            }
        }
    return 0;
}
