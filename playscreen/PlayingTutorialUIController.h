#pragma once
// The in-play tutorials (magic wand, free lottery draw, free boost). For now opening one only
// shows the screen object and remembers which tutorial it is; the speech bubble, its texts and
// the action buttons come with the in-play tutorial rules.
#include "engine/core/Component.h"
#include "engine/core/SharedInstance.h"
#include "engine/core/InstanceState.h"
#include "playscreen/PlayingTutorialType.h"

class PlayingTutorialUIController : public Component, public SharedInstance<PlayingTutorialUIController, SharedLifetime::Scene> {
    QUILLBY_COMPONENT(PlayingTutorialUIController)
public:
    void Awake() override;
    void OnDestroy() override;

    void SetOnUI(PlayingTutorialType tutorialType);  // activates the screen
    void CloseUI();                                  // deactivates it
    bool IsOnUI() const;
    PlayingTutorialType GetPlayingTutorialType() const { return _playingTutorialType.Get(); }

private:
    InstanceState<PlayingTutorialType> _playingTutorialType{PlayingTutorialType::MagicWandTutorial};
};
