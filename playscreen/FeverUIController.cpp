#include "playscreen/FeverUIController.h"

#include <cstdio>

#include "board/FeverRule.h"
#include "data/GameDataManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "gameui/HudListener.h"

QUILLBY_REGISTER_COMPONENT(FeverUIController)

void FeverUIController::Awake() {
    GameObject* self = GetGameObject();
    _remainTimeText = self->RequireComponent<Text>("TimeAnchor/Text_Time");
    _timeAnchor = self->RequireObject("TimeAnchor");
    _infiniteAnchor = self->RequireObject("Fever_Infinite");
}

void FeverUIController::SetRemainTime(const DateTime& dateTime) {
    _expiredTime = dateTime;
    StopSequence(_refreshHandle);
    if (!RefreshStep()) return;
    _refreshHandle = StartSequence(RefreshRemainTime());
}

Sequence FeverUIController::RefreshRemainTime() {
    // Ends by itself when the display is hidden: a hidden object's sequences stop.
    while (true) {
        co_await Wait(kRefreshSeconds);
        if (!RefreshStep()) co_return;
    }
}

bool FeverUIController::RefreshStep() {
    const DateTime now = DateTime::Now();
    if (FeverRule::IsExpired(_expiredTime.Get(), now)) {
        ExpireFeverTime();
        return false;
    }
    const TimeSpan remain = _expiredTime.Get() - now;
    const bool isInfinite = static_cast<int64_t>(remain.GetTotalDays()) >= kInfiniteDays;
    if (_timeAnchor) _timeAnchor->SetActive(!isInfinite);
    if (_infiniteAnchor) _infiniteAnchor->SetActive(isInfinite);
    if (!isInfinite && _remainTimeText) _remainTimeText->SetText(FormatRemainTime(remain));
    return true;
}

std::string FeverUIController::FormatRemainTime(TimeSpan remain) {
    const auto totalSeconds = static_cast<int64_t>(remain.GetTotalSeconds());
    const int64_t days = totalSeconds / 86400;
    const int64_t hours = totalSeconds / 3600 % 24;
    const int64_t minutes = totalSeconds / 60 % 60;
    const int64_t seconds = totalSeconds % 60;
    char text[48];
    if (days >= 1) std::snprintf(text, sizeof text, "%llddays", static_cast<long long>(days));
    else if (hours >= 1)
        std::snprintf(text, sizeof text, "%02lldh %02lldm", static_cast<long long>(hours),
                      static_cast<long long>(minutes));
    else
        std::snprintf(text, sizeof text, "%02lldm %02llds", static_cast<long long>(minutes),
                      static_cast<long long>(seconds));
    return text;
}

void FeverUIController::ExpireFeverTime() {
    StopSequence(_refreshHandle);
    HudListener::GetSharedInstance().SetOnOffFeverModeUI(false);
    FeverRule::EndFever(GameDataManager::GetSharedInstance()._playerStat);
}
