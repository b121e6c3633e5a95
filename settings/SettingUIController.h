#pragma once
// The settings panel, the content of the play screen's settings tab ("SettingTab"): the music and
// sound switches, the language choice, a later sign-in with the platform game services for
// guests, the support mail link, the version line and, in developer mode only, the unlock button.
//
// Scene object (all required): "BGM_Button" and "SFX_Button" (Button) with their labels "Text"
// (Text) and the slash "Icon/Off" shown over the icon while muted, "LANGUAGE_Button", "Login_Button", "EMAIL_Button",
// "AllUnlockButton" (Button) and the version label "Ver" (Text).
//
// A later sign-in that succeeds fetches the player's server copy. A copy with at least the
// progress of the local record is offered as a replacement ("Pop_Data_Warring": OK
// loads it and reloads the game scene, Cancel keeps the local park). A copy with less progress
// (RecordProgress) asks which park to keep ("Pop_Data_Less"): OK takes the server's, Cancel and
// the back key keep this device's park and store it on the server, so the smaller copy is never
// restored later.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/InstanceState.h"
#include "engine/core/SharedInstance.h"
#include "engine/util/Math.h"

class Button;
class GameObject;
class Text;

class SettingUIController : public Component, public SharedInstance<SettingUIController, SharedLifetime::Scene> {
    QUILLBY_COMPONENT(SettingUIController)
public:
    // Anchored positions of the support button without and with the sign-in button above it.
    static constexpr Vec2 kSupportButtonSignedInPosition{0, -50};
    static constexpr Vec2 kSupportButtonGuestPosition{0, -300};
    static constexpr int32_t kUnlockCoin = 1000000;
    static constexpr const char* kSupportMailSetting = "SupportMail";
    static constexpr const char* kSupportMailSubjectSetting = "SupportMailSubject";

    SettingUIController() = default;
    SettingUIController(const SettingUIController& o) = default;

    void Awake() override;  // binds the objects, sets the switch labels
    void Start() override;  // the version line
    void OnDestroy() override;

    // Lays the panel out for the sign-in state: with a signed-in platform user the sign-in button
    // hides and the support button moves up. The play screen calls it whenever the tab opens.
    void SetOnSettingUI();
    void CloseUI() {}

    // The buttons, as the player presses them.
    void OnBgmButton();        // UI_Button, then the music switch flips
    void OnSfxButton();        // the sound switch flips, then UI_Button (heard only when turned on)
    void OnLanguageButton();   // UI_Button, the language list opens
    void OnSupportButton();    // UI_Button, the support mail link opens
    void OnLogInButton();      // UI_Button, the loading overlay, the platform sign-in
    void OnAllUnlockButton();  // +1000000 coins in the record (saved with the next save)

    // "Setting_Music_On" while muted, else "Setting_Music_Off" (the label names what a tap does).
    static const char* GetBgmLabelId(bool isMute) { return isMute ? "Setting_Music_On" : "Setting_Music_Off"; }
    static const char* GetSfxLabelId(bool isMute) { return isMute ? "Setting_Sfx_On" : "Setting_Sfx_Off"; }
    // "mailto:" + address + "?subject=" + the subject percent-encoded (spaces "%20") + "&body=".
    static std::string BuildSupportMailUrl(const std::string& address, const std::string& subject);
    // GameText's version prefix directly followed by the version.
    static std::string BuildVersionText(const std::string& version);
    // True while a sign-in started here waits for the platform or the server.
    bool IsLogInPending() const;

private:
    // Sign-in, fetch and the choice of park; ends with the scene if it goes.
    Sequence LogInSequence();
    Sequence DelayLoadGameScene();
    void SetBgmLabel(bool isMute);
    void SetSfxLabel(bool isMute);
    // The overlay closes; the play screen shows its platform-services buttons; the panel lays
    // itself out for the signed-in player.
    void FinishSignedIn();
    void AskWhichPark(const std::string& serverBytes, bool isServerBehind);
    static void SetOnOffLoading(bool isOn);

    InstanceState<Button*> _bgmButton;
    InstanceState<Text*> _bgmButtonText;
    InstanceState<Button*> _sfxButton;
    InstanceState<Text*> _sfxButtonText;
    InstanceState<GameObject*> _bgmOffMark;  // the slash over the icon while muted
    InstanceState<GameObject*> _sfxOffMark;
    InstanceState<Button*> _languageButton;
    InstanceState<Button*> _logInButton;
    InstanceState<Button*> _supportButton;
    InstanceState<Text*> _versionText;
    InstanceState<Button*> _allUnlockButton;
    InstanceState<SequenceHandle> _logInHandle;
};
