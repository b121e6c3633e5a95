#pragma once
// The player record: everything that outlives a game and a restart. Per-tier lists are indexed
// by tier - 1, per-skin lists by skin index. Owned by GameDataManager; every part of the game
// reads and writes GameDataManager::GetSharedInstance()._playerStat in place.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/StartItemType.h"
#include "engine/util/DateTime.h"

class PlayerStatistics {
public:
    // Energy cap of the record (the gauge holds at most this much).
    static constexpr int32_t kMaxSkillPoint = 200000;

    int32_t _foundTier = 1;                                      // highest tier ever on the board
    std::vector<int32_t> _selectedSkinIndexList;                 // skin in use, per tier
    std::vector<std::vector<int32_t>> _skinLevelList;            // 0 (not owned) to 5, per tier and skin
    std::vector<std::vector<int32_t>> _skinCurrentCountList;     // copies toward the next level
    std::vector<std::vector<bool>> _skinNewList;                 // new badge in the collection browser
    std::array<int32_t, kStartItemTypeCount> _startItemCount{};  // indexed by StartItemType
    int32_t _coin = 1000;
    int32_t _gem = 0;
    int32_t _bestScore = 0;                // best population ever
    int32_t _skillPointRechargeItem = 10;  // energy drinks held
    float _skillPoint = 0;                 // energy gauge, 0 to 200000
    DateTime _feverModeExpireTime;         // local
    DateTime _dailyFreeGatchaTime;         // local; earliest grant of the next free draw
    bool _isFeverMode = false;
    int32_t _cumulativeGatchaCount = 0;  // draws toward the guaranteed AMAZING draw, 0 to 10
    bool _isFreeGatcha = false;
    bool _isAdViewSort = false;
    bool _isCantMovePopup = false;
    bool _isTutorialClear = false;
    int32_t _gatchaCount = 0;
    bool _isSkillTutorial = false;
    bool _isGatchTutorial = false;
    bool _isBoostTutorial = false;
    bool _isSpecialGift = false;
    bool _isSpecialOneMoreGift = false;
    bool _isSpecialThirdGift = false;
    // The population of a game that ended but whose result has not paid yet, or -1 (none). The
    // end of a game writes it together with the emptied history; opening the result pays it and
    // clears it in one write, so a kill in between leaves the result to the next start.
    int32_t _pendingResultPopulation = -1;

    // Calls visit(name, field) for every field in declaration order; record may be const.
    template <class Record, class Visitor>
    static void ForEachField(Record& record, Visitor&& visit) {
        visit("_foundTier", record._foundTier);
        visit("_selectedSkinIndexList", record._selectedSkinIndexList);
        visit("_skinLevelList", record._skinLevelList);
        visit("_skinCurrentCountList", record._skinCurrentCountList);
        visit("_skinNewList", record._skinNewList);
        visit("_startItemCount", record._startItemCount);
        visit("_coin", record._coin);
        visit("_gem", record._gem);
        visit("_bestScore", record._bestScore);
        visit("_skillPointRechargeItem", record._skillPointRechargeItem);
        visit("_skillPoint", record._skillPoint);
        visit("_feverModeExpireTime", record._feverModeExpireTime);
        visit("_dailyFreeGatchaTime", record._dailyFreeGatchaTime);
        visit("_isFeverMode", record._isFeverMode);
        visit("_cumulativeGatchaCount", record._cumulativeGatchaCount);
        visit("_isFreeGatcha", record._isFreeGatcha);
        visit("_isAdViewSort", record._isAdViewSort);
        visit("_isCantMovePopup", record._isCantMovePopup);
        visit("_isTutorialClear", record._isTutorialClear);
        visit("_gatchaCount", record._gatchaCount);
        visit("_isSkillTutorial", record._isSkillTutorial);
        visit("_isGatchTutorial", record._isGatchTutorial);
        visit("_isBoostTutorial", record._isBoostTutorial);
        visit("_isSpecialGift", record._isSpecialGift);
        visit("_isSpecialOneMoreGift", record._isSpecialOneMoreGift);
        visit("_isSpecialThirdGift", record._isSpecialThirdGift);
        visit("_pendingResultPopulation", record._pendingResultPopulation);
    }

    // Every field by name, in order; date-times as local ticks.
    nlohmann::ordered_json ToJson() const;
    // Reads what ToJson wrote. A member that is absent keeps its constructor value; a member of the
    // wrong type fails with the field named in error, and out is left unchanged.
    [[nodiscard]] static bool FromJson(const nlohmann::ordered_json& json, PlayerStatistics& out, std::string& error);

    bool operator==(const PlayerStatistics&) const = default;
};
