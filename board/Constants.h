#pragma once
// The game's fixed tunables, never changed at run time, plus three deployment settings that the
// settings loader fills in at start-up.
#include <array>
#include <cstdint>
#include <string>

#include "board/ItemType.h"
#include "data/PlayerStatistics.h"

class Constants {
public:
    // Coins for one lottery draw.
    static constexpr int32_t _gatchaPrice = 1000;
    // Population thresholds; the number of entries strictly below the population is the most
    // ordinary visitors the park may hold (GetMaxPeopleCount).
    static constexpr std::array<int32_t, 15> _maxPeople = {100,  500,   750,   1000,  1500,   2000,   3500,   5000,
                                                           7500, 10000, 20000, 50000, 100000, 500000, 1000000};
    // Energy price of each board item, indexed by ItemType (GetItemSkillPoint): the prices of
    // the item table.
    static constexpr std::array<int32_t, kItemTypeCount> _itemSkillPoint = [] {
        std::array<int32_t, kItemTypeCount> prices{};
        for (const ItemInfo& item : kItemInfoList) prices[static_cast<size_t>(item._type)] = item._skillPoint;
        return prices;
    }();
    // Energy cap; rides stop yielding energy at or above it.
    static constexpr int32_t _maxSkillPointValue = PlayerStatistics::kMaxSkillPoint;
    // Energy of one gauge segment (also one energy visitor or gift).
    static constexpr int32_t _skillPointValue = 20000;
    // Minutes of fever mode granted by one rewarded ad.
    static constexpr int32_t _adBoostMinute = 10;
    // Coins paid by a special coin visitor and by the seasonal gift.
    static constexpr int32_t _specialPeopleCoinValue = 100;
    // Highest tier the MagicStick item may raise.
    static constexpr int32_t _magicStickMaxTier = 10;
    // Chance that a special visitor enters at a special-visitor threshold, by band of the highest
    // tier (GetPeopleBandIndex).
    static constexpr std::array<float, 7> _peopleEntrancePer = {0.99f, 0.42f, 0.35f, 0.28f, 0.22f, 0.17f, 0.13f};
    // Given that a special visitor enters, chance that it is an energy visitor, same bands.
    static constexpr std::array<float, 7> _skillPeoplePer = {0.91f, 0.8f, 0.75f, 0.69f, 0.59f, 0.5f, 0.3f};

    // Deployment settings (settings file); empty until the settings are applied.
    static inline std::string _leaderboardId;  // population leaderboard id of the game services

    static constexpr int32_t GetItemSkillPoint(ItemType type) { return _itemSkillPoint[static_cast<int>(type)]; }

    // Band of the visitor odds for the highest tier counted on the board: 0 up to tier 7,
    // tier - 7 for tiers 8 to 12, 6 from tier 13.
    static constexpr int GetPeopleBandIndex(int highestTier) {
        if (highestTier <= 7) return 0;
        if (highestTier >= 13) return 6;
        return highestTier - 7;
    }

    // Most ordinary visitors for a population: the thresholds strictly below it.
    static constexpr int GetMaxPeopleCount(int32_t population) {
        int count = 0;
        for (int32_t threshold : _maxPeople)
            if (threshold < population) ++count;
        return count;
    }
};
