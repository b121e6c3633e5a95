#pragma once
// Number and date-time texts shown to the player or stored as text.
#include <string>

#include "engine/util/DateTime.h"

class Utility {
public:
    // At least two digits, zero-padded: 5 -> "05", 123 -> "123", -5 -> "-05".
    static std::string GetLeadingZerosNumber(int number);
    // Digit groups of three split by the group separator, no decimals: 1234567 -> "1,234,567".
    static std::string GetDecimalMarkNumber(int number);
    // The group separator of the player's culture; "," until set.
    static void SetGroupSeparator(std::string separator);
    static const std::string& GetGroupSeparator();

    // "yyyy/MM/dd HH:mm:ss" in local time (a UTC value is converted first).
    static std::string DateTimeToString(const DateTime& date);
    // Reads DateTimeToString's form as a local date-time. The empty text gives today at 00:00
    // (local); any other unreadable text is logged and gives the same.
    static DateTime StringToDateTime(const std::string& timeString);

private:
    static std::string _groupSeparator;
};
