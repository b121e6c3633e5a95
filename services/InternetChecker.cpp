#include "services/InternetChecker.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/io/HttpClient.h"
#include "engine/io/Settings.h"
#include "engine/util/Log.h"

QUILLBY_REGISTER_COMPONENT(InternetChecker)

InternetChecker& InternetChecker::GetSharedInstance(const std::string& checkURL) {
    const bool isNew = _sharedInstance == nullptr;
    InternetChecker& checker = SharedInstance<InternetChecker>::GetSharedInstance();
    if (isNew && !checkURL.empty()) checker._checkURL = checkURL;
    return checker;
}

void InternetChecker::Awake() {
    ClaimSharedInstance();
    _checkURL = Settings::GetString(kCheckUrlSetting);
}

void InternetChecker::Start() {
    if (_checkURL.Get().empty()) {
        Log::Info("InternetChecker: no check address set; connectivity is not watched");
        return;
    }
    StartSequence(CheckConnection());
}

void InternetChecker::OnDestroy() {
    if (_www.Get() && !_www.Get()->IsDone()) _www.Get()->Cancel();
    ReleaseSharedInstance();
}

Sequence InternetChecker::CheckConnection() {
    while (true) {
        HttpRequestPtr www = HttpClient::Get(_checkURL.Get(), {}, {}, kCheckTimeoutSeconds);
        _www = www;
        co_await WaitUntil([request = www.get()] { return request->IsDone(); });
        _www = HttpRequestPtr{};
        _isConnected = www->IsSuccess();
        co_await Wait(_isConnected ? kConnectedWaitSeconds : kDisconnectedWaitSeconds);
    }
}
