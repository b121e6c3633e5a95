#pragma once
// The undo history: board snapshots, oldest first, each the tier on every tile in tile order
// (outer index x board size + inner index, 0 for an empty tile), and the population at each.
// Empty means no game is in progress. Beside it, the start items the game in progress was started
// with (cleared with the history when the game ends).
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class PrevData {
public:
    std::vector<std::vector<int32_t>> _prevRideIndexList;
    std::vector<int32_t> _prevScoreList;  // parallel to _prevRideIndexList
    bool _isNoLevel1Game = false;         // NO_LEVEL_1: the game's new rides are tier 2, never tier 1
    bool _isFeverSkillGaugeGame = false;  // FEVER_SKILL_GAUGE: the game's energy yields are doubled

    // Calls visit(name, field) for every field in declaration order; record may be const.
    template <class Record, class Visitor>
    static void ForEachField(Record& record, Visitor&& visit) {
        visit("_prevRideIndexList", record._prevRideIndexList);
        visit("_prevScoreList", record._prevScoreList);
        visit("_isNoLevel1Game", record._isNoLevel1Game);
        visit("_isFeverSkillGaugeGame", record._isFeverSkillGaugeGame);
    }

    // Every field by name, in order.
    nlohmann::ordered_json ToJson() const;
    // Reads what ToJson wrote; as PlayerStatistics::FromJson.
    [[nodiscard]] static bool FromJson(const nlohmann::ordered_json& json, PrevData& out, std::string& error);

    bool operator==(const PrevData&) const = default;
};
