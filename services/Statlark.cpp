#include "services/Statlark.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/util/Log.h"

QUILLBY_REGISTER_COMPONENT(Statlark)

Statlark& Statlark::GetSharedInstance() {
    if (!_instance) {
        GameObject* object = GameObject::Create("Statlark");
        GameObject::DontDestroyOnLoad(object);
        Statlark* client = object->AddComponent<Statlark>();
        if (!_instance) _instance = client;
    }
    return *_instance;
}

void Statlark::Awake() {
    if (!_instance) _instance = this;
}

void Statlark::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

void Statlark::Set(const std::string& key, nlohmann::ordered_json data) {
    if (data.is_null()) {
        Log::Error("data is null");
        return;
    }
    Log::Info("STATLARK: " + key + " " + data.dump());
}
