#pragma once
// The web protocol's message queue: messages go to the server address one at a time, in the
// order they were queued; each callback sees its response before the next message is sent.
// Created on first use as the object "ServerManager", kept across scene loads; before its
// first frame it starts the connectivity checker.
#include <deque>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/InstanceState.h"
#include "engine/core/SharedInstance.h"
#include "services/WebProtocolManager.h"

class Request;

class ServerManager : public Component, public SharedInstance<ServerManager> {
    QUILLBY_COMPONENT(ServerManager)
public:
    using ResponseDelegate = WebProtocolManager::ResponseDelegate;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void SetConnectURL(const std::string& url) { _connectUrl = url; }
    const std::string& GetConnectURL() const { return _connectUrl; }

    // Queues an authorization for the user id.
    void Authorize(const std::string& uniqueId, ResponseDelegate callback);
    // Queues any message.
    void SendMessage(std::shared_ptr<Request> request, ResponseDelegate callback);
    // A message is in flight or waiting.
    bool GetIsProtocol() const { return !_protocolQueue.Get().empty(); }

private:
    using QueueEntry = std::pair<std::shared_ptr<Request>, ResponseDelegate>;
    void SendFront();
    void CompleteFront();

    InstanceState<std::deque<QueueEntry>> _protocolQueue{};
    InstanceState<std::string> _connectUrl{};
};
