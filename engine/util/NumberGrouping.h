#pragma once
// The digit-group separator of a language ("1,234" in English, "1.234" in German), by BCP 47 tag.
// The desktop asks ICU; the web, which has no ICU, reads a table of the languages the game's texts
// are written in (a test holds the table to ICU's answers).
#include <string>
#include <string_view>

class NumberGrouping {
public:
    // The separator as UTF-8 (a no-break space in Russian, a narrow one in French); "," for an
    // empty or unknown tag.
    static std::string GetGroupSeparator(std::string_view languageTag);
    // The table's separator; "," for a tag it does not hold.
    static std::string GetTableSeparator(std::string_view languageTag);
};
