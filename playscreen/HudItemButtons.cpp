#include "playscreen/HudItemButtons.h"

#include <string>

#include "board/ItemAvailability.h"
#include "board/PlayBoardController.h"
#include "board/PlaySceneManager.h"
#include "board/SkillPointGauge.h"
#include "data/GameDataManager.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/util/Assert.h"
#include "engine/util/Easing.h"
#include "engine/util/Log.h"
#include "gameui/AndroidBackButtonManager.h"
#include "platform/PlatformServices.h"
#include "playscreen/HudHost.h"
#include "services/LocalizationManager.h"
#include "services/TesselAudioManager.h"

namespace {
constexpr const char* kInGameUIPath = "TabAnchor/InGameUIAnchor/";
constexpr const char* kSkillBackButtonEvent = "SkillButtonAndroidBackButtonEvent";
constexpr float kBarSlideSeconds = 0.5f;
// Tall iOS screens (width / height below this) rest the bottom bars higher.
constexpr float kTallScreenAspect = 0.47f;
constexpr float kTallScreenBottomY = 60;

PlayerStatistics& Record() { return GameDataManager::GetSharedInstance()._playerStat; }

// From start to end as t goes 0 to 1 along a named curve.
float Ease(const EaseFunction& curve, float start, float end, float t) { return start + (end - start) * curve(t); }
}  // namespace

void HudItemButtons::Bind(HudHost& hud) {
    _hud = &hud;
    GameObject* self = hud.GetHudComponent().GetGameObject();
    for (const ItemInfo& item : kItemInfoList) {
        const ItemType type = item._type;
        _itemButtonList.Get()[static_cast<size_t>(type)] =
            hud.BindButton(item._buttonPath, [this, type] { OnItemButton(type); });
    }
    const std::string inGame = kInGameUIPath;
    _skillInfoUI = self->RequireObject(inGame + "SkillInfoUIAnchor");
    _skillInfoGroup = self->RequireComponent<CanvasGroup>(inGame + "SkillInfoUIAnchor");
    _skillInfoText = self->RequireComponent<Text>(inGame + "SkillInfoUIAnchor/InfoUIAnchor/Text");
    _skillCancelButton = hud.BindButton(inGame + "SkillInfoUIAnchor/CancelButton", [this] { OnSkillCancelButton(); });
    if (Text* cancelLabel = self->RequireComponent<Text>(inGame + "SkillInfoUIAnchor/CancelButton/Text"))
        LocalizationManager::GetSharedInstance().SetLabelLocalization("Button_Cancel", cancelLabel);
    _topUIAnchor = self->RequireObject(inGame + "TopUI");
    _bottomUIAnchor = self->RequireObject(inGame + "BottomUI");
    _bottomTabButtonAnchor = self->RequireObject("BottmTapMenu_UI");

    const Vec2 screen = Engine::GetSharedInstance().GetScreenSize();
    if (PlatformServices::GetDeviceInfo().GetPlatform() == PlatformKind::IOS && screen.y > 0 &&
        screen.x / screen.y < kTallScreenAspect) {
        _bottomUI_normal_posY = kTallScreenBottomY;
        _bottomTabUI_normal_posY = kTallScreenBottomY;
    }
    SetBarY(_bottomUIAnchor, _bottomUI_normal_posY);
    SetBarY(_bottomTabButtonAnchor, _bottomTabUI_normal_posY);
}

void HudItemButtons::Stop() { _skillStateTween->Kill(); }

bool HudItemButtons::CheckItemAvailable(ItemType itemType) const {
    // Without a board no ride stands and no snapshot is kept.
    std::vector<int32_t>& tierList = _standingTierList.Get();
    tierList.clear();
    const PlayBoardController* board = PlayBoardController::_sharedInstance;
    if (board) board->GetStandingTiers(tierList);
    const ItemAvailability::Board state{tierList, board ? board->GetPrevStateCount() : 0, Record()._skillPoint};
    return ItemAvailability::CheckItemAvailable(itemType, state);
}

