#include "collection/GatchaStatsView.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "catalogue/RideManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "gameui/SpriteChangeController.h"
#include "services/LocalizationManager.h"

namespace {
constexpr const char* kStatsPath = "RideStats/";

void SetOnOff(GameObject* object, bool isOn) {
    if (object) object->SetActive(isOn);
}

GameObject* ObjectOf(Component* component) { return component ? component->GetGameObject() : nullptr; }

void SetText(Text* label, const std::string& text) {
    if (label) label->SetText(text);
}

// A number with at most two decimals and no trailing zeros: 2.5, 12, 0.35.
std::string FormatNumber(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    std::string text = buffer;
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text == "-0" ? "0" : text;
}

// The fee as a percentage with two decimals: fraction x 10000 rounded (halves to even) / 100.
double FeePercent(float fee) { return std::nearbyint(static_cast<double>(fee) * 10000.0) / 100.0; }
double RoundHundredths(double value) { return std::nearbyint(value * 100.0) / 100.0; }
}  // namespace

void GatchaStatsView::Bind(GameObject* tab) {
    const std::string stats = kStatsPath;
    _anchor = tab->RequireComponent<CanvasGroup>("RideStats");
    for (int k = 0; k < kStarCount; ++k)
        _starImage[static_cast<size_t>(k)] =
            tab->RequireComponent<SpriteChangeController>(stats + "Set/Image_Star" + std::to_string(k));
    _coinPercentageText = tab->RequireComponent<Text>(stats + "CoinText");
    _skillPointText = tab->RequireComponent<Text>(stats + "SkillText");
    _coinPlusText = tab->RequireComponent<Text>(stats + "CoinPlus");
    _skillPlusText = tab->RequireComponent<Text>(stats + "SkillPlus");
    _gaugeImage = tab->RequireComponent<RectTransform>(stats + "Set/Gauge/Image_Bar");
    _currentCountText = tab->RequireComponent<Text>(stats + "Set/Gauge/CurrentCountText");
    _gatchaScriptText = tab->RequireComponent<Text>(stats + "Text_RideInfo");
    _maxUIObj = tab->RequireObject(stats + "Set/Gauge/MaxGauge");
    for (int k = 0; k < kRarityTypeCount; ++k)
        _rarityObj[static_cast<size_t>(k)] = tab->RequireObject(stats + "RIDES_Rarity/Rarity" + std::to_string(k));
    _newImage = tab->RequireObject(stats + "Image_New");
    _levelUpImage = tab->RequireObject(stats + "Image_LevelUP");
}

void GatchaStatsView::Hide() {
    for (GameObject* badge : _rarityObj) SetOnOff(badge, false);
    SetOnOff(_levelUpImage, false);
    SetOnOff(_newImage, false);
    SetOnOff(ObjectOf(_anchor), false);
    if (_anchor) _anchor->SetAlpha(0);
    SetOnOff(ObjectOf(_coinPlusText), false);
    SetOnOff(ObjectOf(_skillPlusText), false);
    SetOnOff(_maxUIObj, false);
}

void GatchaStatsView::SetAlpha(float alpha) {
    SetOnOff(ObjectOf(_anchor), true);
    if (_anchor) _anchor->SetAlpha(alpha);
}

void GatchaStatsView::ShowResultSentence(int tier, int skin) {
    const RideManager& rides = RideManager::GetSharedInstance();
    LocalizationManager& texts = LocalizationManager::GetSharedInstance();
    const std::string* name = texts.GetLocalizedString(rides.GetRideName(tier, skin));
    if (!name) {
        Log::Error("GATCHA: no text for the ride name \"" + rides.GetRideName(tier, skin) + "\"");
        return;
    }
    texts.SetLabelLocalizationWithReplace("Gacha_Result", _gatchaScriptText, "*", std::to_string(tier));
    if (!_gatchaScriptText) return;
    std::string text = _gatchaScriptText->GetText();
    const size_t at = text.find('@');
    if (at != std::string::npos) text.replace(at, 1, *name);
    _gatchaScriptText->SetText(text);
}

void GatchaStatsView::ShowNewMark(bool isOn) { SetOnOff(_newImage, isOn); }

void GatchaStatsView::ShowRarity(RarityType rarity) {
    for (int k = 0; k < kRarityTypeCount; ++k)
        SetOnOff(_rarityObj[static_cast<size_t>(k)], k == static_cast<int>(rarity));
}

void GatchaStatsView::ShowStats(int tier, int skin, int level) {
    const RideManager& rides = RideManager::GetSharedInstance();
    for (int k = 0; k < kStarCount; ++k)
        if (SpriteChangeController* star = _starImage[static_cast<size_t>(k)])
            star->SetSprite(k < level ? 1 : 0, false);
    SetText(_coinPercentageText, FormatNumber(FeePercent(rides.GetRideFeePercentage(tier, skin, level))) + "%");
    SetText(_skillPointText, FormatNumber(rides.GetRideSkillPoint(tier, skin, level)));
}

void GatchaStatsView::ShowGauge(int count, int required) {
    SetGaugeWidth(GaugeWidth(count, required));
    SetGaugeCount(count, required);
}

void GatchaStatsView::SetGaugeWidth(float width) {
    if (_gaugeImage) _gaugeImage->SetSizeDelta({width, _gaugeImage->GetSizeDelta().y});
}

void GatchaStatsView::SetGaugeCount(int count, int required) {
    SetText(_currentCountText, std::to_string(count) + "/" + std::to_string(required));
}

void GatchaStatsView::ShowFull(bool isOn) { SetOnOff(_maxUIObj, isOn); }

void GatchaStatsView::ShowLevelUpGains(int tier, int skin, int oldLevel, int newLevel) {
    const RideManager& rides = RideManager::GetSharedInstance();
    const double oldFee = FeePercent(rides.GetRideFeePercentage(tier, skin, oldLevel));
    const double newFee = FeePercent(rides.GetRideFeePercentage(tier, skin, newLevel));
    SetText(_coinPercentageText, FormatNumber(oldFee) + "%");
    SetOnOff(ObjectOf(_coinPlusText), true);
    SetText(_coinPlusText, "+" + FormatNumber(RoundHundredths(newFee - oldFee)) + "%");
    const double oldSkill = rides.GetRideSkillPoint(tier, skin, oldLevel);
    const double newSkill = rides.GetRideSkillPoint(tier, skin, newLevel);
    SetText(_skillPointText, FormatNumber(oldSkill));
    SetOnOff(ObjectOf(_skillPlusText), true);
    SetText(_skillPlusText, "+" + FormatNumber(RoundHundredths(newSkill - oldSkill)));
}

void GatchaStatsView::PopLevelUp(float seconds) {
    if (!_levelUpImage) return;
    _levelUpImage->SetActive(true);
    Tween::KillAll(_levelUpImage);
    _levelUpImage->SetLocalScale({0, 0, 1});
    Tween::Scale(_levelUpImage, {1, 1, 1}, seconds, "easeOutBack");
}

SpriteChangeController* GatchaStatsView::GetStar(int index) const {
    return index >= 0 && index < kStarCount ? _starImage[static_cast<size_t>(index)] : nullptr;
}
