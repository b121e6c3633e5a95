#pragma once
// The in-play tutorials: the magic wand (when the energy gauge first fills), the free lottery
// draw (the first new game after the first-play tutorial) and the free boost (after the lottery
// tutorial, or a later new game until it is done). Each shows three texts in a speech bubble,
// the first two each ended by a Next button that pops in 0.5 s after its text, the third with the
// tutorial's single action button, which performs the feature once: the MagicStick mode on a full
// gauge, a lottery draw, or ten minutes of fever. The back key is swallowed while one is shown.
//
// Scene object (shown and hidden directly, without the panel clips): "Popup/SpeechBubbleImage"
// with "Image_Bubble" (an AnimationPlayer with "SpeechBubbleAnimation") and its "Text";
// "Popup/NextButton"; "Popup/TutorialMagicWandButton", "Popup/TutorialFreeGatchaButton",
// "Popup/TutorialFreeBoostButton"; the effects "Popup/EffectImage", "Popup/BoostEffectImage".
#include <array>

#include "engine/core/Component.h"
#include "engine/core/InstanceState.h"
#include "engine/core/SharedInstance.h"
#include "playscreen/PlayingTutorialType.h"

class AnimationPlayer;
class Button;
class GameObject;
class Text;

class PlayingTutorialUIController : public Component,
                                    public SharedInstance<PlayingTutorialUIController, SharedLifetime::Scene> {
    QUILLBY_COMPONENT(PlayingTutorialUIController)
public:
    static constexpr float kParkedY = -5000;
    static constexpr float kTextDelay = 0.5f;    // seconds from a text to its Next button
    static constexpr float kNextPopTime = 0.3f;  // seconds

    PlayingTutorialUIController() = default;
    PlayingTutorialUIController(const PlayingTutorialUIController&) = default;

    void Awake() override;
    void Start() override;  // hides the screen unless a tutorial was opened already
    void OnDestroy() override;

    void SetOnUI(PlayingTutorialType tutorialType);
    void CloseUI();
    bool IsOnUI() const;
    PlayingTutorialType GetPlayingTutorialType() const { return _playingTutorialType.Get(); }
    int GetTutorialPhase() const { return _tutorialPhase; }

    void OnNextButton();
    void OnMagicWandButton();
    void OnFreeGatchaButton();
    void OnFreeBoostButton();

private:
    Sequence TutorialSequence(PlayingTutorialType tutorialType);
    void ShowText(const char* textId);
    void PopNextButton();
    void BackButtonEvent();
    void PushBackButtonEvent();
    static void OfferSpecialGiftAgain();

    InstanceState<GameObject*> _speechBubbleObj;
    InstanceState<AnimationPlayer*> _speechBubbleAni;
    InstanceState<Text*> _speechText;
    InstanceState<Button*> _nextButton;
    InstanceState<Button*> _tutorialMagicWandButton;
    InstanceState<Button*> _tutorialFreeGatchaButton;
    InstanceState<Button*> _tutorialFreeBoostButton;
    InstanceState<int> _tutorialPhase{0};
    InstanceState<PlayingTutorialType> _playingTutorialType{PlayingTutorialType::MagicWandTutorial};
    InstanceState<GameObject*> _skillEffectObj;
    InstanceState<GameObject*> _boostEffectObj;
    InstanceState<bool> _isOpened{false};
    InstanceState<SequenceHandle> _sequenceHandle;
};
