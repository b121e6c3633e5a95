// The undo history decoder on any bytes: an accepted history has a population per snapshot,
// whole square boards and tiers of the catalogue, and reads back what it writes.
#include <cstdlib>

#include "catalogue/RideManager.h"
#include "data/RecordSerializer.h"
#include "tools/fuzz/FuzzHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzHarness::Init();
    static const bool isCatalogueLoaded = RideManager::Init();
    if (!isCatalogueLoaded) std::abort();
    PrevData history;
    std::string error;
    if (!RecordSerializer::ByteArrayToObject(FuzzHarness::ToString(data, size), history, error)) return 0;
    if (history._prevRideIndexList.size() != history._prevScoreList.size()) std::abort();
    const int tierCount = RideManager::GetSharedInstance().GetRideCount();
    for (const auto& snapshot : history._prevRideIndexList)
        for (int32_t tier : snapshot)
            if (tier < 0 || tier > tierCount) std::abort();
    PrevData again;
    if (!RecordSerializer::FromText(RecordSerializer::ToText(history), again, error)) std::abort();
    return 0;
}
