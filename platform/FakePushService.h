#pragma once
// Push messaging for tests: the test fires tokens and messages at the subscribed handlers.
#include <string>

#include "platform/IPushService.h"

class FakePushService : public IPushService {
public:
    void Subscribe(TokenCallback onTokenReceived, MessageCallback onMessageReceived) override;

    // Raise an event now; nothing happens before Subscribe.
    void FireTokenReceived(const std::string& token);
    void FireMessageReceived(const PushMessage& message);

    int GetSubscribeCount() const { return _subscribeCount; }

private:
    TokenCallback _onTokenReceived;
    MessageCallback _onMessageReceived;
    int _subscribeCount = 0;
};
