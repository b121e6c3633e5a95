#pragma once
// The developer screen "test" (scene "test", developer mode only): one button, "Authorize",
// queues an authorization of a fixed test user with the web protocol's server and logs the
// answer. On start it points the queue at the test server (the setting "WebProtocolTestUrl").
// In a player build the screen does nothing.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/InstanceState.h"

class Text;

class ProtocolTestScreen : public Component {
    QUILLBY_COMPONENT(ProtocolTestScreen)
public:
    static constexpr const char* kServerUrlSetting = "WebProtocolTestUrl";
    static constexpr const char* kTestUserId = "quillby-test-user-0001";

    void Start() override;
    void Authorize();

private:
    void Show(const std::string& line);

    InstanceState<Text*> _resultText{};
};
