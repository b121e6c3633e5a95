// Every text id the game names is in the one id list: ids preset on labels in scene and prefab
// files, the name keys of the ride catalogue, and the literal ids passed to the localization calls
// and the popup in the game's source folders. And no label the player reads carries words of its
// own: scene labels and texts set by the game's code hold numbers only, words come from the tables.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "engine/util/XmlDocument.h"
#include "tests/services/TextIdList.h"
#include "tests/support/HeadlessGame.h"

namespace {
namespace fs = std::filesystem;

// Calls whose string-literal arguments are text ids; for the label calls only the first
// argument is an id (the others are replaced values).
struct IdCall {
    const char* _name;
    bool _isEveryArgumentAnId;
};
// The game's source folders.
constexpr const char* kGameFolders[] = {"app", "board", "collection", "data", "playscreen", "services", "tutorial"};
// Scene data no player reads as game text: the engine's own demo and art sheets, and the desktop
// stand-in of the platform services, and the developer screens.
const std::set<std::string> kDeveloperSceneFiles = {"EngineDemo.json", "ArtSheet.json", "DesktopServiceOverlay.json",
                                                    "test.json", "StatlarkTest.json"};

constexpr IdCall kIdCalls[] = {
    {"GetLocalizedString", false},
    {"SetLabelLocalization", false},
    {"SetLabelLocalizationWithReplace", false},
    {"SetLocalizationString", false},
    {"SetLocalizationStringWithReplace", false},
    {"SetOnPopupUI", true},
};

// The top-level arguments of the call whose "(" is at `open`, each trimmed; nested brackets,
// lambdas and literals are kept whole.
std::vector<std::string> Arguments(const std::string& source, size_t open) {
    std::vector<std::string> args;
    std::string current;
    int depth = 0;
    for (size_t i = open; i < source.size(); ++i) {
        char c = source[i];
        if (c == '"' || c == '\'') {
            size_t end = i + 1;
            while (end < source.size() && source[end] != c) end += source[end] == '\\' ? 2 : 1;
            if (depth >= 1) current.append(source, i, end + 1 - i);
            i = end;
            continue;
        }
        if (c == '(' || c == '{' || c == '[') {
            if (depth++ == 0) continue;
        } else if (c == ')' || c == '}' || c == ']') {
            if (--depth == 0) {
                args.push_back(current);
                break;
            }
        } else if (c == ',' && depth == 1) {
            args.push_back(current);
            current.clear();
            continue;
        }
        current.push_back(c);
    }
    for (std::string& a : args) {
        size_t b = a.find_first_not_of(" \t\r\n"), e = a.find_last_not_of(" \t\r\n");
        a = b == std::string::npos ? std::string() : a.substr(b, e - b + 1);
    }
    return args;
}

// The literal text ids a source text passes to the calls above.
std::set<std::string> LiteralIds(const std::string& source) {
    static const std::regex literalId("\"([A-Za-z_][A-Za-z0-9_]*)\"");
    std::set<std::string> ids;
    for (const IdCall& call : kIdCalls) {
        const std::regex use(std::string("\\b") + call._name + "\\s*\\(");
        for (auto it = std::sregex_iterator(source.begin(), source.end(), use); it != std::sregex_iterator(); ++it) {
            size_t open = static_cast<size_t>(it->position() + it->length() - 1);
            std::vector<std::string> args = Arguments(source, open);
            for (size_t k = 0; k < args.size() && (k == 0 || call._isEveryArgumentAnId); ++k) {
                std::smatch m;
                if (std::regex_match(args[k], m, literalId)) ids.insert(m[1]);
            }
        }
    }
    return ids;
}

// Ids preset in scene data: any "localizationId" member, and every text member of a
// TextLocalizationController.
void CollectSceneIds(const nlohmann::json& node, std::set<std::string>& ids) {
    if (node.is_array()) {
        for (const auto& child : node) CollectSceneIds(child, ids);
        return;
    }
    if (!node.is_object()) return;
    bool isController = node.value("type", std::string()) == "TextLocalizationController";
    for (const auto& [key, value] : node.items()) {
        std::string lower = key;
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (value.is_string() && (isController ? key != "type" : lower.find("localizationid") != std::string::npos))
            ids.insert(value.get<std::string>());
        CollectSceneIds(value, ids);
    }
}

// Words (letters of any script) in a text; digits, signs and spaces are no words, nor is the
// multiplier "x" of a counter ("x10", or "x" alone before a number is appended).
bool HasWords(const std::string& text) {
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const bool isMultiplier =
            c == 'x' &&
            (text.size() == 1 || (i + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[i + 1]))));
        if ((std::isalpha(c) && !isMultiplier) || c >= 0x80) return true;
    }
    return false;
}

// The texts of the Text labels in scene data that hold words, each with its object's name.
void CollectLabelWords(const nlohmann::json& node, const std::string& object, std::vector<std::string>& found) {
    if (node.is_array()) {
        for (const auto& child : node) CollectLabelWords(child, object, found);
        return;
    }
    if (!node.is_object()) return;
    const std::string name = node.value("name", object);
    if (node.value("type", std::string()) == "Text" && node.contains("text") && node["text"].is_string() &&
        HasWords(node["text"].get<std::string>()))
        found.push_back(name + ": \"" + node["text"].get<std::string>() + "\"");
    for (const auto& [key, value] : node.items()) CollectLabelWords(value, name, found);
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

class TextIdUsageTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<std::string> list = ReadTextIdList();
        _listed.insert(list.begin(), list.end());
        ASSERT_FALSE(_listed.empty()) << TextIdListPath();
    }
    void ExpectListed(const std::set<std::string>& ids, const fs::path& where) {
        for (const std::string& id : ids) EXPECT_TRUE(_listed.count(id)) << where << " uses \"" << id << "\"";
    }
    HeadlessGame _game;
    std::set<std::string> _listed;
    fs::path _assets = Resources::GetAssetsRoot();
};
}  // namespace

