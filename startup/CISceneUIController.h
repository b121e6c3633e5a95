#pragma once
// The start-up scene's controller: the partner and publisher logos, the copyright line by
// platform, the sign-in choice of a first-time player (platform game services or guest, the
// Korean terms popup first where due), the silent sign-in of a returning signed-in player, and
// the load of the player record and of "GameScene".
//
// Scene objects below the controller's object: "Button_AppleGameCenter" (Button with a
// SpriteChangeController, label "Text"), "Button_GuestLogin", "VELTO_CI", "BRINDLE_CI",
// "Text_Copyright", "Text_Copyright_with_Brindle", the Korean popup "Terms_KOREAN" (an
// AnimationPlayer with "Popup_Appear"; "Popup/PrivacyPolicy/…" and "Popup/Terms of Service/…"
// each with "Button_Agree" over "Button_Agree/Image_Check" and the link "Text_Terms") and the
// English popup "Terms_ENGLISH" ("Popup/Button_Agree", "Popup/PrivacyPolicy/Text_Terms").
// The loading overlay and the popup are the scene's LoadingUIController and PopupUIController.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/InstanceState.h"
#include "engine/core/SharedInstance.h"

class AnimationPlayer;
class Button;
class GameObject;
class SpriteChangeController;
class Text;

class CISceneUIController : public Component, public SharedInstance<CISceneUIController, SharedLifetime::Scene> {
    QUILLBY_COMPONENT(CISceneUIController)
public:
    static constexpr const char* kGameSceneName = "GameScene";
    static constexpr float kAndroidLogoSeconds = 1.5f;  // the publisher logo and the start delay
    static constexpr float kButtonDelaySeconds = 1;
    static constexpr float kLoadDelaySeconds = 1;
    // Settings with the documents' web addresses.
    static constexpr const char* kKorPrivacyUrlSetting = "KorPrivacyPolicyUrl";
    static constexpr const char* kKorTermsUrlSetting = "KorTermsUrl";
    static constexpr const char* kGlobalPolicyUrlSetting = "PolicyUrl";

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The work every start needs before a game scene: the ride catalogue (false with its reason
    // logged when it cannot be read) and the language (stored, else the device's).
    static bool PrepareGame();

    void OnSocialLogInButton();
    void OnGuestLogInButton();
    void OnKorTermOkButton(int index);  // 0 privacy policy, 1 terms of service
    void OnGlobalTermOkButton();

    bool IsKorTermShown() const;
    bool IsLoading() const { return _isLoading; }

private:
    Sequence SceneStartSequence(float delay);
    Sequence ButtonSequence();
    Sequence LoadSequence();
    Sequence RemoveLogoSequence();
    // Also the back key's root handler while the choice shows: it asks whether to quit.
    void SetOnOffLogInButtons(bool isOn);
    void QuitBackButtonEvent();
    void OpenUrlSetting(const char* setting);
    void ShowError();
    void StartLoad();
    static void ReportAuthenticate(const char* loginType);

    InstanceState<Button*> _socialLogInButton;
    InstanceState<Button*> _guestLogInButton;
    InstanceState<GameObject*> _veltoLogoObj;
    InstanceState<GameObject*> _brindleLogo;
    InstanceState<GameObject*> _korTermObj;
    InstanceState<GameObject*> _globalTermObj;
    InstanceState<GameObject*> _korTermCheckImage0;
    InstanceState<GameObject*> _korTermCheckImage1;
    InstanceState<Button*> _korTermOkButton0;
    InstanceState<Button*> _korTermOkButton1;
    InstanceState<Button*> _korTermLinkButton0;
    InstanceState<Button*> _korTermLinkButton1;
    InstanceState<Button*> _globalTermOkButton;
    InstanceState<Button*> _globalTermLinkButton;
    InstanceState<GameObject*> _copyrightText;
    InstanceState<GameObject*> _brindleCopyrightText;
    InstanceState<bool> _isLoading{false};
};
