#include "data/RecordSerializer.h"

#include <cstdint>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/util/Base64.h"

namespace {
constexpr const char* kTypeKey = "type";
constexpr const char* kFieldsKey = "fields";

const char* TypeName(const PlayerStatistics&) { return "PlayerStatistics"; }
const char* TypeName(const PrevData&) { return "PrevData"; }

// The three per-skin lists describe the same skins: same tiers, same skins per tier.
template <class A, class B>
bool SameShape(const std::vector<std::vector<A>>& a, const std::vector<std::vector<B>>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].size() != b[i].size()) return false;
    return true;
}

bool CheckShape(const PlayerStatistics& record, std::string& error) {
    if (!SameShape(record._skinLevelList, record._skinCurrentCountList) ||
        !SameShape(record._skinLevelList, record._skinNewList)) {
        error = "the skin level, count and new-flag lists differ in shape";
        return false;
    }
    return true;
}

bool CheckShape(const PrevData& record, std::string& error) {
    if (record._prevRideIndexList.size() != record._prevScoreList.size()) {
        error = "snapshots and scores differ in count (" + std::to_string(record._prevRideIndexList.size()) + " and " +
                std::to_string(record._prevScoreList.size()) + ")";
        return false;
    }
    // Every snapshot covers the same square board.
    for (const auto& snapshot : record._prevRideIndexList) {
        const size_t cells = snapshot.size();
        size_t side = 0;
        while (side * side < cells) ++side;
        if (cells == 0 || side * side != cells || cells != record._prevRideIndexList.front().size()) {
            error = "a snapshot of " + std::to_string(cells) + " tiles is not a whole board";
            return false;
        }
    }
    return true;
}

template <class Record>
std::string Serialize(const Record& record) {
    nlohmann::ordered_json document = nlohmann::ordered_json::object();
    document[kTypeKey] = TypeName(record);
    document[kFieldsKey] = record.ToJson();
    std::vector<std::uint8_t> bytes = nlohmann::ordered_json::to_cbor(document);
    return std::string(bytes.begin(), bytes.end());
}

template <class Record>
bool Deserialize(const std::string& bytes, Record& out, std::string& error) {
    const nlohmann::ordered_json document =
        nlohmann::ordered_json::from_cbor(bytes.begin(), bytes.end(), /*strict=*/true, /*allow_exceptions=*/false);
    if (document.is_discarded()) {
        error = "not a serialized record (" + std::to_string(bytes.size()) + " bytes)";
        return false;
    }
    const char* expected = TypeName(out);
    auto type = document.is_object() ? document.find(kTypeKey) : document.end();
    if (type == document.end() || !type->is_string()) {
        error = std::string("not a serialized record: no type (expected ") + expected + ")";
        return false;
    }
    if (type->get_ref<const std::string&>() != expected) {
        error = "a " + type->get<std::string>() + " where a " + expected + " was expected";
        return false;
    }
    auto fields = document.find(kFieldsKey);
    if (fields == document.end() || !fields->is_object()) {
        error = std::string("a ") + expected + " without its fields";
        return false;
    }
    Record record;
    if (!Record::FromJson(*fields, record, error)) return false;
    if (!CheckShape(record, error)) return false;
    out = std::move(record);
    return true;
}

template <class Record>
bool FromBase64(const std::string& text, Record& out, std::string& error) {
    std::optional<std::string> bytes = Base64::Decode(text);
    if (!bytes) {
        error = "not Base64 text (" + std::to_string(text.size()) + " characters)";
        return false;
    }
    return Deserialize(*bytes, out, error);
}
}  // namespace

std::string RecordSerializer::ObjectToByteArray(const PlayerStatistics& record) { return Serialize(record); }
std::string RecordSerializer::ObjectToByteArray(const PrevData& record) { return Serialize(record); }

bool RecordSerializer::ByteArrayToObject(const std::string& arrBytes, PlayerStatistics& out, std::string& error) {
    return Deserialize(arrBytes, out, error);
}
bool RecordSerializer::ByteArrayToObject(const std::string& arrBytes, PrevData& out, std::string& error) {
    return Deserialize(arrBytes, out, error);
}

std::string RecordSerializer::ToText(const PlayerStatistics& record) { return Base64::Encode(Serialize(record)); }
std::string RecordSerializer::ToText(const PrevData& record) { return Base64::Encode(Serialize(record)); }

bool RecordSerializer::FromText(const std::string& text, PlayerStatistics& out, std::string& error) {
    return FromBase64(text, out, error);
}
bool RecordSerializer::FromText(const std::string& text, PrevData& out, std::string& error) {
    return FromBase64(text, out, error);
}
