#include "engine/util/JsonDepth.h"

#include <exception>

namespace {
// The library's own document builder, stopped at the first container past the bound; the
// parser then stops too, so nothing past the bound is read or kept.
template <class Json>
class DepthBoundedSax : public nlohmann::detail::json_sax_dom_parser<Json> {
    using Base = nlohmann::detail::json_sax_dom_parser<Json>;

public:
    DepthBoundedSax(Json& root, int maxDepth) : Base(root, false), _maxDepth(maxDepth) {}

    bool start_object(std::size_t length) { return Enter() && Base::start_object(length); }
    bool start_array(std::size_t length) { return Enter() && Base::start_array(length); }
    bool end_object() {
        --_depth;
        return Base::end_object();
    }
    bool end_array() {
        --_depth;
        return Base::end_array();
    }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) {
        if (_error.empty()) _error = std::string(e.what()) + " (at byte " + std::to_string(position) + ")";
        return false;
    }
    const std::string& GetError() const { return _error; }

private:
    bool Enter() {
        if (++_depth <= _maxDepth) return true;
        if (_error.empty()) _error = "nested deeper than " + std::to_string(_maxDepth) + " levels";
        return false;
    }

    int _maxDepth;
    int _depth = 0;
    std::string _error;
};

template <class Json>
Json ParseBounded(std::string_view text, std::string* error, int maxDepth) {
    Json document;
    DepthBoundedSax<Json> sax(document, maxDepth);
    bool isParsed = false;
    try {
        isParsed = Json::sax_parse(text.begin(), text.end(), &sax, nlohmann::detail::input_format_t::json, true);
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return Json(nlohmann::detail::value_t::discarded);
    }
    if (!isParsed || !sax.GetError().empty()) {
        if (error) *error = sax.GetError().empty() ? "not JSON" : sax.GetError();
        return Json(nlohmann::detail::value_t::discarded);
    }
    return document;
}
}  // namespace

nlohmann::json JsonDepth::Parse(std::string_view text, std::string* error, int maxDepth) {
    return ParseBounded<nlohmann::json>(text, error, maxDepth);
}

nlohmann::ordered_json JsonDepth::ParseOrdered(std::string_view text, std::string* error, int maxDepth) {
    return ParseBounded<nlohmann::ordered_json>(text, error, maxDepth);
}
