#include "engine/util/NumberGrouping.h"

#include <unicode/dcfmtsym.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "engine/util/Log.h"

std::string NumberGrouping::GetGroupSeparator(std::string_view languageTag) {
    if (languageTag.empty()) return ",";
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale = icu::Locale::forLanguageTag(std::string(languageTag), status);
    icu::DecimalFormatSymbols symbols(locale, status);
    if (U_FAILURE(status)) {
        Log::Error("NUMBERS: no number symbols for \"" + std::string(languageTag) + "\" (" + u_errorName(status) +
                   "); \",\" used");
        return ",";
    }
    std::string separator;
    symbols.getConstSymbol(icu::DecimalFormatSymbols::kGroupingSeparatorSymbol).toUTF8String(separator);
    return separator.empty() ? std::string(",") : separator;
}
