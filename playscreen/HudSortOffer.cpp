#include "playscreen/HudSortOffer.h"

#include <string>

#include "board/GameOverRule.h"
#include "board/PlayBoardController.h"
#include "data/GameDataManager.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Tween.h"
#include "engine/io/Settings.h"
#include "engine/ui/Button.h"
#include "engine/util/Log.h"
#include "gameui/LoadingUIController.h"
#include "gameui/PopupUIController.h"
#include "platform/IGameServices.h"
#include "platform/PlatformServices.h"
#include "playscreen/HudHost.h"
#include "playscreen/HudSideSlide.h"
#include "playscreen/InterstitialCoolTime.h"
#include "services/AdNetworkManager.h"
#include "services/TesselAudioManager.h"

namespace {
constexpr const char* kOfferPath = "TabAnchor/InGameUIAnchor/BottomUI/BlockAlignUI";
constexpr const char* kOrderUpSetting = "AchievementOrderUp";

PlayerStatistics& Record() { return GameDataManager::GetSharedInstance()._playerStat; }
}  // namespace

void HudSortOffer::Bind(HudHost& hud) {
    _sortUIAnchor = hud.GetHudComponent().GetGameObject()->RequireObject(kOfferPath);
    _sortButton = hud.BindButton(std::string(kOfferPath) + "/AdViewButton", [this] { OnSortButton(); });
}

void HudSortOffer::SetOnOffAdSortUI(bool isOn) {
    _isSortUIOn = isOn;
    HudSideSlide::Slide(_sortUIAnchor, isOn ? kSortOnX : kSortOffX, isOn);
}

void HudSortOffer::OnSortButton() {
    TesselAudioManager::Cue(SfxType::UI_Button);
    SetOnOffAdSortUI(false);
    LoadingUIController::SetOnOff(true);
    GameOverRule::Reset(Record());
    AdNetworkManager::GetSharedInstance().ShowVideoAds(
        [] {
            Record()._isAdViewSort = true;
            if (PlayBoardController* board = PlayBoardController::_sharedInstance) board->SortBuilding();
            IGameServices& gameServices = PlatformServices::GetGameServices();
            if (gameServices.IsAuthenticated())
                gameServices.ReportProgress(Settings::GetString(kOrderUpSetting, "achievement_order_up"), 100);
        },
        [] {
            LoadingUIController::SetOnOff(false);
            InterstitialCoolTime::ApplyRewardedVideoRule();
        },
        [] {
            LoadingUIController::SetOnOff(false);
            if (PopupUIController* popup = PopupUIController::_sharedInstance)
                popup->SetOnPopupUI("Pop_Ads_Title", "Pop_Ads_Text", "Button_Ok", {});
            else Log::Error("PLAYSCREEN: no video for the sort, and no popup to say so");
        });
}
