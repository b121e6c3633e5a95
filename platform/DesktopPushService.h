#pragma once
// Push messaging for desktop builds: no messages ever arrive; a token generated for this run is
// announced on the first Update after Subscribe.
#include <string>

#include "platform/IPushService.h"

class DesktopPushService : public IPushService {
public:
    DesktopPushService();
    void Subscribe(TokenCallback onTokenReceived, MessageCallback onMessageReceived) override;
    void Update(float deltaTime) override;
    const std::string& GetToken() const { return _token; }

private:
    std::string _token;
    TokenCallback _onTokenReceived;
    MessageCallback _onMessageReceived;
    bool _isTokenDue = false;
};
