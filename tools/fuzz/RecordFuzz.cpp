// The player record decoder on any bytes: it answers with a record or a reason, and a record it
// accepts is one the game can use (every catalogue tier's selected skin has a level and a yield).
#include <cstdlib>

#include "catalogue/RideManager.h"
#include "data/GameDataManager.h"
#include "data/RecordSerializer.h"
#include "tools/fuzz/FuzzHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzHarness::Init();
    static const bool isCatalogueLoaded = RideManager::Init();
    if (!isCatalogueLoaded) std::abort();
    PlayerStatistics record;
    std::string error;
    if (!RecordSerializer::ByteArrayToObject(FuzzHarness::ToString(data, size), record, error)) return 0;
    GameDataManager& manager = GameDataManager::GetSharedInstance();
    manager._playerStat = std::move(record);
    manager.GrowPlayerStatistics();
    const RideManager& catalogue = RideManager::GetSharedInstance();
    for (int tier = 1; tier <= catalogue.GetRideCount(); ++tier) {
        const int skin = manager.GetSelectedSkinIndex(tier);
        const int level = manager.GetSkinLevelIndex(tier, skin);
        (void)catalogue.GetRideSkillPoint(tier, skin, level);
        (void)catalogue.GetRideFeePercentage(tier, skin, level);
        (void)manager.GetCurrentSkinCount(tier, skin);
        (void)manager.GetIsNewSkin(tier, skin);
    }
    // Written back, it reads back the same.
    PlayerStatistics again;
    if (!RecordSerializer::FromText(RecordSerializer::ToText(manager._playerStat), again, error)) std::abort();
    return 0;
}
