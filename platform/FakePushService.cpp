/*
 * Keeps just the latest pair of handlers and calls them directly inside the Fire methods, without
 * waiting for Update. An empty handler is skipped, while the subscribe count still rises.
 */
#include "platform/FakePushService.h"

void FakePushService::Subscribe(TokenCallback onTokenReceived, MessageCallback onMessageReceived) {
    ++_subscribeCount;
    _onTokenReceived = std::move(onTokenReceived);
    _onMessageReceived = std::move(onMessageReceived);
}

void FakePushService::FireTokenReceived(const std::string& token) {
    if (_onTokenReceived) _onTokenReceived(token);
}

void FakePushService::FireMessageReceived(const PushMessage& message) {
    if (_onMessageReceived) _onMessageReceived(message);
}