Button* HudItemButtons::GetItemButton(ItemType itemType) const {
    const auto index = static_cast<size_t>(itemType);
    QUILLBY_ASSERT(index < _itemButtonList->size(), "item type " + std::to_string(index) + " has no button");
    return index < _itemButtonList->size() ? _itemButtonList.Get()[index] : nullptr;
}

void HudItemButtons::SetOnOffItemButtonInteractable(ItemType itemType, bool interactable) {
    if (Button* button = GetItemButton(itemType)) button->SetInteractable(interactable);
}

void HudItemButtons::RefreshItemButtons() {
    for (const ItemInfo& item : kItemInfoList)
        SetOnOffItemButtonInteractable(item._type, CheckItemAvailable(item._type));
}

void HudItemButtons::OnItemButton(ItemType itemType) {
    TesselAudioManager::Cue(SfxType::Button);
    PlayBoardController* board = PlayBoardController::_sharedInstance;
    PlaySceneManager* manager = PlaySceneManager::_sharedInstance;
    if (!board || !manager) return;
    if (!SkillPointGauge::CanPay(Record()._skillPoint, itemType)) {
        Log::Error("PLAYSCREEN: not enough energy for item " + std::to_string(static_cast<int>(itemType)) +
                   "; not used");
        return;
    }
    HudHost& hud = *_hud.Get();
    const auto price = static_cast<float>(SkillPointGauge::GetPrice(itemType));
    switch (itemType) {
        case ItemType::Undo:
            board->UndoPlayBoard();
            hud.AddSkillPoint(-price);
            break;
        case ItemType::Cleaner:
            board->ClearTier1_Tier2();
            hud.AddSkillPoint(-price);
            // The clearing is still under way, so the board would still offer it.
            SetOnOffItemButtonInteractable(ItemType::Cleaner, false);
            break;
        case ItemType::MagicStick:
            board->SetOnPlusItemBoard();
            manager->SetOnOffEvolveMode(true);
            SetOnSkillInfoUI(itemType);
            PushSkillBackButtonEvent();
            break;
        case ItemType::Hammer:
            manager->SetOnOffDestroyMode(true);
            board->SetOnHammerItemBoard();
            SetOnSkillInfoUI(itemType);
            PushSkillBackButtonEvent();
            break;
    }
    Record()._isSkillTutorial = true;
    if (hud.IsSortUIOn()) hud.SetOnOffAdSortUI(false);
    // The targeted items report their use when a ride is tapped.
    if (itemType == ItemType::Undo || itemType == ItemType::Cleaner) PlaySceneManager::ReportItemUse(itemType);
}

void HudItemButtons::PushSkillBackButtonEvent() {
    AndroidBackButtonManager& backButton = AndroidBackButtonManager::GetSharedInstance();
    const AndroidBackButtonManager::VoidCallback handler{_hud.Get(), kSkillBackButtonEvent,
                                                         [this] { SkillButtonAndroidBackButtonEvent(); }};
    backButton.RemoveBackButtonEvent(handler);
    backButton.SetBackButtonEvent(handler);
}

void HudItemButtons::SkillButtonAndroidBackButtonEvent() {
    if (PlaySceneManager* manager = PlaySceneManager::_sharedInstance) {
        manager->SetOnOffEvolveMode(false);
        manager->SetOnOffDestroyMode(false);
    }
    if (PlayBoardController* board = PlayBoardController::_sharedInstance) board->SetOffMode();
    SetOffSkillInfoUI();
}

void HudItemButtons::OnSkillCancelButton() {
    TesselAudioManager::Cue(SfxType::UI_Button);
    SkillButtonAndroidBackButtonEvent();
}

void HudItemButtons::SetOnSkillInfoUI(ItemType itemType) {
    const char* textId = itemType == ItemType::MagicStick ? "Skill_Magic"
                         : itemType == ItemType::Hammer   ? "Skill_Hammer"
                                                          : nullptr;
    if (!textId) return;
    if (_skillInfoUI) _skillInfoUI->SetActive(true);
    // The bar and its Cancel button lie where the item buttons rest: they show once the slide
    // has taken the bottom bar out from under them.
    SetSkillInfoShown(false);
    if (_skillInfoText) LocalizationManager::GetSharedInstance().SetLabelLocalization(textId, _skillInfoText);
    StartSkillStateUI(true);
}

