#pragma once
// Base64 in the standard alphabet with padding (RFC 4648).
#include <optional>
#include <string>

class Base64 {
public:
    static std::string Encode(const std::string& bytes);
    // Returns nullopt for text that is not valid padded Base64 (wrong length, foreign characters,
    // misplaced padding). Whitespace is not accepted.
    [[nodiscard]] static std::optional<std::string> Decode(const std::string& text);
};
