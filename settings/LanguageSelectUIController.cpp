#include "settings/LanguageSelectUIController.h"

#include <algorithm>

#include <string>

#include "board/PlayBoardController.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "gameui/AndroidBackButtonManager.h"
#include "platform/LanguageTable.h"
#include "services/LocalizationManager.h"
#include "services/TesselAudioManager.h"

QUILLBY_REGISTER_COMPONENT(LanguageSelectUIController)

namespace {
constexpr const char* kGameScene = "GameScene";
constexpr std::string_view kBackButtonEvent = "LanguageSelectUIController::BackButtonEvent";

// The text id of each button's language, in button order.
constexpr std::array<const char*, LanguageSelectUIController::kButtonCount> kButtonTextIdList = {
    "Language_English",
    "Language_Korean",
    "Language_Japanese",
    "Language_ChineseSimplified",
    "Language_ChineseTraditional",
    "Language_Russian",
    "Language_German",
    "Language_Spanish",
    "Language_French",
    "Language_Italian",
    "Language_Portuguese",
    "Language_Thai",
    "Language_Vietnamese",
    "Language_Indonesian",
    "Language_Swedish",
    "Language_Danish",
    "Language_Norwegian"};

float AnchoredY(const GameObject* object) {
    const RectTransform* rect = object ? object->GetComponent<RectTransform>() : nullptr;
    return rect ? rect->GetAnchoredPosition().y : object ? object->GetLocalPosition().y : 0;
}
}  // namespace

void LanguageSelectUIController::Awake() {
    ClaimSharedInstance();
    GameObject* self = GetGameObject();
    std::array<Button*, kButtonCount>& buttons = _languageButton;
    for (int i = 0; i < kButtonCount; ++i) {
        const std::string path = kButtonPath + std::to_string(i);
        buttons[static_cast<size_t>(i)] = self->RequireComponent<Button>(path);
        Button::Bind(buttons[static_cast<size_t>(i)], path, [this, i] { OnLanguageButton(i); });
    }
    _selectedImage = self->RequireObject("Popup/Scroll View/Viewport/Content/SelectedImage");
    _scrollView = self->RequireComponent<ScrollView>("Popup/Scroll View");
    _content = self->RequireObject("Popup/Scroll View/Viewport/Content");
}

void LanguageSelectUIController::Start() {
    // Each language in its own words and font, whatever the current language.
    const LocalizationManager& texts = LocalizationManager::GetSharedInstance();
    for (int i = 0; i < kButtonCount; ++i) {
        Button* button = _languageButton.Get()[static_cast<size_t>(i)];
        Text* label = button ? button->GetGameObject()->RequireComponent<Text>("Text") : nullptr;
        if (!label) continue;
        if (const std::string* name = texts.GetLocalizedString(kButtonTextIdList[static_cast<size_t>(i)]))
            label->SetText(*name);
        const int language = GetButtonLanguage(i);
        label->SetFont(LanguageTable::GetLabelFont(language));
        label->SetLanguage(LanguageTable::GetTextLanguage(language));
    }
    CloseUI();
}

void LanguageSelectUIController::OnDestroy() { ReleaseSharedInstance(); }

int LanguageSelectUIController::GetButtonLanguage(int index) {
    if (index < 0 || index >= kButtonCount) return -1;
    return static_cast<int>(LanguageTable::FindByButton(index));
}

const char* LanguageSelectUIController::GetButtonTextId(int index) {
    if (index < 0 || index >= kButtonCount) return "";
    return kButtonTextIdList[static_cast<size_t>(index)];
}

bool LanguageSelectUIController::IsOnUI() const {
    const GameObject* self = GetGameObject();
    return self->IsActiveSelf() && self->GetLocalPosition().y != kParkedY;
}

void LanguageSelectUIController::SetOnUI() {
    GameObject* self = GetGameObject();
    self->SetActive(true);
    self->SetLocalPosition({0, 0, 0});

    const int current = LocalizationManager::GetSharedInstance().GetCurrentSystemLanguage();
    const int button = LanguageTable::Find(current)._button;
    float y = 0;
    if (button >= 0 && button < kButtonCount)
        if (const Button* selected = _languageButton.Get()[static_cast<size_t>(button)])
            y = AnchoredY(selected->GetGameObject());
    // The content scrolls over kScrollRange units: this offset is the normalized position
    // (kScrollOffset - y) / kScrollRange of the list, kept within the list (the first and the
    // last languages sit at its ends, not in the middle of an empty view).
    const float offset = std::clamp(kScrollOffset - y, 0.0f, kScrollRange);
    if (ScrollView* scroll = _scrollView) {
        scroll->StopMovement();
        scroll->SetContentPosition({0, offset});
    } else if (GameObject* content = _content) {
        content->SetLocalPosition({0, offset, content->GetLocalPosition().z});
    }
    if (GameObject* marker = _selectedImage) {
        // A language without a button of its own has no entry to mark.
        marker->SetActive(button >= 0 && button < kButtonCount);
        if (auto* rect = marker->GetComponent<RectTransform>())
            rect->SetAnchoredPosition({rect->GetAnchoredPosition().x, y});
        else marker->SetLocalPosition({marker->GetLocalPosition().x, y, marker->GetLocalPosition().z});
    }

    AndroidBackButtonManager& backButton = AndroidBackButtonManager::GetSharedInstance();
    backButton.RemoveBackButtonEvent({this, kBackButtonEvent, {}});
    backButton.SetBackButtonEvent({this, kBackButtonEvent, [this] { BackButtonEvent(); }});
}

void LanguageSelectUIController::CloseUI() {
    GameObject* self = GetGameObject();
    self->SetActive(false);
    self->SetLocalPosition({0, kParkedY, 0});
    if (AndroidBackButtonManager* backButton = AndroidBackButtonManager::_sharedInstance)
        backButton->RemoveBackButtonEvent({this, kBackButtonEvent, {}});
}

void LanguageSelectUIController::BackButtonEvent() { CloseUI(); }

void LanguageSelectUIController::OnLanguageButton(int index) {
    const int language = GetButtonLanguage(index);
    if (language < 0) return;
    TesselAudioManager::Cue(SfxType::UI_Button);
    LocalizationManager& texts = LocalizationManager::GetSharedInstance();
    if (language == texts.GetCurrentSystemLanguage()) {
        CloseUI();
        return;
    }
    Log::Info("LANGUAGE: " + std::to_string(texts.GetCurrentSystemLanguage()) + " -> " + std::to_string(language));
    // The game in progress is written first: the reloaded scene resumes it from the history.
    if (PlayBoardController* board = PlayBoardController::_sharedInstance) board->SavePrevTileData();
    else Log::Error("LANGUAGE: no board in the scene; nothing saved before the reload");
    texts.LoadScript(language);
    // A frame later, so the button press ends in the scene it started in.
    StartSequence(DelayLoadGameScene());
}

Sequence LanguageSelectUIController::DelayLoadGameScene() {
    co_await NextFrame();
    SceneManager::LoadScene(kGameScene);
}
