#include "engine/util/NumberGrouping.h"

std::string NumberGrouping::GetGroupSeparator(std::string_view languageTag) { return GetTableSeparator(languageTag); }
