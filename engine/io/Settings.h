#pragma once
// Deployment settings (server addresses and keys, ad keys, store addresses, leaderboard and
// achievement ids, the AES key and IV): one JSON object, built-in defaults overlaid by the
// settings file. Values are read by dotted-free flat keys ("GameDataServerUrl").
#include <string>

#include <nlohmann/json.hpp>

class Settings {
public:
    // Replaces every value (the app installs defaults, then the file); they are also the
    // defaults a value of the wrong type falls back to.
    static void SetDefaults(const nlohmann::json& values);
    // Overlays the values of a JSON file; false (logged) when it is unreadable, malformed,
    // nested deeper than 64 levels or larger than 1 MiB, in which case the earlier values stay
    // and the file (unless unreadable) is moved aside to "<file>.damaged". A value whose type
    // differs from its default's is logged with its key and not taken. Outside developer mode,
    // values marked for development only ("dev-only-...") are named in an error line.
    [[nodiscard]] static bool LoadFile(const std::string& filePath);
    static void Set(const std::string& key, const nlohmann::json& value);

    // A value of another type than asked for is logged once with its key; the default is used.
    static std::string GetString(const std::string& key, const std::string& fallback = "");
    static int GetInt(const std::string& key, int fallback = 0);
    static float GetFloat(const std::string& key, float fallback = 0);
    static bool GetBool(const std::string& key, bool fallback = false);
    static const nlohmann::json& GetAll();
};
