#pragma once
// Resources by extension-less path under the assets folder ("RideData/Vantor_Building_Data",
// "Prefabs/People", "Fonts/NotoSans-Bold"). The loader finds the file by trying the known
// extensions and reports a missing one clearly: RESOURCES: not found: "path". Files are read
// through FileReader, so the same paths work in a build folder, an installed game and an APK.
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

class GameObject;

class Resources {
public:
    static constexpr const char* kAssetsEnvironment = "QUILLBY_ASSETS";  // a developer's assets folder

    // The assets folder, found at run time: `option` when given (--assets), else $QUILLBY_ASSETS,
    // else "assets" beside the program, else "../share/quillby/assets" from it (installed), else
    // "assets" one or two folders up (tools in a build folder); on Android the APK's "assets".
    // A folder counts when it holds Fonts/FontMap.json. None found: logged, the last one tried.
    static std::string FindAssetsRoot(const std::string& option);
    // The folder every resource path is below (FindAssetsRoot({}) until set).
    static void SetAssetsRoot(std::string root);
    static const std::string& GetAssetsRoot();

    // The file for a resource path, trying each extension in order ("" keeps an explicit one);
    // empty when absent (not logged).
    static std::string ResolvePath(std::string_view path, const std::vector<std::string>& extensions);
    // Text resources: ".xml", ".txt", ".json" tried in that order. False (logged) when absent.
    [[nodiscard]] static bool LoadText(std::string_view path, std::string& out);
    // A JSON resource (".json"); false (logged) when absent or malformed.
    [[nodiscard]] static bool LoadJson(std::string_view path, nlohmann::json& out);
    // A font file for "Fonts/<Name>": the assets folder first, then the font map
    // assets/Fonts/FontMap.json that names a file of the Fonts folder (and collection index) for
    // a name; the map is read once for each assets folder set.
    static bool ResolveFont(std::string_view path, std::string& filePath, int& faceIndex);
    // A prefab template by path ("Prefabs/People"): loaded once and cached; the template is
    // never awakened or updated. Null (logged) when absent or broken.
    static GameObject* LoadPrefab(std::string_view path);
    // Drops cached templates (tests).
    static void ClearCache();
};
