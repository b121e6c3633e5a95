#include "data/RecordSerializer.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <exception>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "catalogue/RideManager.h"
#include "engine/util/Base64.h"
#include "engine/util/Log.h"

namespace {
// Both keys and the names from TypeName are part of the stored format: changing one makes the
// records already stored unreadable.
constexpr const char* kTypeKey = "type";
constexpr const char* kFieldsKey = "fields";
// The library's CBOR reader recurses once per nesting level; a record nests three deep.
constexpr int kMaxDepth = 16;
// The last tick of the year 9999, the end of the date-time range.
constexpr int64_t kMaxDateTimeTicks = 3'155'378'975'999'999'999;
constexpr int32_t kMaxCumulativeGatchaCount = 10;
constexpr int32_t kMaxSkinLevel = 5;

// The overload follows from the record's static type, so writer and reader use the same name
// without passing it along.
const char* TypeName(const PlayerStatistics&) { return "PlayerStatistics"; }
const char* TypeName(const PrevData&) { return "PrevData"; }

// Builds the document as the library's reader does, but stops at what the bytes cannot hold: a
// container that claims more items than bytes are left (the library would throw "excessive array
// size" or reserve for it), or nesting deeper than any record (the reader recurses per level).
class BoundedSax : public nlohmann::detail::json_sax_dom_parser<nlohmann::ordered_json> {
    using Base = nlohmann::detail::json_sax_dom_parser<nlohmann::ordered_json>;

public:
    // The false turns off exceptions in the base parser. The library calls the handler through its
    // static type, so the functions below take effect only when sax_parse gets a BoundedSax
    // pointer.
    BoundedSax(nlohmann::ordered_json& root, size_t byteCount) : Base(root, false), _byteCount(byteCount) {}

    // Enter comes first, so a refused length never reaches the base parser; returning false ends
    // the parse.
    bool start_object(std::size_t length) { return Enter(length) && Base::start_object(length); }
    bool start_array(std::size_t length) { return Enter(length) && Base::start_array(length); }
    bool end_object() {
        // Closing a container takes back its level, so _depth counts the containers open now and
        // siblings do not add up.
        --_depth;
        return Base::end_object();
    }
    bool end_array() {
        --_depth;
        return Base::end_array();
    }
    // Hides the base handler, whose own error flag therefore stays unset; IsFailed is the one to
    // ask.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) {
        _isFailed = true;
        return false;
    }
    bool IsFailed() const { return _isFailed; }

private:
    bool Enter(std::size_t length) {
        // The library passes -1 for a container of indefinite length, which states no count in
        // advance. It skips the count check, since its items still have to be present in the
        // input.
        const bool isUnsized = length == static_cast<std::size_t>(-1);
        // An item takes at least one byte, so no container can hold more items than the whole
        // input has bytes: a claim of 1000000 items in 200 bytes ends here. The sixteenth nested
        // container is accepted, the seventeenth refused.
        if (++_depth > kMaxDepth || (!isUnsized && length > _byteCount)) {
            _isFailed = true;
            return false;
        }
        return true;
    }

    size_t _byteCount;
    int _depth = 0;
    bool _isFailed = false;
};

// The three per-skin lists describe the same skins: same tiers, same skins per tier.
template <class A, class B>
bool SameShape(const std::vector<std::vector<A>>& a, const std::vector<std::vector<B>>& b) {
    // Comparing the tier counts first keeps b[i] in bounds in the loop.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].size() != b[i].size()) return false;
    return true;
}

// Returns false so that a check can store its reason and leave in one statement.
bool Fail(std::string& error, std::string reason) {
    error = std::move(reason);
    return false;
}

// Both ends are included. The 64-bit parameters let int32_t counters and int64_t ticks share the
// check.
bool InRange(int64_t value, int64_t low, int64_t high) { return value >= low && value <= high; }

std::string RangeError(const char* field, int64_t value, int64_t low, int64_t high) {
    return std::string("\"") + field + "\" is " + std::to_string(value) + ", outside " + std::to_string(low) + " to " +
           std::to_string(high);
}

