#pragma once
// The start ad offer: a video for a strong ride at the start of a new game. For now opening it
// only shows the screen object; its texts, picture and buttons come with the start item rules.
#include "engine/core/Component.h"

class StartAdItemUIController : public Component {
    QUILLBY_COMPONENT(StartAdItemUIController)
public:
    static inline StartAdItemUIController* _sharedInstance = nullptr;

    void Awake() override;
    void OnDestroy() override;

    void SetOnUI();   // activates the screen
    void CloseUI();   // deactivates it
    bool IsOnUI() const;
};
