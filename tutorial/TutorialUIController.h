#pragma once
// The first-play tutorial: a script of six moves on an empty board, with a speech bubble, swipe
// arrows and an animated hand; only the swipe the script expects moves the board, and a last
// lesson shows the Undo item on a tutorial undo button. It drives the board's operations itself
// (no scoring, energy, visitors or snapshots) and takes the touches through its own area. At the
// end the record's _isTutorialClear is set and the game goes on from the tutorial's board; a
// replay from the help pages puts back the board of the game in progress and reopens the help.
//
// Scene objects below the controller's object: "TouchArea" (PointerArea over the whole screen),
// "SpeechBubbleImage" with "Image_Bubble" (AnimationPlayer, its default clip "SpeechBubble_Pop")
// and "Image_Bubble/Text"; "TutorialObj" with "LeftArrow", "RightArrow" and "Hand" (an
// AnimationPlayer with "TutorialFingerAnimation0" to "TutorialFingerAnimation2");
// "TutorialUndoButton" (Button).
#include "engine/core/Component.h"
#include "engine/core/InstanceState.h"
#include "engine/core/SharedInstance.h"
#include "engine/util/Math.h"

class AnimationPlayer;
class Button;
class GameObject;
class PointerArea;
class TextLocalizationController;
enum class Direction : int32_t;

class TutorialUIController : public Component, public SharedInstance<TutorialUIController, SharedLifetime::Scene> {
    QUILLBY_COMPONENT(TutorialUIController)
public:
    static constexpr float kSwipeDistance = 50;  // screen pixels from the press
    static constexpr float kMoveSettleSeconds = 0.15f;
    static constexpr float kParkedY = -5000;
    static constexpr const char* kBubbleClip = "SpeechBubble_Pop";

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;  // the arrow keys, as swipes

    // Starts the tutorial: true for the first-play run, false for a replay from the help pages
    // (which emptied the board and saved first).
    void SetOnUI(bool isFirstTutorial);
    // Hides the screen, parks it out of view and removes its back-key handler.
    void CloseUI();
    // True while the tutorial's object is shown.
    bool GetIsActive() const;
    bool GetIsFirstTutorial() const { return _isFirstTutorial.Get(); }
    int GetInputPhase() const { return _inputPhase; }
    bool GetIsInputEnable() const { return _isInputEnable; }

    // The touch area's events, in screen pixels (origin bottom left, y up).
    void PointerDown(Vec2 point);
    void PointerUp(Vec2 point);
    void OnDrag(Vec2 point);
    void OnTutorialUndoButton();

    // The swipe the script accepts in a phase (None where a tap or nothing is expected).
    static Direction GetExpectedDirection(int phase);

private:
    Sequence TutorialSequence();
    Sequence MoveSequence(Direction dir, int phase);
    // The gesture moves the board when the phase expects it; false when it is ignored.
    bool AcceptGesture(Direction dir);
    // Plays the bubble's clip (unless isFirst) and shows the text of key.
    void SetSpeechText(const char* key, bool isAnimated = true);
    // Accepts input again, shows the hand and plays its clip.
    void ShowHand(const char* clip);
    void SetAllItemButtonsInteractable(bool isInteractable);
    void ShowGauge(float skillPoint);
    void Finish();
    void BackButtonEvent();
    void PushBackButtonEvent();

    InstanceState<GameObject*> _tutorialSpeechBubbleObj;
    InstanceState<AnimationPlayer*> _speechBubbleAni;
    InstanceState<TextLocalizationController*> _speechText;
    InstanceState<GameObject*> _tutorialObj;
    InstanceState<GameObject*> _leftArrow;
    InstanceState<GameObject*> _rightArrow;
    InstanceState<GameObject*> _hand;
    InstanceState<AnimationPlayer*> _handAni;
    InstanceState<Button*> _tutorialUndoButton;
    InstanceState<PointerArea*> _touchArea;
    InstanceState<Vec2> _startPos;
    InstanceState<Vec2> _oldPos;
    InstanceState<bool> _isInputEnable{true};
    InstanceState<bool> _isSwipeStart{false};
    InstanceState<int> _inputPhase{0};
    InstanceState<bool> _isFirstTutorial{false};
    InstanceState<bool> _isOpened{false};  // SetOnUI ran before the first frame
    InstanceState<SequenceHandle> _scriptHandle;
};
