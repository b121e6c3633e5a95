#pragma once
// Push messaging: a registration token and incoming messages, raised on the main thread from Update.
#include <functional>
#include <string>
#include <utility>
#include <vector>

struct PushMessage {
    std::string from;  // the sender
    std::string title;
    std::string body;
    std::vector<std::pair<std::string, std::string>> dataList;  // key/value payload, in order
};

class IPushService {
public:
    using TokenCallback = std::function<void(const std::string& token)>;
    using MessageCallback = std::function<void(const PushMessage& message)>;

    virtual ~IPushService() = default;
    // Installs the handlers (replacing earlier ones); a token is announced after subscribing.
    virtual void Subscribe(TokenCallback onTokenReceived, MessageCallback onMessageReceived) = 0;
    virtual void Update(float /*deltaTime*/) {}
};
