#pragma once
// The park around the board. For now it only answers the Santa visit, which it logs and counts;
// the scenery, the crossing and the gift come with the park rules.
#include "engine/core/Component.h"
#include "engine/core/InstanceState.h"

class BackgroundManager : public Component {
    QUILLBY_COMPONENT(BackgroundManager)
public:
    static inline BackgroundManager* _sharedInstance = nullptr;

    BackgroundManager() = default;

    void Awake() override;
    void OnDestroy() override;

    // Starts a Santa crossing.
    void PlaySantaAction();
    int GetSantaActionCount() const { return _santaActionCount; }

private:
    InstanceState<int> _santaActionCount;
};