void HudItemButtons::SetOffSkillInfoUI() {
    if (AndroidBackButtonManager::_sharedInstance)
        AndroidBackButtonManager::_sharedInstance->RemoveBackButtonEvent({_hud.Get(), kSkillBackButtonEvent, {}});
    if (_skillInfoUI) _skillInfoUI->SetActive(false);
    StartSkillStateUI(false);
}

bool HudItemButtons::IsSkillInfoUIOn() const { return _skillInfoUI && _skillInfoUI->IsActiveSelf(); }

void HudItemButtons::StartSkillStateUI(bool isOn) {
    // One slide moves the bars at a time: a mode left and entered again quickly starts over.
    _skillStateTween->Kill();
    static const EaseFunction outBack = Easing::Get("easeOutBack");
    static const EaseFunction outQuad = Easing::Get("easeOutQuad");
    GameObject* top = _topUIAnchor;
    GameObject* bottom = _bottomUIAnchor;
    GameObject* tab = _bottomTabButtonAnchor;
    const float bottomY = _bottomUI_normal_posY, tabY = _bottomTabUI_normal_posY;
    constexpr float kTopOut = kTopUIOutY, kBottomOut = kBottomUIOutY, kTabOut = kBottomTabUIOutY;
    std::function<void(float)> slide;
    std::function<void()> finish;
    if (isOn) {
        slide = [this, top, bottom, tab](float t) {
            SetBarY(top, Ease(outBack, 0, kTopOut, t));
            SetBarY(bottom, Ease(outBack, 0, kBottomOut, t));
            SetBarY(tab, Ease(outBack, 0, kTabOut, t));
            if (AreItemButtonsBelowSkillInfo()) SetSkillInfoShown(true);
        };
        finish = [this, top, bottom, tab] {
            SetBarY(top, kTopOut);
            SetBarY(bottom, kBottomOut);
            SetBarY(tab, kTabOut);
            SetSkillInfoShown(true);
        };
    } else {
        slide = [top, bottom, tab, bottomY, tabY](float t) {
            SetBarY(top, Ease(outBack, kTopOut, 0, t));
            SetBarY(bottom, Ease(outBack, kBottomOut, bottomY, t));
            SetBarY(tab, Ease(outQuad, kTabOut, tabY, t));
        };
        finish = [top, bottom, tab, bottomY, tabY] {
            SetBarY(top, 0);
            SetBarY(bottom, bottomY);
            SetBarY(tab, tabY);
        };
    }
    // The curves are applied here, one to each bar, over a linear progress.
    _skillStateTween = Tween::Value(_hud->GetHudComponent().GetGameObject(), 0, 1, kBarSlideSeconds, std::move(slide))
                           .OnComplete(std::move(finish));
}

void HudItemButtons::SetSkillInfoShown(bool isShown) {
    if (!_skillInfoGroup) return;
    _skillInfoGroup->SetAlpha(isShown ? 1.0f : 0.0f);
    _skillInfoGroup->SetBlocksRaycasts(isShown);
}

bool HudItemButtons::AreItemButtonsBelowSkillInfo() const {
    // Measured, not a share of the slide: a bottom inset rests the buttons higher.
    const RectTransform* cancel =
        _skillCancelButton ? _skillCancelButton->GetGameObject()->GetComponent<RectTransform>() : nullptr;
    if (!cancel) return true;
    const float cancelBottom = cancel->GetCanvasRect().y;
    for (const Button* button : _itemButtonList.Get()) {
        const RectTransform* rect = button ? button->GetGameObject()->GetComponent<RectTransform>() : nullptr;
        if (!rect) continue;
        const Rect r = rect->GetCanvasRect();
        if (r.y + r.h > cancelBottom) return false;
    }
    return true;
}

void HudItemButtons::SetBarY(GameObject* bar, float y) {
    if (!bar) return;
    Vec3 position = bar->GetLocalPosition();
    bar->SetLocalPosition({0, y, position.z});
}
