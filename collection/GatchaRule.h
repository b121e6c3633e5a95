#pragma once
// The lottery's draw rules, apart from any scene: which tier and rarities a draw uses (the
// player's first draw, the third draw, the guaranteed AMAZING draw after ten normal ones), the
// weighted rarity pick and the skin pick, and the coins a copy of a skin at its maximum level
// pays instead. Every uniform pick comes from the generator passed in, so a seeded generator
// replays a draw exactly.
//
// A draw never fails: when none of the requested rarities has a skin left to draw in the tier,
// the pick widens to the tier's rarities that still have one, and when every skin of the tier
// is owned while only unowned ones qualified, to the owned skins of the tier.
#include <array>
#include <cstdint>
#include <vector>

#include "board/Constants.h"
#include "catalogue/RarityType.h"

class RandomSource;

class GatchaRule {
public:
    static constexpr int32_t kPrice = Constants::_gatchaPrice;  // coins of a paid draw
    static constexpr int kCumulativeGoal = 10;                  // normal draws before the guaranteed one
    static constexpr int kFreeGatchaHours = 24;                 // a free draw to the next grant
    static constexpr int kFirstDrawMaxTier = 3;                 // the first draw stays in tiers 1 to 3
    // Rarity weights and the coins of a copy of a level-5 skin, by RarityType.
    static constexpr std::array<int, kRarityTypeCount> kRarityWeight = {35, 60, 5};
    static constexpr std::array<int32_t, kRarityTypeCount> kMaxLevelReward = {100, 300, 500};

    // What the drawing of a skin needs to know of one skin of the tier.
    struct SkinState {
        RarityType _rarity = RarityType::FUN;
        int _level = 0;  // 0: not owned
    };

    // The tier and the rarities of the draw being opened.
    struct DrawPlan {
        int _tier = 1;
        std::vector<RarityType> _rarityList;
        bool _isIgnoreOwned = false;  // only unowned skins qualify
        bool _isCumulativeGatcha = false;
    };

    // A paid draw needs the price in hand.
    static bool CanPay(int32_t coin) { return coin >= kPrice; }
    // The draw that starts with this counter is the guaranteed AMAZING draw.
    static bool IsCumulativeGatcha(int32_t cumulativeGatchaCount) { return cumulativeGatchaCount >= kCumulativeGoal; }

    // The plan of a draw opened with these record values (gatchaCount already counts this draw):
    // a tier drawn uniformly from 1 to foundTier (at least 1); the guaranteed draw asks for
    // AMAZING; the first draw redraws a tier above 3 within 1 to 3 and asks for an unowned
    // EXITING or AMAZING skin; the third draw asks for AMAZING; any other for all three rarities.
    static DrawPlan PlanDraw(int foundTier, int32_t gatchaCount, int32_t cumulativeGatchaCount, RandomSource& random);

    // The skin index drawn among skinList (the tier's skins in index order) for the requested
    // rarities: a rarity picked by weight among the requested ones the tier can give, then a
    // skin of that rarity picked uniformly (with isIgnoreOwned, an unowned one). Widens as the
    // class comment says; -1 only for an empty skinList.
    static int GetSkinIndexFromLottery(const std::vector<SkinState>& skinList, bool isIgnoreOwned,
                                       const std::vector<RarityType>& rarityList, RandomSource& random);

    // Coins paid for a copy of a skin already at its maximum level.
    static int32_t GetMaxLevelReward(RarityType rarity);

private:
    // The weighted rarity pick among rarityList restricted to rarities with a candidate; false
    // when none has one.
    static bool PickRarity(const std::vector<SkinState>& skinList, bool isIgnoreOwned,
                           const std::vector<RarityType>& rarityList, RandomSource& random, RarityType& picked);
    static bool IsCandidate(const SkinState& skin, RarityType rarity, bool isIgnoreOwned) {
        return skin._rarity == rarity && (!isIgnoreOwned || skin._level == 0);
    }
};
