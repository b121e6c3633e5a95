#include "collection/RideItemUIController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "catalogue/RideManager.h"
#include "data/GameDataManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/LocalizationManager.h"

QUILLBY_REGISTER_COMPONENT(RideItemUIController)

namespace {
constexpr Color kWhite{1, 1, 1, 1};
// Grid cards are drawn at 0.62 of their size: 50 units read as 10.3 pt.
constexpr int kCompactRarityFontSize = 50;
constexpr Vec2 kCompactRaritySize{290, 100};
constexpr Vec2 kCompactRarityPosition{0, -140};  // the middle of the bottom cover
constexpr Vec2 kCompactLockPosition{0, 40};      // over the ride's silhouette
// Not owned: the ride reads as a dark silhouette.
constexpr Color kSilhouette{0.27058825f, 0.27058825f, 0.27058825f, 1};

void SetOnOff(GameObject* object, bool isOn) {
    if (object) object->SetActive(isOn);
}

Sprite* RaritySprite(const char* prefix, int rarity) {
    return Sprite::Get(std::string("Sprites/UI/") + prefix + std::to_string(rarity));
}
}  // namespace

void RideItemUIController::Awake() {
    GameObject* self = GetGameObject();
    _button = self->RequireComponent<Button>();
    _opened = self->RequireObject("Opened");
    _closed = self->RequireObject("Closed");
    _rideBackground = self->RequireComponent<Image>("Opened/Ride_Background");
    _bottomCover = self->RequireComponent<Image>("Opened/Bottom_Cover");
    _rideImage = self->RequireComponent<Image>("Opened/Ride");
    for (int k = 0; k < kRarityCount; ++k)
        _rarityTextList.Get()[static_cast<size_t>(k)] = self->RequireObject("Opened/RarityText" + std::to_string(k));
    _unlockedAnchor = self->RequireObject("Opened/UnlockedAnchor");
    _lockedAnchor = self->RequireObject("Opened/LockedAnchor");
    _newSkinBadge = self->RequireObject("Opened/Badege_New");
    _newRideBadge = self->RequireObject("Opened/Badge_New_Noti");
    _selectedImage = self->RequireObject("Opened/SelectedImage");
    _coinText = self->RequireComponent<Text>("Opened/UnlockedAnchor/CoinText");
    _skillText = self->RequireComponent<Text>("Opened/UnlockedAnchor/SkillText");
    _levelText = self->RequireComponent<Text>("Opened/UnlockedAnchor/Text_Level");
    _starObj = self->RequireObject("Opened/UnlockedAnchor/Star");
    for (int k = 0; k < kStarCount; ++k)
        _starList.Get()[static_cast<size_t>(k)] =
            self->RequireComponent<Image>("Opened/UnlockedAnchor/Star/Star" + std::to_string(k));
    _gaugeMax = self->RequireObject("Opened/UnlockedAnchor/Gauge/Max");
    _gaugeBar = self->RequireComponent<RectTransform>("Opened/UnlockedAnchor/Gauge/Image_Bar");
    _gaugeText = self->RequireComponent<Text>("Opened/UnlockedAnchor/Gauge/Text");
}

std::string RideItemUIController::FormatFee(float fee) {
    // Hundredths of a percent, rounded half to even (the default rounding mode).
    const auto hundredths = static_cast<long long>(std::nearbyint(static_cast<double>(fee) * 10000.0));
    return FormatNumber(static_cast<float>(static_cast<double>(hundredths) / 100.0)) + "%";
}

std::string RideItemUIController::FormatNumber(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(value));
    std::string text = buffer;
    // Trailing zeros and a bare point go: 2.50 -> 2.5, 5.00 -> 5.
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    if (text == "-0") text = "0";
    return text;
}

void RideItemUIController::SetSelectedImageAlpha(float alpha) {
    if (!_selectedImage) return;
    if (auto* image = _selectedImage->GetComponent<Image>()) image->SetColor({1, 1, 1, alpha});
}

