#pragma once
// The game's analytics client: one event per call, a key and a JSON object of event fields.
// Created on first use as the object "Statlark", kept across scene loads. For now an event is
// only written to the log ("STATLARK: <key> <fields>"); sending comes with the client itself.
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/SharedInstance.h"

class Statlark : public Component, public SharedInstance<Statlark> {
    QUILLBY_COMPONENT(Statlark)
public:
    void Awake() override;
    void OnDestroy() override;

    void Set(const std::string& key, nlohmann::ordered_json data);
};
