#include "services/StatlarkTestScreen.h"

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/io/Settings.h"
#include "engine/ui/Button.h"
#include "engine/util/DeveloperMode.h"
#include "engine/util/Log.h"
#include "services/Statlark.h"

QUILLBY_REGISTER_COMPONENT(StatlarkTestScreen)

void StatlarkTestScreen::Start() {
    if (!DeveloperMode::IsOn()) {
        Log::Info("StatlarkTest: a developer screen; start the game with --dev to use it");
        return;
    }
    GameObject* screen = GetGameObject();
    Button::Bind(screen->RequireComponent<Button>("APPKEY"), "APPKEY", [this] { SetTestAppKey(); });
    Button::Bind(screen->RequireComponent<Button>("SET"), "SET", [this] { SendTestEvent(); });
    Statlark::GetSharedInstance();
}

void StatlarkTestScreen::SetTestAppKey() {
    Statlark::GetSharedInstance().SetAppKey(Settings::GetString(kTestKeySetting));
    Log::Info("StatlarkTest: app key set");
}

void StatlarkTestScreen::SendTestEvent() {
    nlohmann::ordered_json data;
    data["a"] = "b";
    Statlark::GetSharedInstance().Set("SET", std::move(data));
}
