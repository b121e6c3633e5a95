#pragma once
// Draws what the desktop services show on their own: the house video with its countdown and
// close button, the house interstitial, and the local achievements and leaderboard screens.
// Lives on the overlay prefab "Prefabs/DesktopServiceOverlay", kept across scene loads, above
// every game canvas so it blocks the game while it shows.
#include <string>

#include "engine/core/Component.h"

class DesktopAdService;
class DesktopGameServices;
class GameObject;
class Text;

class DesktopServiceOverlay : public Component {
    QUILLBY_COMPONENT(DesktopServiceOverlay)
public:
    static constexpr const char* kPrefabPath = "Prefabs/DesktopServiceOverlay";
    // Creates the overlay once (kept across loads); harmless to call again.
    static void Install();

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    static DesktopServiceOverlay* _sharedInstance;

private:
    void UpdateAd(DesktopAdService& ads);
    void UpdateBoard(DesktopGameServices& services);
    static std::string CountdownText(float seconds);

    GameObject* _video = nullptr;
    Text* _videoTitle = nullptr;
    Text* _videoCountdown = nullptr;
    GameObject* _videoClose = nullptr;
    GameObject* _board = nullptr;
    Text* _boardTitle = nullptr;
    Text* _boardList = nullptr;
    int _shownScreen = 0;
};
