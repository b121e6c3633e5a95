#include "engine/util/NumberGrouping.h"

#include <array>
#include <utility>

namespace {
constexpr std::string_view kNoBreakSpace = "\u00a0";
constexpr std::string_view kNarrowNoBreakSpace = "\u202f";

// The text languages of the string tables.
constexpr std::array<std::pair<std::string_view, std::string_view>, 18> kSeparatorList{{
    {"da", "."},
    {"de", "."},
    {"en", ","},
    {"es", "."},
    {"fr", kNarrowNoBreakSpace},
    {"id", "."},
    {"it", "."},
    {"ja", ","},
    {"ko", ","},
    {"ms", ","},
    {"nb", kNoBreakSpace},
    {"pt", "."},
    {"ru", kNoBreakSpace},
    {"sv", kNoBreakSpace},
    {"th", ","},
    {"vi", "."},
    {"zh-Hans", ","},
    {"zh-Hant", ","},
}};
}  // namespace

std::string NumberGrouping::GetTableSeparator(std::string_view languageTag) {
    for (const auto& [tag, separator] : kSeparatorList)
        if (tag == languageTag) return std::string(separator);
    return ",";
}
