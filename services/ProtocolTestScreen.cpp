#include "services/ProtocolTestScreen.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/io/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/util/DeveloperMode.h"
#include "engine/util/Log.h"
#include "services/ServerManager.h"
#include "services/protocol/response/Authorize.h"

QUILLBY_REGISTER_COMPONENT(ProtocolTestScreen)

void ProtocolTestScreen::Start() {
    if (!DeveloperMode::IsOn()) {
        Log::Info("test: a developer screen; start the game with --dev to use it");
        return;
    }
    GameObject* screen = GetGameObject();
    _resultText = screen->RequireComponent<Text>("ResultText");
    Button::Bind(screen->RequireComponent<Button>("Authorize"), "Authorize", [this] { Authorize(); });
    ServerManager::GetSharedInstance().SetConnectURL(Settings::GetString(kServerUrlSetting));
}

void ProtocolTestScreen::Authorize() {
    Show("Authorize: sent");
    ServerManager::GetSharedInstance().Authorize(kTestUserId, [this](Response& response) {
        std::string line = "Authorize: code " + std::to_string(response.code);
        if (!response.message.empty()) line += ", " + response.message;
        if (auto* authorize = dynamic_cast<ProtocolResponse::Authorize*>(&response))
            line += ", test \"" + authorize->test + "\"";
        Log::Info("[[test]] " + line);
        Show(line);
    });
}

void ProtocolTestScreen::Show(const std::string& line) {
    if (_resultText.Get()) _resultText.Get()->SetText(line);
}
