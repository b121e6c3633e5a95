#pragma once
// The ride catalogue: every tier with its skins (name key, rarity and, per level 1 to 5, coin fee,
// energy yield and copies needed), read once at start-up from "RideData/Vantor_Building_Data",
// and the ride pictures cut per tier. Tiers run from 1 to GetRideCount(); tier 0 is the empty
// piece with its placeholder picture. Pictures and skin counts are indexed by tier, every other
// per-skin list by tier - 1. The lookups trust their callers: an index outside the catalogue
// throws std::out_of_range.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/RarityType.h"
#include "engine/util/Math.h"

class Sprite;

class RideManager {
public:
    static constexpr const char* kRideDataPath = "RideData/Vantor_Building_Data";
    static constexpr int kLevelCount = 5;

    // The one catalogue, created on first use and kept for the whole run.
    static RideManager& GetSharedInstance();

    // Loads kRideDataPath into the shared catalogue and cuts the pictures. False when the resource
    // is missing or malformed; the reason is logged and kept in GetLoadError(), and the start-up
    // must not go on with the game.
    static bool Init();

    // Reads a catalogue from a text resource / from XML text. fileLabel names the source in
    // messages. On failure the catalogue keeps its previous content and GetLoadError() says which
    // file, tier (from 1), skin (from 0) and element is wrong.
    bool LoadFromResource(std::string_view path);
    bool LoadFromText(const std::string& xml, const std::string& fileLabel);
    bool IsLoaded() const { return _isLoaded; }
    const std::string& GetLoadError() const { return _loadError; }

    // Ride pictures, flat in catalogue order: the tier-0 placeholder, then tier 1's skins in skin
    // order, then tier 2's, and so on. The scene supplies them before or after loading; entries
    // missing from a supplied list (or all, when none is supplied) are filled in by name with
    // Sprite::Get(GetRideSpritePath(tier, skin)), so after loading the list is complete.
    void SetRideSprite(std::vector<Sprite*> rideSprite);
    const std::vector<Sprite*>& GetRideSpriteArray() const { return _rideSprite; }
    // "Sprites/Rides/Ride_T00" for tier 0, else "Sprites/Rides/Ride_T{tt}_S{s}" ("Ride_T03_S5").
    static std::string GetRideSpritePath(int tier, int skinIndex);
    // Skins of all tiers together (the flat picture list holds one more: the placeholder).
    int GetTotalSkinCount() const;

    int GetRideCount() const { return _rideCount; }
    int GetSkinCount(int tier) const { return _skinCount.at(tier); }  // 1 for tier 0
    Sprite* GetRideSprite(int tier, int skinIndex) const;             // tier 0: the placeholder
    const std::string& GetRideName(int tier, int skinIndex) const;    // localization key
    RarityType GetRideSkinRarity(int tier, int skinIndex) const;
    // Coin fee at a level as a fraction (0.025 is 2.5 %); 0 at level 0.
    float GetRideFeePercentage(int tier, int skinIndex, int level) const;
    // Energy yielded per turn at a level; 0 at level 0.
    float GetRideSkillPoint(int tier, int skinIndex, int level) const;
    // Energy yield and coin fee of a skin at a level together, read from one flat table (the turn
    // settlement looks them up for the tiers on the board every turn); both 0 at level 0.
    struct RideYield {
        float _skillPoint = 0;
        float _fee = 0;
    };
    RideYield GetRideYield(int tier, int skinIndex, int level) const {
        if (level == 0) return {};
        if (tier < 1 || tier > _rideCount || level < 1 || level > kLevelCount)
            ThrowYieldOutOfRange(tier, skinIndex, level);
        const int first = _yieldSkinStart[static_cast<size_t>(tier - 1)];
        if (skinIndex < 0 || skinIndex >= _yieldSkinStart[static_cast<size_t>(tier)] - first)
            ThrowYieldOutOfRange(tier, skinIndex, level);
        return _yieldList[static_cast<size_t>((first + skinIndex) * kLevelCount + level - 1)];
    }
    // Copies needed at a level to reach the next; 0 at level 0.
    int GetRequiredSkinCount(int tier, int skinIndex, int level) const;
    int GetSkinMaxLevel() const { return _levelMax; }
    Color GetRarityColor(RarityType rarity) const { return _rarityColor.at(static_cast<size_t>(rarity)); }

private:
    // Builds _rideSprite from the supplied list for this catalogue, filling the pictures it lacks
    // by name (never with a previous catalogue's), and cuts it into runs of _skinCount[t]
    // pictures for t = 0 .. _rideCount.
    void Generate();
    // Fills _yieldList and _yieldSkinStart from the fee and energy lists.
    void BuildYieldTable();
    [[noreturn]] static void ThrowYieldOutOfRange(int tier, int skinIndex, int level);

    std::array<Color, kRarityTypeCount> _rarityColor = {
        Color{0.32536f, 0.4312f, 0.11368f, 1.0f},
        Color{0.62328f, 0.3136f, 0.21168f, 1.0f},
        Color{0.57232f, 0.26264f, 0.62328f, 1.0f},
    };
    int _levelMax = kLevelCount;
    int _rideCount = 0;
    std::vector<int> _skinCount{1};
    std::vector<std::vector<std::string>> _rideNameList;
    std::vector<std::vector<RarityType>> _rarityList;
    std::vector<std::vector<std::array<float, kLevelCount>>> _rideFeeList;
    std::vector<std::vector<std::array<float, kLevelCount>>> _rideSkillPointList;
    std::vector<std::vector<std::array<int, kLevelCount>>> _requiredSkinCountList;
    // Fee and energy per tier, skin and level (1 to 5) in one run: tier t's skin s at level l is
    // entry (_yieldSkinStart[t - 1] + s) x kLevelCount + l - 1; _yieldSkinStart has a last entry
    // past the final tier.
    std::vector<RideYield> _yieldList;
    std::vector<int32_t> _yieldSkinStart{0};
    std::vector<Sprite*> _suppliedRideSprite;  // as the scene supplied it, possibly empty
    std::vector<Sprite*> _rideSprite;          // complete for the loaded catalogue
    std::vector<std::vector<Sprite*>> _rideSpriteList;

    bool _isLoaded = false;
    std::string _loadError;
};
