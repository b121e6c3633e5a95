#pragma once
// Watches connectivity for the app's lifetime: a plain GET of the check address, connected when
// it answers without an error; then again after 5 s when connected, 3 s when not. Created on
// first use as the object "InternetChecker", kept across scene loads. The address is the
// setting "ConnectivityCheckUrl" unless the first caller gives one.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/InstanceState.h"
#include "engine/core/SharedInstance.h"
#include "engine/io/HttpRequest.h"

class InternetChecker : public Component, public SharedInstance<InternetChecker> {
    QUILLBY_COMPONENT(InternetChecker)
public:
    static constexpr const char* kCheckUrlSetting = "ConnectivityCheckUrl";
    static constexpr float kConnectedWaitSeconds = 5.0f;
    static constexpr float kDisconnectedWaitSeconds = 3.0f;
    // One check gives up after this long (the answer counts as an error).
    static constexpr float kCheckTimeoutSeconds = 10.0f;

    static InternetChecker& GetSharedInstance(const std::string& checkURL = {});

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    bool GetIsConnected() const { return _isConnected; }
    const std::string& GetCheckURL() const { return _checkURL; }

private:
    Sequence CheckConnection();

    InstanceState<bool> _isConnected{false};
    InstanceState<std::string> _checkURL{};
    InstanceState<HttpRequestPtr> _www{};
};
