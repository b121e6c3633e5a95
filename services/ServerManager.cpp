#include "services/ServerManager.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/util/Log.h"
#include "services/InternetChecker.h"
#include "services/protocol/Response.h"
#include "services/protocol/request/Authorize.h"

QUILLBY_REGISTER_COMPONENT(ServerManager)

void ServerManager::Awake() { ClaimSharedInstance(); }

void ServerManager::Start() { InternetChecker::GetSharedInstance(); }

void ServerManager::OnDestroy() { ReleaseSharedInstance(); }

void ServerManager::Authorize(const std::string& uniqueId, ResponseDelegate callback) {
    SendMessage(std::make_shared<ProtocolRequest::Authorize>(uniqueId), std::move(callback));
}

void ServerManager::SendMessage(std::shared_ptr<Request> request, ResponseDelegate callback) {
    // The caller's callback first, then the queue moves on.
    ResponseDelegate chained = [this, callback = std::move(callback)](Response& response) {
        if (callback) callback(response);
        CompleteFront();
    };
    _protocolQueue->emplace_back(std::move(request), std::move(chained));
    if (_protocolQueue->size() == 1) SendFront();
}

void ServerManager::SendFront() {
    // A message that cannot be sent (it yields no object) is dropped so the queue goes on.
    while (!_protocolQueue->empty()) {
        QueueEntry& front = _protocolQueue->front();
        if (WebProtocolManager::Create().SendRequest(_connectUrl.Get(), front.first, front.second)) return;
        Log::Error("[[ServerManager]] message not sent (no request data): " +
                   (front.first ? front.first->GetFullName() : std::string("none")));
        _protocolQueue->pop_front();
    }
}

void ServerManager::CompleteFront() {
    if (_protocolQueue->empty()) return;
    _protocolQueue->pop_front();
    if (!_protocolQueue->empty()) SendFront();
}
