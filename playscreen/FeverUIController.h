#pragma once
// The fever countdown on the play screen: the time left until the fever's expiry, refreshed once a
// second while shown; an expiry 3651 days or more away shows the endless mark instead. When the
// expiry is reached the fever ends (the record's flag off, the offer shown again).
//
// Scene object: "TimeAnchor" with "TimeAnchor/Text_Time" (Text) and "Fever_Infinite".
#include <string>

#include "engine/core/Component.h"
#include "engine/core/InstanceState.h"
#include "engine/util/DateTime.h"

class GameObject;
class Text;

class FeverUIController : public Component {
    QUILLBY_COMPONENT(FeverUIController)
public:
    static constexpr float kRefreshSeconds = 1.0f;
    static constexpr int kInfiniteDays = 3651;

    void Awake() override;

    // Keeps the expiry and starts the refresh: the first step runs at once, so an expiry already
    // passed ends the fever before anything else happens.
    void SetRemainTime(const DateTime& dateTime);
    // Fever off: the offer back on the play screen and the record's flag cleared.
    void ExpireFeverTime();
    const DateTime& GetExpiredTime() const { return _expiredTime; }

    // The text of a time left: "3days", "02h 05m", "09m 59s".
    static std::string FormatRemainTime(TimeSpan remain);

private:
    Sequence RefreshRemainTime();
    bool RefreshStep();  // false once the fever has ended

    InstanceState<Text*> _remainTimeText;
    InstanceState<DateTime> _expiredTime;
    InstanceState<GameObject*> _timeAnchor;
    InstanceState<GameObject*> _infiniteAnchor;
    InstanceState<SequenceHandle> _refreshHandle;
};
