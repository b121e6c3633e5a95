/*
 * Formats numbers and date-times as text and reads date-times back; the one piece of state is a
 * process-wide group separator, read at each call, so a change affects later texts only.
 */
#include "data/Utility.h"

#include <cstdint>
#include <cstdlib>

#include "engine/util/Log.h"

std::string Utility::_groupSeparator = ",";

std::string Utility::GetLeadingZerosNumber(int number) {
    // Widened to 64 bits before the sign is dropped, because the smallest int has no positive
    // counterpart in an int.
    const int64_t value = number;
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    return value < 0 ? "-" + digits : digits;
}

std::string Utility::GetDecimalMarkNumber(int number) {
    const int64_t value = number;
    const std::string digits = std::to_string(value < 0 ? -value : value);
    std::string text = value < 0 ? "-" : "";
    for (size_t i = 0; i < digits.size(); ++i) {
        // Splits where the digits left, this one included, are a multiple of three: 1234567 at i =
        // 1 (six left) and i = 4 (three left).
        if (i > 0 && (digits.size() - i) % 3 == 0) text += _groupSeparator;
        text += digits[i];
    }
    return text;
}

void Utility::SetGroupSeparator(std::string separator) { _groupSeparator = std::move(separator); }

const std::string& Utility::GetGroupSeparator() { return _groupSeparator; }

// Always the local reading, so that StringToDateTime (which reads local) gets the same instant.
std::string Utility::DateTimeToString(const DateTime& date) { return date.ToLocalTime().ToString(); }

DateTime Utility::StringToDateTime(const std::string& timeString) {
    if (timeString.empty()) return DateTime::Today();
    if (auto parsed = DateTime::Parse(timeString, DateTime::Kind::Local)) return *parsed;
    Log::Error("UTILITY: unreadable date-time \"" + timeString + "\"; using today at 00:00");
    return DateTime::Today();
}