// A value out of its range falls back to its first-run value, named in a line; the record
// keeps every other value.
template <class T>
void FallBack(const char* field, T& value, T firstRun, const std::string& shown, const std::string& range,
              const std::string& where = {}) {
    Log::Error(std::string("GAMEDATA: record field \"") + field + "\"" + where + " is " + shown + ", outside " + range +
               "; its first-run value is used, the rest of the record is kept");
    value = firstRun;
}

void CheckInt(const char* field, int32_t& value, int64_t low, int64_t high, int32_t firstRun,
              const std::string& where = {}) {
    if (!InRange(value, low, high))
        FallBack(field, value, firstRun, std::to_string(value), std::to_string(low) + " to " + std::to_string(high),
                 where);
}

// Values the game reads without checking must lie where it expects them: skins the catalogue
// has, levels 0 to 5, non-negative counters, energy within the gauge. A record written for a
// larger catalogue keeps its extra entries (growth never removes), so those are checked only for
// sign. A value out of range falls back to its first-run value (logged with its field); only
// skin lists of different shapes, which no single value can mend, refuse the record.
bool CheckValues(PlayerStatistics& record, std::string& error) {
    if (!SameShape(record._skinLevelList, record._skinCurrentCountList) ||
        !SameShape(record._skinLevelList, record._skinNewList))
        return Fail(error, "the skin level, count and new-flag lists differ in shape");
    const RideManager& catalogue = RideManager::GetSharedInstance();
    const int tierCount = catalogue.GetRideCount();
    CheckInt("_foundTier", record._foundTier, 1, tierCount > 0 ? tierCount : INT32_MAX, 1);
    for (size_t i = 0; i < record._selectedSkinIndexList.size(); ++i) {
        const int tier = static_cast<int>(i) + 1;
        const int high = tier <= tierCount ? catalogue.GetSkinCount(tier) - 1 : INT32_MAX;
        CheckInt("_selectedSkinIndexList", record._selectedSkinIndexList[i], 0, high, 0,
                 " (tier " + std::to_string(tier) + ")");
    }
    for (size_t i = 0; i < record._skinLevelList.size(); ++i)
        for (size_t j = 0; j < record._skinLevelList[i].size(); ++j) {
            // Tier 1's basic skin is owned from the first run with one copy.
            const int32_t firstRun = i == 0 && j == 0 ? 1 : 0;
            const std::string where = " (tier " + std::to_string(i + 1) + ", skin " + std::to_string(j) + ")";
            CheckInt("_skinLevelList", record._skinLevelList[i][j], 0, kMaxSkinLevel, firstRun, where);
            CheckInt("_skinCurrentCountList", record._skinCurrentCountList[i][j], 0, INT32_MAX, firstRun, where);
        }
    constexpr std::array<int32_t, kStartItemTypeCount> kFirstRunStartItems = {0, 3, 3};
    for (size_t k = 0; k < record._startItemCount.size(); ++k)
        CheckInt("_startItemCount", record._startItemCount[k], 0, INT32_MAX, kFirstRunStartItems[k],
                 " (item " + std::to_string(k) + ")");
    CheckInt("_coin", record._coin, 0, INT32_MAX, 1000);
    CheckInt("_bestScore", record._bestScore, 0, INT32_MAX, 0);
    CheckInt("_skillPointRechargeItem", record._skillPointRechargeItem, 0, INT32_MAX, 10);
    CheckInt("_gatchaCount", record._gatchaCount, 0, INT32_MAX, 0);
    CheckInt("_cumulativeGatchaCount", record._cumulativeGatchaCount, 0, kMaxCumulativeGatchaCount, 0);
    CheckInt("_pendingResultPopulation", record._pendingResultPopulation, -1, INT32_MAX, -1);
    const float maxSkillPoint = static_cast<float>(PlayerStatistics::kMaxSkillPoint);
    if (!std::isfinite(record._skillPoint) || record._skillPoint < 0 || record._skillPoint > maxSkillPoint)
        FallBack("_skillPoint", record._skillPoint, 0.0f, std::to_string(record._skillPoint),
                 "0 to " + std::to_string(PlayerStatistics::kMaxSkillPoint));
    // Long past, as the first run sets them: no fever running, a free draw may be granted.
    const DateTime longAgo = DateTime::Today().AddYears(-10);
    for (auto [name, time] : {std::pair{"_feverModeExpireTime", &record._feverModeExpireTime},
                              std::pair{"_dailyFreeGatchaTime", &record._dailyFreeGatchaTime}})
        if (!InRange(time->GetTicks(), 0, kMaxDateTimeTicks))
            FallBack(name, *time, longAgo, std::to_string(time->GetTicks()) + " ticks",
                     "0 to " + std::to_string(kMaxDateTimeTicks));
    return true;
}

