#pragma once
// The lottery tab's stats panel ("RideStats", a CanvasGroup) of the skin just drawn: the result
// sentence, the new and level-up marks, the rarity badge, the five level stars, the fee and the
// energy yield with their gains at a level-up, and the copies gauge with its count or the full
// mark. Only shows what it is told; every object below is required.
//
// Objects below "RideStats": "Set/Image_Star0".."4" (SpriteChangeController: 0 unlit, 1 lit),
// "CoinText", "SkillText", "CoinPlus", "SkillPlus", "Text_RideInfo", "Image_New", "Image_LevelUP",
// "Set/Gauge/Image_Bar" (its width is the gauge), "Set/Gauge/CurrentCountText",
// "Set/Gauge/MaxGauge" and "RIDES_Rarity/Rarity0".."2".
#include <array>

#include "catalogue/RarityType.h"

class CanvasGroup;
class GameObject;
class RectTransform;
class SpriteChangeController;
class Text;

class GatchaStatsView {
public:
    static constexpr int kStarCount = 5;
    static constexpr float kGaugeFullWidth = 570;

    // Finds the panel's objects below tab (the lottery tab).
    void Bind(GameObject* tab);
    // The panel hidden and transparent, its marks, badges, gains and full mark off.
    void Hide();
    // The panel on at alpha (0 to 1).
    void SetAlpha(float alpha);
    bool HasPanel() const { return _anchor != nullptr; }

    // "Gacha_Result" for the drawn skin: its tier and its localized name.
    void ShowResultSentence(int tier, int skin);
    void ShowNewMark(bool isOn);
    void ShowRarity(RarityType rarity);
    // Lit stars, fee and yield of the skin at level.
    void ShowStats(int tier, int skin, int level);
    // The gauge at count of required copies, with its count text.
    void ShowGauge(int count, int required);
    void SetGaugeWidth(float width);
    void SetGaugeCount(int count, int required);
    void ShowFull(bool isOn);
    // The fee and yield at oldLevel with the gains to newLevel beside them.
    void ShowLevelUpGains(int tier, int skin, int oldLevel, int newLevel);
    // The level-up mark, popping in over seconds.
    void PopLevelUp(float seconds);
    SpriteChangeController* GetStar(int index) const;

    static float GaugeWidth(int count, int required) {
        return static_cast<float>(count) / static_cast<float>(required) * kGaugeFullWidth;
    }

private:
    CanvasGroup* _anchor = nullptr;
    std::array<SpriteChangeController*, kStarCount> _starImage{};
    Text* _coinPercentageText = nullptr;
    Text* _skillPointText = nullptr;
    Text* _coinPlusText = nullptr;
    Text* _skillPlusText = nullptr;
    RectTransform* _gaugeImage = nullptr;
    Text* _currentCountText = nullptr;
    Text* _gatchaScriptText = nullptr;
    GameObject* _maxUIObj = nullptr;
    std::array<GameObject*, kRarityTypeCount> _rarityObj{};
    GameObject* _newImage = nullptr;
    GameObject* _levelUpImage = nullptr;
};
