#pragma once
// The stored form of the plain records: a self-describing binary object (CBOR) that names the
// record's type and every field, {"type": "PlayerStatistics", "fields": {"_foundTier": 1, ...}},
// and its Base64 text as kept under the preferences keys and sent to the game-data server.
// Reading checks the type and the shape of what it reads, so damaged bytes are refused with a
// reason instead of becoming a record.
#include <cstddef>
#include <string>

#include "data/PlayerStatistics.h"
#include "data/PrevData.h"

class RecordSerializer {
public:
    // Bounds of what is read at all: a record is a few kilobytes, so anything larger is damage.
    static constexpr size_t kMaxByteCount = 192 * 1024;
    static constexpr size_t kMaxTextLength = kMaxByteCount / 3 * 4;  // its Base64 text
    // The serialized bytes of a record.
    static std::string ObjectToByteArray(const PlayerStatistics& record);
    static std::string ObjectToByteArray(const PrevData& record);
    // Rebuilds a record from bytes; false with the reason in error (out untouched) unless the
    // bytes hold a record of that type whose fields have the right types and whose parallel
    // lists agree in length. A player record's value outside its range (skins and tiers of the
    // current catalogue, levels 0 to 5, counters from 0, energy 0 to 200000) falls back to its
    // first-run value, logged with its field, and the rest of the record is kept; an undo
    // history with such a value is refused. Never throws, whatever the bytes. Fields the bytes
    // lack keep their constructor values.
    static bool ByteArrayToObject(const std::string& arrBytes, PlayerStatistics& out, std::string& error);
    static bool ByteArrayToObject(const std::string& arrBytes, PrevData& out, std::string& error);

    // Base64 text of the serialized record.
    static std::string ToText(const PlayerStatistics& record);
    static std::string ToText(const PrevData& record);
    // Reads ToText's form; false with the reason when the text is not Base64 or not a record.
    [[nodiscard]] static bool FromText(const std::string& text, PlayerStatistics& out, std::string& error);
    [[nodiscard]] static bool FromText(const std::string& text, PrevData& out, std::string& error);
};