void RideItemUIController::SetItemUI(int tier, int skinIndex, bool isNewRide, bool isNewSkin) {
    const RideManager& catalogue = RideManager::GetSharedInstance();
    const GameDataManager& data = GameDataManager::GetSharedInstance();
    const int level = data.GetSkinLevelIndex(tier, skinIndex);
    const int rarity = static_cast<int>(catalogue.GetRideSkinRarity(tier, skinIndex));
    const int copies = data.GetCurrentSkinCount(tier, skinIndex);
    const int maxLevel = catalogue.GetSkinMaxLevel();
    const int required =
        level >= maxLevel ? kMaxLevelRequiredCount : catalogue.GetRequiredSkinCount(tier, skinIndex, level);

    SetOnOff(_opened, true);
    SetOnOff(_closed, false);
    if (_button) _button->SetInteractable(true);

    if (_rideBackground) _rideBackground->SetSprite(RaritySprite("Card_Background_", rarity));
    if (_bottomCover) _bottomCover->SetSprite(RaritySprite("Card_BottomCover_", rarity));
    for (int k = 0; k < kRarityCount; ++k) SetOnOff(_rarityTextList.Get()[static_cast<size_t>(k)], k == rarity);

    const bool isOwned = level > 0;
    if (_coinText) _coinText->SetText(FormatFee(isOwned ? catalogue.GetRideFeePercentage(tier, skinIndex, level) : 0));
    if (_skillText)
        _skillText->SetText(FormatNumber(isOwned ? catalogue.GetRideSkillPoint(tier, skinIndex, level) : 0));

    SetOnOff(_unlockedAnchor, isOwned);
    SetOnOff(_lockedAnchor, !isOwned);
    if (isOwned) {
        // The level label (pivot at its right edge) and the star row after it, centred together.
        if (_levelText) {
            // Written before it is measured (a label localized later would measure empty).
            LocalizationManager::GetSharedInstance().SetLabelLocalization("Ride_Level", _levelText);
            const float x = _levelText->GetPreferredWidth() / 2 - kStarRowHalfWidth;
            if (auto* rect = _levelText->GetGameObject()->GetComponent<RectTransform>())
                rect->SetAnchoredPosition({x, rect->GetAnchoredPosition().y});
            if (_starObj)
                if (auto* starRect = _starObj->GetComponent<RectTransform>())
                    starRect->SetAnchoredPosition({x, starRect->GetAnchoredPosition().y});
        }
        Sprite* lit = Sprite::Get("Sprites/UI/Star_Lit");
        Sprite* unlit = Sprite::Get("Sprites/UI/Star_Unlit");
        for (int k = 0; k < kStarCount; ++k) {
            Image* star = _starList.Get()[static_cast<size_t>(k)];
            if (!star) continue;
            star->GetGameObject()->SetActive(true);
            star->SetSprite(k < level ? lit : unlit);
        }
    }
    if (_rideImage) {
        _rideImage->SetColor(isOwned ? kWhite : kSilhouette);
        _rideImage->SetSprite(catalogue.GetRideSprite(tier, skinIndex));
        _rideImage->SetNativeSize();
    }

    const bool isMax = level >= maxLevel;
    SetOnOff(_gaugeMax, isMax);
    if (_gaugeText) {
        _gaugeText->GetGameObject()->SetActive(!isMax);
        _gaugeText->SetText(std::to_string(copies) + "/" + std::to_string(required));
    }
    if (_gaugeBar) {
        // Level 0 needs no copies (the gauge is hidden with the unlocked part then).
        const float share = required > 0 ? static_cast<float>(copies) / static_cast<float>(required) : 0;
        const float width = isMax ? 0 : std::max(kGaugeMinWidth, share * kGaugeWidth);
        _gaugeBar->SetSizeDelta({width, _gaugeBar->GetSizeDelta().y});
        _gaugeBar->SetAnchoredPosition({kGaugeX, kGaugeY});
    }
    SetOnOff(_newSkinBadge, isNewSkin);
    SetOnOff(_newRideBadge, isNewRide);
    if (_isCompact) ApplyCompact();
}

void RideItemUIController::ApplyCompact() {
    for (GameObject* object :
         {_coinText ? _coinText->GetGameObject() : nullptr, _skillText ? _skillText->GetGameObject() : nullptr,
          _levelText ? _levelText->GetGameObject() : nullptr, _starObj.Get(),
          _gaugeText ? _gaugeText->GetGameObject() : nullptr})
        SetOnOff(object, false);
    GameObject* self = GetGameObject();
    for (const char* path :
         {"Opened/UnlockedAnchor/CoinIcon", "Opened/UnlockedAnchor/SkillIcon", "Opened/LockedAnchor/Text"})
        SetOnOff(self->Find(path), false);
    // The lock moves onto the silhouette; the rarity word, without its ribbon, takes the dark
    // bottom cover, where it has the room to be read.
    if (GameObject* lock = self->Find("Opened/LockedAnchor/LockIcon"))
        if (auto* rect = lock->GetComponent<RectTransform>()) rect->SetAnchoredPosition(kCompactLockPosition);
    for (GameObject* rarity : _rarityTextList.Get()) {
        if (!rarity) continue;
        if (auto* ribbon = rarity->GetComponent<Image>()) ribbon->SetColor({1, 1, 1, 0});
        if (auto* rect = rarity->GetComponent<RectTransform>()) rect->SetAnchoredPosition(kCompactRarityPosition);
        // The rarity's own shape where the ribbon was: rarity reads without its colour.
        SetOnOff(rarity->Find("Icon"), true);
        GameObject* label = rarity->Find("Text");
        if (auto* text = label ? label->GetComponent<Text>() : nullptr) {
            text->SetFontSize(kCompactRarityFontSize);
            if (auto* rect = label->GetComponent<RectTransform>()) {
                rect->SetSizeDelta(kCompactRaritySize);
                rect->SetAnchoredPosition({0, 0});  // the cover's middle (on the ribbon it sits on its face)
            }
        }
    }
}

void RideItemUIController::SetClose() {
    SetOnOff(_opened, false);
    SetOnOff(_closed, true);
    if (_button) _button->SetInteractable(false);
}
