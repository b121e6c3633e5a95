#include "board/BoardScriptCommands.h"

#include <charconv>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/PlayBoardController.h"
#include "catalogue/RideManager.h"
#include "data/GameDataManager.h"
#include "data/PlayerStatistics.h"
#include "engine/core/ScriptCommands.h"
#include "engine/util/DeveloperMode.h"
#include "engine/util/JsonDepth.h"

namespace {
using Result = ScriptCommands::Result;
constexpr int kScriptBoardSize = 4;

// A scene started directly (without the start-up scene) has no record yet: give it the first-run
// one, or grow a record that lacks tiers of the catalogue, so that pieces find their skins.
void EnsureRecord() { GameDataManager::GetSharedInstance().EnsurePlayerStatistics(); }

Result PrintBoard(const std::vector<std::string>&) {
    PlayBoardController* board = PlayBoardController::_sharedInstance;
    if (!board || !board->IsBuilt()) return Result::Fail("board: no board in the scene");
    nlohmann::ordered_json out;
    out["board"] = board->GetBoardTiers();
    out["score"] = board->GetCurrentScore();
    out["matchingScore"] = board->GetMatchingScore();
    out["moveCount"] = board->GetMoveCount();
    ScriptCommands::Print(out.dump());
    return Result::Ok();
}

Result SetBoard(const std::vector<std::string>& args) {
    PlayBoardController* board = PlayBoardController::_sharedInstance;
    if (!board) return Result::Fail("board-set: no board in the scene");
    EnsureRecord();
    if (!board->IsBuilt()) board->InitBoard(kScriptBoardSize);
    const size_t cellCount = static_cast<size_t>(board->GetMapSize() * board->GetMapSize());
    if (args.size() != cellCount)
        return Result::Fail("board-set: needs " + std::to_string(cellCount) + " tiers, got " +
                            std::to_string(args.size()));
    const int topTier = RideManager::GetSharedInstance().GetRideCount();
    std::vector<int32_t> tiers;
    for (const std::string& arg : args) {
        int32_t tier = -1;
        auto [end, ec] = std::from_chars(arg.data(), arg.data() + arg.size(), tier);
        if (ec != std::errc() || end != arg.data() + arg.size() || tier < 0 || tier > topTier)
            return Result::Fail("board-set: \"" + arg + "\" is not a tier from 0 to " + std::to_string(topTier));
        tiers.push_back(tier);
    }
    if (!board->LayOutRides(tiers)) return Result::Fail("board-set: the board refused the layout");
    return Result::Ok();
}

Result SetScore(const std::vector<std::string>& args) {
    PlayBoardController* board = PlayBoardController::_sharedInstance;
    if (!board || !board->IsBuilt()) return Result::Fail("score-set: no board in the scene");
    int32_t score = -1;
    const std::string arg = args.empty() ? std::string() : args[0];
    auto [end, ec] = std::from_chars(arg.data(), arg.data() + arg.size(), score);
    if (args.size() != 1 || ec != std::errc() || end != arg.data() + arg.size() || score < 0)
        return Result::Fail("score-set: needs one population from 0");
    board->SetCurrentScore(score);
    return Result::Ok();
}

Result PrintRecord(const std::vector<std::string>&) {
    EnsureRecord();
    ScriptCommands::Print(GameDataManager::GetSharedInstance()._playerStat.ToJson().dump());
    return Result::Ok();
}

Result SetRecordField(const std::vector<std::string>& args) {
    if (args.size() < 2) return Result::Fail("record-set: needs FIELD VALUE");
    EnsureRecord();
    PlayerStatistics& record = GameDataManager::GetSharedInstance()._playerStat;
    nlohmann::ordered_json json = record.ToJson();
    std::string field = args[0];
    if (!json.contains(field) && json.contains("_" + field)) field = "_" + field;
    if (!json.contains(field)) return Result::Fail("record-set: the record has no field \"" + args[0] + "\"");
    // The value may hold spaces ("[0, 1]"), which split it into several arguments.
    std::string text = args[1];
    for (size_t k = 2; k < args.size(); ++k) text += " " + args[k];
    nlohmann::ordered_json value = JsonDepth::ParseOrdered(text);
    if (value.is_discarded()) return Result::Fail("record-set: \"" + text + "\" is not a JSON value");
    json[field] = value;
    PlayerStatistics changed;
    std::string error;
    if (!PlayerStatistics::FromJson(json, changed, error)) return Result::Fail("record-set: " + error);
    record = std::move(changed);
    return Result::Ok();
}
}  // namespace

void RegisterBoardScriptCommands() {
    if (!DeveloperMode::IsOn()) return;
    ScriptCommands::Register("board", PrintBoard, "board");
    ScriptCommands::Register("board-set", SetBoard, "board-set T00 T01 ... T33");
    ScriptCommands::Register("score-set", SetScore, "score-set POPULATION");
    ScriptCommands::Register("record", PrintRecord, "record");
    ScriptCommands::Register("record-set", SetRecordField, "record-set FIELD VALUE");
}
