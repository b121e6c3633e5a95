/*
 * Makes one random token per object and hands it over from Update, never from inside Subscribe;
 * several Subscribe calls before an Update lead to a single announcement.
 */
#include "platform/DesktopPushService.h"

#include "platform/RandomId.h"

DesktopPushService::DesktopPushService() : _token("desktop-" + RandomId::Hex(16)) {}

void DesktopPushService::Subscribe(TokenCallback onTokenReceived, MessageCallback onMessageReceived) {
    _onTokenReceived = std::move(onTokenReceived);
    _onMessageReceived = std::move(onMessageReceived);
    _isTokenDue = true;
}

void DesktopPushService::Update(float /*deltaTime*/) {
    if (!_isTokenDue) return;
    _isTokenDue = false;
    if (_onTokenReceived) _onTokenReceived(_token);
}
