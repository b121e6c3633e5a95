#pragma once
// The developer screen "StatlarkTest" (scene "StatlarkTest", developer mode only): "APPKEY" sets
// the analytics client's key to the test key (the setting "AnalyticsTestKey"); "SET" sends the
// event "SET" with the fields {"a": "b"}. In a player build the screen does nothing.
#include "engine/core/Component.h"

class StatlarkTestScreen : public Component {
    QUILLBY_COMPONENT(StatlarkTestScreen)
public:
    static constexpr const char* kTestKeySetting = "AnalyticsTestKey";

    void Start() override;
    void SetTestAppKey();
    void SendTestEvent();
};
