// The stored form written straight from the record's fields is byte for byte the CBOR of its
// JSON document, the form the loader has always read: records written either way read back
// whole, on records with every field set and integers at each of CBOR's head widths.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "data/PlayerStatistics.h"
#include "data/PrevData.h"
#include "data/RecordSerializer.h"
#include "engine/util/Base64.h"

namespace {

// The record's document built as JSON and encoded by the library.
template <class Record>
std::string JsonDocumentBytes(const Record& record, const char* type) {
    nlohmann::ordered_json document = nlohmann::ordered_json::object();
    document["type"] = type;
    document["fields"] = record.ToJson();
    const std::vector<std::uint8_t> bytes = nlohmann::ordered_json::to_cbor(document);
    return std::string(bytes.begin(), bytes.end());
}

PlayerStatistics FullRecord(int32_t coin, int32_t gem, float skillPoint) {
    PlayerStatistics record;
    record._foundTier = 9;
    record._selectedSkinIndexList = {0, 0, 0};
    record._skinLevelList = {{1, 5, 0}, {2}, {0, 3}};
    record._skinCurrentCountList = {{1, 0, 0}, {300}, {0, 70000}};
    record._skinNewList = {{false, true, false}, {true}, {false, false}};
    record._startItemCount = {0, 24, 255};
    record._coin = coin;
    record._gem = gem;
    record._bestScore = 65536;
    record._skillPointRechargeItem = 23;
    record._skillPoint = skillPoint;
    record._feverModeExpireTime = DateTime::FromParts(2026, 12, 31, 23, 59, 59).AddTicks(1234567);
    record._dailyFreeGatchaTime = DateTime::FromParts(2027, 1, 4, 9, 30, 0);
    record._isFeverMode = true;
    record._cumulativeGatchaCount = 10;
    record._isFreeGatcha = true;
    record._isAdViewSort = true;
    record._isCantMovePopup = true;
    record._isTutorialClear = true;
    record._gatchaCount = 4'000'000;
    record._isSkillTutorial = true;
    record._isGatchTutorial = true;
    record._isBoostTutorial = true;
    record._isSpecialGift = true;
    record._isSpecialOneMoreGift = true;
    record._isSpecialThirdGift = true;
    record._pendingResultPopulation = 4321;
    return record;
}

TEST(RecordSerializerTest, PlayerRecordBytesAreTheJsonDocumentsAndReadBackBothWays) {
    struct Case {
        const char* _name;
        PlayerStatistics _record;
        bool _isReadBack;  // a value out of range is written as it is but falls back when read
    };
    const Case cases[] = {
        {"first run", PlayerStatistics(), true},
        {"every field, small heads", FullRecord(24, -24, 0.5f), true},
        {"every field, wide heads", FullRecord(std::numeric_limits<int32_t>::max(), -25, 199999.75f), true},
        {"every field, negative wide heads", FullRecord(256, std::numeric_limits<int32_t>::min(), 0), true},
        {"not a number", FullRecord(1, 0, std::nanf("")), false},
        {"infinite", FullRecord(1, 0, -std::numeric_limits<float>::infinity()), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c._name);
        const std::string written = RecordSerializer::ObjectToByteArray(c._record);
        const std::string documentBytes = JsonDocumentBytes(c._record, "PlayerStatistics");
        EXPECT_EQ(written, documentBytes);
        EXPECT_EQ(RecordSerializer::ToText(c._record), Base64::Encode(documentBytes));
        if (!c._isReadBack) continue;
        for (const std::string* bytes : {&written, &documentBytes}) {
            PlayerStatistics read;
            std::string error;
            ASSERT_TRUE(RecordSerializer::ByteArrayToObject(*bytes, read, error)) << error;
            EXPECT_EQ(read, c._record);
        }
    }
}

TEST(RecordSerializerTest, HistoryBytesAreTheJsonDocumentsAndReadBackBothWays) {
    PrevData history;
    for (int turn = 0; turn < 300; ++turn) {  // past the one- and two-byte list heads
        history._prevRideIndexList.push_back(std::vector<int32_t>(16, turn % 19));
        history._prevScoreList.push_back(turn * 997);
    }
    history._isNoLevel1Game = true;
    for (const PrevData& record : {PrevData(), history}) {
        const std::string written = RecordSerializer::ObjectToByteArray(record);
        const std::string documentBytes = JsonDocumentBytes(record, "PrevData");
        EXPECT_EQ(written, documentBytes);
        for (const std::string* bytes : {&written, &documentBytes}) {
            PrevData read;
            std::string error;
            ASSERT_TRUE(RecordSerializer::ByteArrayToObject(*bytes, read, error)) << error;
            EXPECT_EQ(read, record);
        }
    }
}

}  // namespace