TEST(TextIdScanTest, FindsTheLiteralIdsOfTheLocalizationCallsOnly) {
    struct Case {
        const char* source;
        std::set<std::string> ids;
    };
    const Case cases[] = {
        {R"(texts.SetLabelLocalization("Result_View", _label);)", {"Result_View"}},
        {R"(t->SetLabelLocalizationWithReplace("Result_Coin", label, "*", "12");)", {"Result_Coin"}},
        {R"(c.SetLocalizationStringWithReplace ( "Gacha_Result", "@", name );)", {"Gacha_Result"}},
        {R"(SetLocalizationString(isMuted ? "Setting_Music_On" : "Setting_Music_Off");)", {}},
        {R"(SetLabelLocalization(key, label); GetLocalizedString(std::string("X"));)", {}},
        {"popup->SetOnPopupUI(\"Pop_Restart_Title\", \"Pop_Restart_Text\",\n  \"Button_Yes\", \"Button_No\",\n"
         "  [this] { Log::Info(\"Restart\"); Go(\"GameScene\"); }, nullptr);",
         {"Pop_Restart_Title", "Pop_Restart_Text", "Button_Yes", "Button_No"}},
        {R"(SetOnPopupUI("", "Login_Text01", "Button_Yes", "Button_No", {}, {});)",
         {"Login_Text01", "Button_Yes", "Button_No"}},
        {R"x(Log::Info("SetLabelLocalization(\"Nope\")"); // SetOnPopupUIs("A"))x", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(LiteralIds(c.source), c.ids) << c.source;
}

TEST_F(TextIdUsageTest, ScenesAndPrefabsPresetOnlyListedIds) {
    size_t files = 0;
    for (const char* folder : {"Scenes", "Prefabs"}) {
        for (const auto& entry : fs::directory_iterator(_assets / folder)) {
            if (entry.path().extension() != ".json") continue;
            ++files;
            nlohmann::json scene = nlohmann::json::parse(ReadFile(entry.path()), nullptr, false);
            ASSERT_FALSE(scene.is_discarded()) << entry.path() << " is not JSON";
            std::set<std::string> ids;
            CollectSceneIds(scene, ids);
            ExpectListed(ids, entry.path());
        }
    }
    EXPECT_GT(files, 0u);
}

TEST_F(TextIdUsageTest, TheRideCataloguesNameKeysAreListed) {
    fs::path path = _assets / "RideData" / "Vantor_Building_Data.xml";
    std::ifstream in(path, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    XmlDocument doc;
    ASSERT_TRUE(doc.Parse(text)) << path << ": " << doc.GetError();
    const XmlNode* building = doc.FindPath("BUILDING");
    ASSERT_TRUE(building) << path;
    std::set<std::string> ids;
    for (const XmlNode* tier = building->first_node(); tier; tier = tier->next_sibling())
        for (const XmlNode* skin = tier->first_node(); skin; skin = skin->next_sibling()) {
            const XmlNode* name = XmlDocument::FindChildElement(skin, "NAME");
            ids.emplace(name ? XmlDocument::ChildValue(name) : std::string_view{});
        }
    EXPECT_EQ(ids.size(), 140u) << "one name per skin";
    ExpectListed(ids, path);
}

TEST_F(TextIdUsageTest, LiteralIdsInTheGameCodeAreListed) {
    fs::path root = _assets.parent_path();
    size_t files = 0;
    for (const char* folder : kGameFolders) {
        if (!fs::is_directory(root / folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            std::string extension = entry.path().extension().string();
            if (extension != ".cpp" && extension != ".h") continue;
            ++files;
            ExpectListed(LiteralIds(ReadFile(entry.path())), entry.path());
        }
    }
    EXPECT_GT(files, 0u);
}

TEST_F(TextIdUsageTest, SceneLabelsHoldNoWordsOfTheirOwn) {
    for (const char* folder : {"Scenes", "Prefabs"}) {
        for (const auto& entry : fs::directory_iterator(_assets / folder)) {
            if (entry.path().extension() != ".json" || kDeveloperSceneFiles.count(entry.path().filename().string()))
                continue;
            nlohmann::json scene = nlohmann::json::parse(ReadFile(entry.path()), nullptr, false);
            ASSERT_FALSE(scene.is_discarded()) << entry.path() << " is not JSON";
            std::vector<std::string> found;
            CollectLabelWords(scene, "", found);
            for (const std::string& label : found)
                ADD_FAILURE() << entry.path() << " " << label
                              << ": give the label a text id (TextLocalizationController)";
        }
    }
}

TEST_F(TextIdUsageTest, TheGameCodeSetsNoWordsOnLabels) {
    // A literal with words passed straight to SetText, alone or joined to a number.
    static const std::regex literalText(R"(SetText\s*\([^;]*?"([^"\\]*)\")");
    EXPECT_TRUE(std::regex_search(std::string(R"(_label->SetText(std::to_string(n) + " coins");)"), literalText));
    fs::path root = _assets.parent_path();
    for (const char* folder : kGameFolders) {
        if (!fs::is_directory(root / folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            std::string extension = entry.path().extension().string();
            if (extension != ".cpp" && extension != ".h") continue;
            const std::string source = ReadFile(entry.path());
            for (auto it = std::sregex_iterator(source.begin(), source.end(), literalText);
                 it != std::sregex_iterator(); ++it)
                if (HasWords((*it)[1])) ADD_FAILURE() << entry.path() << ": " << it->str() << " (use a text id)";
        }
    }
}