bool CheckValues(const PrevData& record, std::string& error) {
    // An empty history has zero of both, skips the loops below and is accepted.
    if (record._prevRideIndexList.size() != record._prevScoreList.size())
        return Fail(error, "snapshots and scores differ in count (" + std::to_string(record._prevRideIndexList.size()) +
                               " and " + std::to_string(record._prevScoreList.size()) + ")");
    const int tierCount = RideManager::GetSharedInstance().GetRideCount();
    // Every snapshot covers the same square board, with tiers of the catalogue.
    for (const auto& snapshot : record._prevRideIndexList) {
        const size_t cells = snapshot.size();
        // Finds the smallest side whose square reaches the tile count: 25 tiles give 5 and pass,
        // while 24 also give 5 and fail because 25 is not 24.
        size_t side = 0;
        while (side * side < cells) ++side;
        // Zero tiles need their own test, as 0 is the square of 0. Comparing with the first
        // snapshot keeps one board size throughout the history.
        if (cells == 0 || side * side != cells || cells != record._prevRideIndexList.front().size())
            return Fail(error, "a snapshot of " + std::to_string(cells) + " tiles is not a whole board");
        for (int32_t tier : snapshot) {
            // 0 stays valid because it marks an empty tile.
            const int high = tierCount > 0 ? tierCount : INT32_MAX;
            if (!InRange(tier, 0, high)) return Fail(error, RangeError("_prevRideIndexList", tier, 0, high));
        }
    }
    for (int32_t score : record._prevScoreList)
        if (score < 0) return Fail(error, RangeError("_prevScoreList", score, 0, INT32_MAX));
    return true;
}

// Writes a record's document, {"type": ..., "fields": {...}}, in CBOR straight from its fields,
// with the same bytes the JSON library writes for the record's JSON form: the shortest head for
// every length and integer, floats as single precision, NaN and infinities as half precision.
// The per-turn save writes this, so it builds no document on the way.
class CborWriter {
public:
    explicit CborWriter(std::string& out) : _out(out) {}

    void Head(uint8_t major, uint64_t n) {
        if (n <= 0x17) {
            Byte(major | static_cast<uint8_t>(n));
        } else if (n <= UINT8_MAX) {
            Byte(major | 0x18);
            Byte(static_cast<uint8_t>(n));
        } else if (n <= UINT16_MAX) {
            Byte(major | 0x19);
            BigEndian(n, 2);
        } else if (n <= UINT32_MAX) {
            Byte(major | 0x1A);
            BigEndian(n, 4);
        } else {
            Byte(major | 0x1B);
            BigEndian(n, 8);
        }
    }
    void Write(bool value) { Byte(value ? 0xF5 : 0xF4); }
    template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) void Write(T value) {
        if constexpr (std::is_signed_v<T>) {
            if (value < 0) {
                Head(0x20, static_cast<uint64_t>(-1 - static_cast<int64_t>(value)));
                return;
            }
        }
        Head(0x00, static_cast<uint64_t>(value));
    }
    void Write(float value) {
        if (std::isnan(value)) return Bytes({0xF9, 0x7E, 0x00});
        if (std::isinf(value)) return Bytes({0xF9, static_cast<uint8_t>(value > 0 ? 0x7C : 0xFC), 0x00});
        uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        Byte(0xFA);
        BigEndian(bits, 4);
    }
    void Write(const DateTime& time) { Write(time.GetTicks()); }
    void Write(std::string_view text) {
        Head(0x60, text.size());
        _out.append(text);
    }
    void Write(const char* text) { Write(std::string_view(text)); }
    template <class T>
    void Write(const std::vector<T>& list) {
        Head(0x80, list.size());
        for (const T& element : list) Write(element);
    }
    template <class T, size_t N>
    void Write(const std::array<T, N>& list) {
        Head(0x80, N);
        for (const T& element : list) Write(element);
    }

