#pragma once
// The game's analytics client. Each event is one JSON document: the caller's event fields in
// their order, then "uuid", "os", "device_model", "device_name" and "created_at" (UTC,
// "yyyy-MM-ddTHH:mm:ss.<ms>" with the milliseconds unpadded), posted to the document store at
// its base address + application key + "/" + event key + "/". Fire and forget: the answer's body
// is not read, a failure is logged, nothing is retried, and a transfer not done after 5 s of
// frame time is cancelled.
// The base address is the setting "AnalyticsUrl" (an empty one switches sending off) and the key
// comes from SetAppKey (start-up gives it the setting "AnalyticsKey"). Event fields are plain
// values (texts of at most kMaxTextLength bytes, numbers, true/false): a document never carries
// a nested object or a long text such as a player record or a secret.
// Created on first use as the object "Statlark", kept across scene loads; before its first frame
// it starts the connectivity checker.
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/InstanceState.h"
#include "engine/core/SharedInstance.h"
#include "engine/io/HttpRequest.h"
#include "engine/util/DateTime.h"

class Statlark : public Component, public SharedInstance<Statlark> {
    QUILLBY_COMPONENT(Statlark)
public:
    static constexpr const char* kUrlSetting = "AnalyticsUrl";
    static constexpr const char* kAppKeySetting = "AnalyticsKey";
    static constexpr float kTimeoutSeconds = 5.0f;
    static constexpr size_t kMaxTextLength = 128;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void SetAppKey(const std::string& appkey) { _appKey = appkey; }
    const std::string& GetAppKey() const { return _appKey; }
    // The store's base address, ending in "/"; empty when sending is off.
    std::string GetURL() const;

    // Sends one event: key names it, data holds its fields (changed here; do not reuse).
    void Set(const std::string& key, nlohmann::ordered_json data);
    // Reports one event to both the social network's app-event log (true/false as texts,
    // integers as numbers) and the document store.
    static void Report(const std::string& key, nlohmann::ordered_json data);

    // Tests: sees every document as it goes out (key, document), also when no store address is
    // set (the document is then built and observed but not posted). Empty: none.
    using Observer = std::function<void(const std::string& key, const nlohmann::ordered_json& document)>;
    static void SetObserver(Observer observer) { _observer = std::move(observer); }

    // "yyyy-MM-ddTHH:mm:ss.<ms>" of a UTC time.
    static std::string FormatCreatedAt(const DateTime& utc);
    // A name that may stand in an address path: letters, digits, "_", "-", ".".
    static bool IsPathName(const std::string& name);

private:
    Sequence Exchange(HttpRequestPtr www);

    static inline Observer _observer;
    InstanceState<std::string> _appKey{};
    InstanceState<bool> _isOffLogged{false};
};
