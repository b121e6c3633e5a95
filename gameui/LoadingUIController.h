#pragma once
// The loading overlay shown while an ad or a server operation is pending: a veil with a two-frame
// spinner that switches frames every 0.1 s. The back key does nothing while it shows: its own
// handler stays on top of the stack, exactly once. It starts out of view by its layout (parked
// below its canvas) rather than hiding itself.
//
// Scene object: the spinner "Popup/LoadingImage" (SpriteChangeController with two sprites).
#include <cstdint>

#include "gameui/PanelController.h"

class SpriteChangeController;

class LoadingUIController : public PanelController {
    QUILLBY_COMPONENT(LoadingUIController)
public:
    static inline LoadingUIController* _sharedInstance = nullptr;
    static constexpr float kFrameTime = 0.1f;  // seconds per spinner frame

    LoadingUIController() = default;
    LoadingUIController(const LoadingUIController& o) = default;

    void Awake() override;
    void Start() override {}
    void OnDestroy() override;
    void Update() override;

    void SetOnUI();  // shows the overlay, its handler on top of the back-key stack once
    void CloseUI();  // closes it and removes the handler
    // Shows (true) or closes the scene's overlay; nothing when the scene has none.
    static void SetOnOff(bool isOn);
    int32_t GetIndex() const { return _index; }

private:
    void BackButtonEvent();

    InstanceState<SpriteChangeController*> _loadingImage;
    InstanceState<int32_t> _index;
    InstanceState<float> _aniTime;
};