private:
    void Byte(uint8_t value) { _out.push_back(static_cast<char>(value)); }
    void Bytes(std::initializer_list<uint8_t> values) {
        for (uint8_t value : values) Byte(value);
    }
    void BigEndian(uint64_t value, int byteCount) {
        for (int k = byteCount - 1; k >= 0; --k) Byte(static_cast<uint8_t>(value >> (8 * k)));
    }

    std::string& _out;
};

template <class Record>
std::string Serialize(const Record& record) {
    size_t fieldCount = 0;
    Record::ForEachField(record, [&](const char*, const auto&) { ++fieldCount; });
    std::string bytes;
    bytes.reserve(512);
    CborWriter writer(bytes);
    writer.Head(0xA0, 2);
    writer.Write(kTypeKey);
    writer.Write(TypeName(record));
    writer.Write(kFieldsKey);
    writer.Head(0xA0, fieldCount);
    Record::ForEachField(record, [&](const char* name, const auto& field) {
        writer.Write(name);
        writer.Write(field);
    });
    return bytes;
}

// A text of outside origin shown in a line: at most 40 bytes.
std::string Shown(const std::string& text) { return text.size() <= 40 ? text : text.substr(0, 40) + "..."; }

template <class Record>
bool DeserializeChecked(const std::string& bytes, Record& out, std::string& error) {
    const char* expected = TypeName(out);
    if (bytes.size() > RecordSerializer::kMaxByteCount)
        return Fail(error, std::string("a ") + expected + " of " + std::to_string(bytes.size()) +
                               " bytes, beyond the bound of " + std::to_string(RecordSerializer::kMaxByteCount));
    nlohmann::ordered_json document;
    BoundedSax sax(document, bytes.size());
    const bool isParsed = nlohmann::ordered_json::sax_parse(bytes.begin(), bytes.end(), &sax,
                                                            nlohmann::ordered_json::input_format_t::cbor, true);
    if (!isParsed || sax.IsFailed() || document.is_discarded())
        return Fail(error, "not a serialized record (" + std::to_string(bytes.size()) + " bytes)");
    auto type = document.is_object() ? document.find(kTypeKey) : document.end();
    if (type == document.end() || !type->is_string())
        return Fail(error, std::string("not a serialized record: no type (expected ") + expected + ")");
    if (type->get_ref<const std::string&>() != expected)
        return Fail(error,
                    "a " + Shown(type->get_ref<const std::string&>()) + " where a " + expected + " was expected");
    auto fields = document.find(kFieldsKey);
    if (fields == document.end() || !fields->is_object())
        return Fail(error, std::string("a ") + expected + " without its fields");
    Record record;
    if (!Record::FromJson(*fields, record, error)) return false;
    if (!CheckValues(record, error)) return false;
    out = std::move(record);
    return true;
}

// Whatever the bytes hold, the answer is a record or a reason: no fault of the library or of
// memory leaves here.
template <class Record>
bool Deserialize(const std::string& bytes, Record& out, std::string& error) {
    try {
        // out is assigned only in the last step of DeserializeChecked, so an exception on the way
        // there leaves it as it was.
        return DeserializeChecked(bytes, out, error);
    } catch (const std::exception& e) {
        return Fail(error, std::string("not a serialized record: ") + e.what());
    } catch (...) {
        return Fail(error, "not a serialized record");
    }
}

template <class Record>
bool FromBase64(const std::string& text, Record& out, std::string& error) {
    // Refuses an overlong text before memory is spent on decoding it. The bound is 262144
    // characters, the encoded length of 196608 bytes.
    if (text.size() > RecordSerializer::kMaxTextLength)
        return Fail(error, "a text of " + std::to_string(text.size()) + " characters, beyond the bound of " +
                               std::to_string(RecordSerializer::kMaxTextLength));
    std::optional<std::string> bytes = Base64::Decode(text);
    if (!bytes) return Fail(error, "not Base64 text (" + std::to_string(text.size()) + " characters)");
    // The byte bound is tested again in there, since ByteArrayToObject enters at that point
    // without a text.
    return Deserialize(*bytes, out, error);
}
}  // namespace

// The public overloads fix the two record types the templates are used with. Another type needs
// its own TypeName and CheckValues as well as ToJson and FromJson.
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
