#pragma once
// Draws what the desktop services show on their own: the house video with its countdown and
// close button, the house interstitial, and the local achievements and leaderboard screens.
// Lives on the overlay prefab "Prefabs/DesktopServiceOverlay", kept across scene loads, above
// every game canvas so it blocks the game while it shows.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/InstanceState.h"
#include "engine/core/SharedInstance.h"

class DesktopAdService;
class DesktopGameServices;
class GameObject;
class Text;

class DesktopServiceOverlay : public Component, public SharedInstance<DesktopServiceOverlay> {
    QUILLBY_COMPONENT(DesktopServiceOverlay)
public:
    static constexpr const char* kPrefabPath = "Prefabs/DesktopServiceOverlay";
    // Creates the overlay once from its prefab (kept across loads); harmless to call again.
    static void Install();

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    void UpdateAd(DesktopAdService& ads);
    void UpdateBoard(DesktopGameServices& services);
    static std::string CountdownText(float seconds);

    InstanceState<GameObject*> _video;
    InstanceState<Text*> _videoTitle;
    InstanceState<Text*> _videoCountdown;
    InstanceState<GameObject*> _videoClose;
    InstanceState<GameObject*> _board;
    InstanceState<Text*> _boardTitle;
    InstanceState<Text*> _boardList;
    InstanceState<int> _shownScreen{0};
};
