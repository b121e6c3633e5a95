#include "playscreen/HudCounters.h"

#include <string>

#include "engine/core/AnimationPlayer.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerArea.h"
#include "engine/ui/Text.h"
#include "platform/IGameServices.h"
#include "platform/PlatformServices.h"
#include "playscreen/HudHost.h"
#include "services/TesselAudioManager.h"

namespace {
constexpr const char* kTopUIPath = "TabAnchor/InGameUIAnchor/TopUI/";
constexpr const char* kCoinInfoClip = "CoinInfo";
constexpr float kBestLabelGap = 14;  // between the best score's label and its number
}  // namespace

void HudCounters::Bind(HudHost& hud) {
    _hud = &hud;
    GameObject* self = hud.GetHudComponent().GetGameObject();
    const std::string top = kTopUIPath;
    _populationText = self->RequireComponent<Text>(top + "LEFT/PopulationImage/PopulationText");
    _bestPopulationText = self->RequireComponent<Text>(top + "LEFT/PopulationImage/BestPopulationText");
    _coinText = self->RequireComponent<Text>(top + "LEFT/GoldImage/Set/CoinText");
    _bestPopulationLabel = self->RequireComponent<Text>(top + "LEFT/PopulationImage/BestLabel");
    _coinInfoObj = self->RequireObject(top + "LEFT/GoldImage/Set/Info");
    _coinInfoAnimation = self->RequireComponent<AnimationPlayer>(top + "LEFT/GoldImage/Set/Info");
    _coinInfoGroup = self->RequireComponent<CanvasGroup>(top + "LEFT/GoldImage/Set/Info");
    if (auto* coinImage = self->RequireComponent<PointerArea>(top + "LEFT/GoldImage")) {
        coinImage->AddPointerDownListener([this](Vec2) { CoinImageTouchBegin(); });
        coinImage->AddPointerUpListener([this](Vec2) { CoinImageTouchEnd(); });
    }
    _achievementButton = hud.BindButton(top + "RIGHT/GoogleAchievement", [this] { OnAchievementButton(); });
    _leaderboardButton = hud.BindButton(top + "RIGHT/GoogleLeaderboard", [this] { OnLeaderboardButton(); });
}

void HudCounters::Start() { _hud->GetHudComponent().StartSequence(DelayLayOutBestLabel()); }

Sequence HudCounters::DelayLayOutBestLabel() {
    // The label gets its text in its own Start.
    co_await NextFrame();
    LayOutBestLabel();
}

void HudCounters::LayOutBestLabel() {
    // The label's length differs by language: the number follows it.
    Text* label = _bestPopulationLabel;
    Text* number = _bestPopulationText;
    if (!label || !number) return;
    const Vec3 labelPosition = label->GetGameObject()->GetLocalPosition();
    const Vec3 numberPosition = number->GetGameObject()->GetLocalPosition();
    number->GetGameObject()->SetLocalPosition(
        {labelPosition.x + label->GetPreferredWidth() + kBestLabelGap, numberPosition.y, numberPosition.z});
}

void HudCounters::SetPopulationText(int32_t population) {
    if (_populationText) _populationText->SetText(std::to_string(population));
}

void HudCounters::SetBestPopulationText(int32_t population) {
    if (_bestPopulationText) _bestPopulationText->SetText(std::to_string(population));
}

void HudCounters::SetCoinText(int32_t coin) {
    if (_coinText) _coinText->SetText(std::to_string(coin));
}

void HudCounters::CoinImageTouchBegin() {
    if (_coinInfoObj) _coinInfoObj->SetActive(true);
    if (_coinInfoAnimation) _coinInfoAnimation->Stop();
    if (_coinInfoGroup) _coinInfoGroup->SetAlpha(1);
}

void HudCounters::CoinImageTouchEnd() {
    if (_coinInfoAnimation) _coinInfoAnimation->Play(kCoinInfoClip);
}

void HudCounters::SetOnGooglePlayButton() {
    // The phone platforms' own screens; the desktop services draw theirs. Not offered on iOS.
    if (PlatformServices::GetDeviceInfo().GetPlatform() == PlatformKind::IOS) return;
    for (Button* button : {_achievementButton.Get(), _leaderboardButton.Get()})
        if (button) button->GetGameObject()->SetActive(true);
}

void HudCounters::OnAchievementButton() {
    TesselAudioManager::Cue(SfxType::UI_Button);
    IGameServices& gameServices = PlatformServices::GetGameServices();
    if (gameServices.IsAuthenticated()) gameServices.ShowAchievementsUI();
}

void HudCounters::OnLeaderboardButton() {
    TesselAudioManager::Cue(SfxType::UI_Button);
    IGameServices& gameServices = PlatformServices::GetGameServices();
    if (gameServices.IsAuthenticated()) gameServices.ShowLeaderboardUI();
}
