#include "platform/DesktopServiceOverlay.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/io/Resources.h"
#include "engine/io/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "platform/DesktopAdService.h"
#include "platform/DesktopGameServices.h"
#include "platform/PlatformServices.h"

QUILLBY_REGISTER_COMPONENT(DesktopServiceOverlay)

void DesktopServiceOverlay::Install() {
    if (_sharedInstance) return;
    GameObject* prefab = Resources::LoadPrefab(kPrefabPath);
    if (!prefab) return;
    GameObject* overlay = GameObject::Instantiate(prefab);
    GameObject::DontDestroyOnLoad(overlay);
}

void DesktopServiceOverlay::Awake() {
    ClaimSharedInstance();
    GameObject* self = GetGameObject();
    _video = self->RequireObject("Video");
    _board = self->RequireObject("Board");
    _videoTitle = self->RequireComponent<Text>("Video/Title");
    _videoCountdown = self->RequireComponent<Text>("Video/Countdown");
    _videoClose = self->RequireObject("Video/CloseButton");
    _boardTitle = self->RequireComponent<Text>("Board/Panel/Title");
    _boardList = self->RequireComponent<Text>("Board/Panel/List");
    Button::Bind(self->RequireComponent<Button>("Video/CloseButton"), "Video/CloseButton", [] {
        if (auto* ads = dynamic_cast<DesktopAdService*>(&PlatformServices::GetAdService())) ads->Close();
    });
    Button::Bind(self->RequireComponent<Button>("Board/Panel/CloseButton"), "Board/Panel/CloseButton", [] {
        if (auto* gs = dynamic_cast<DesktopGameServices*>(&PlatformServices::GetGameServices())) gs->CloseScreen();
    });
    if (_video) _video->SetActive(false);
    if (_board) _board->SetActive(false);
}

void DesktopServiceOverlay::OnDestroy() { ReleaseSharedInstance(); }

std::string DesktopServiceOverlay::CountdownText(float seconds) {
    // Rounds up, so 4.2 seconds reads as 5 and 0 appears only when no time is left; negative
    // values are shown as 0.
    int whole = static_cast<int>(std::ceil(seconds));
    return "Reward in " + std::to_string(whole < 0 ? 0 : whole) + " s";
}

void DesktopServiceOverlay::Update() {
    if (auto* ads = dynamic_cast<DesktopAdService*>(&PlatformServices::GetAdService())) UpdateAd(*ads);
    if (auto* gs = dynamic_cast<DesktopGameServices*>(&PlatformServices::GetGameServices())) UpdateBoard(*gs);
}

void DesktopServiceOverlay::UpdateAd(DesktopAdService& ads) {
    if (!_video) return;
    auto state = ads.GetState();
    bool showing = state != DesktopAdService::State::Idle;
    if (_video->IsActiveSelf() != showing) _video->SetActive(showing);
    if (!showing) return;
    // Any other state that is not Idle gets the plain title and no countdown, just an ellipsis
    // until the ad can be closed.
    bool isVideo = state == DesktopAdService::State::ShowingRewardedVideo;
    if (_videoTitle) _videoTitle->SetText(isVideo ? "Quillby Park — house video" : "Quillby Park");
    if (_videoCountdown) {
        if (!isVideo) _videoCountdown->SetText(ads.CanClose() ? "" : "…");
        else if (ads.IsRewardEarned()) _videoCountdown->SetText("Reward earned");
        else _videoCountdown->SetText(CountdownText(ads.GetRemainingSeconds()));
    }
    if (_videoClose && _videoClose->IsActiveSelf() != ads.CanClose()) _videoClose->SetActive(ads.CanClose());
}

void DesktopServiceOverlay::UpdateBoard(DesktopGameServices& services) {
    if (!_board) return;
    // None is the first enumerator, so 0 stands for a closed board in the tests below; reordering
    // Screen would break them.
    int screen = static_cast<int>(services.GetScreen());
    // The text is built only when the screen changes, not each frame, so values reported while a
    // board is open appear after the next change.
    if (screen == _shownScreen) return;
    _shownScreen = screen;
    _board->SetActive(screen != 0);
    if (screen == 0 || !_boardList) return;
    std::string lines;
    if (services.GetScreen() == DesktopGameServices::Screen::Achievements) {
        if (_boardTitle) _boardTitle->SetText("Achievements");
        // The cast cuts the fraction off, so 99.9 reads as 99% and a hollow star never stands next
        // to 100%.
        for (const auto& a : services.GetAchievementList())
            lines += (a.isUnlocked ? "★ " : "☆ ") + a.id + "  " + std::to_string(static_cast<int>(a.percent)) + "%\n";
    } else {
        if (_boardTitle) _boardTitle->SetText("Best populations");
        int rank = 1;
        // Ranks are simply counted up, which relies on GetScoreList returning the highest score
        // first.
        for (int64_t score : services.GetScoreList(Settings::GetString("LeaderboardId")))
            lines += std::to_string(rank++) + ".  " + std::to_string(score) + "\n";
    }
    _boardList->SetText(lines.empty() ? "—" : lines);
}
