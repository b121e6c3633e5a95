/*
 * Logs each event as one line, with its fields dumped as compact JSON. A null value is dropped
 * with an error; an empty object still passes.
 */
#include "services/Statlark.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/util/Log.h"

QUILLBY_REGISTER_COMPONENT(Statlark)

void Statlark::Awake() { ClaimSharedInstance(); }

void Statlark::OnDestroy() { ReleaseSharedInstance(); }

void Statlark::Set(const std::string& key, nlohmann::ordered_json data) {
    if (data.is_null()) {
        Log::Error("data is null");
        return;
    }
    Log::Info("STATLARK: " + key + " " + data.dump());
}
