#pragma once
// JSON read from outside the game (server replies, settings, the window placement, scene and
// prefab files, scripts' values) parsed with its nesting bounded while it is read: a document
// deeper than the bound is refused as soon as the parser reaches that depth, so no document the
// game keeps can make a copy, dump or comparison recurse without end (those recurse once per
// level). 64 levels hold every document the game uses with room to spare.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

class JsonDepth {
public:
    static constexpr int kMaxDepth = 64;

    // Strict JSON (no comments, nothing after the value). Not JSON, or nested deeper than
    // maxDepth: a discarded value (is_discarded()), with the reason in *error when given.
    static nlohmann::json Parse(std::string_view text, std::string* error = nullptr, int maxDepth = kMaxDepth);
    static nlohmann::ordered_json ParseOrdered(std::string_view text, std::string* error = nullptr,
                                               int maxDepth = kMaxDepth);
};
