#include "catalogue/RideManager.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "engine/io/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/util/Log.h"
#include "engine/util/XmlDocument.h"

namespace {

constexpr const char* kDocumentElement = "BUILDING";

// The tables while they are being read. skinCount begins with an entry for tier 0 and is indexed
// by tier; the others begin at tier 1 and are indexed by tier - 1. After two tiers skinCount holds
// three elements and the others two.
struct Catalogue {
    std::vector<int> skinCount{1};
    std::vector<std::vector<std::string>> nameList;
    std::vector<std::vector<RarityType>> rarityList;
    std::vector<std::vector<std::array<float, RideManager::kLevelCount>>> feeList;
    std::vector<std::vector<std::array<float, RideManager::kLevelCount>>> skillPointList;
    std::vector<std::vector<std::array<int, RideManager::kLevelCount>>> requiredCountList;
};

// The result is a view into the same characters, so it lives only as long as they do. Text of
// nothing but white space gives an empty view.
std::string_view Trim(std::string_view text) {
    const char* kSpace = " \t\r\n";
    size_t first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    size_t last = text.find_last_not_of(kSpace);
    return text.substr(first, last - first + 1);
}

// True for empty text, which SplitDecimal relies on for a missing whole or fraction part; a caller
// that needs a digit checks for emptiness itself.
bool IsDigits(std::string_view text) {
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// Accepted decimal syntax: digits with an optional point and fraction digits ("12", "2.5",
// "0.125", ".5"); no sign, exponent or group separators.
bool SplitDecimal(std::string_view text, std::string_view& whole, std::string_view& fraction) {
    size_t point = text.find('.');
    whole = text.substr(0, point);
    fraction = point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
    // Refuses "" and "."; the next line refuses "12.". A second point, as in "1.2.3", stays in the
    // fraction and fails the digit test.
    if (whole.empty() && fraction.empty()) return false;
    if (point != std::string_view::npos && fraction.empty()) return false;
    return IsDigits(whole) && IsDigits(fraction);
}

// A percentage text as whole hundredths of a percent, rounded on its exact decimal digits to
// the nearest, an exact half to the even neighbour (2.5 -> 250, 1.234 -> 123, 0.125 -> 12).
// Rounding the digits rather than a binary double keeps 1.015 an exact half (-> 102).
bool ParsePercentHundredths(std::string_view text, int& out) {
    std::string_view whole, fraction;
    if (!SplitDecimal(text, whole, fraction)) return false;
    // Leading zeros go first so that the length test counts only digits that matter: "0007"
    // becomes "7", and "000" becomes empty and counts as 0.
    size_t firstNonZero = whole.find_first_not_of('0');
    whole = firstNonZero == std::string_view::npos ? std::string_view{} : whole.substr(firstNonZero);
    if (whole.size() > 3) {  // 1000 % or more: past any sensible fee, and keeps the arithmetic small
        // Lies above the 10000 limit in ReadTier, so the text is reported as a percentage above
        // 100 and not as a malformed number.
        out = 1000 * 100;
        return true;
    }
    int value = 0;
    for (char c : whole) value = value * 10 + (c - '0');
    // Missing fraction digits count as zeros: "2.5" goes from 2 to 25 to 250.
    for (size_t i = 0; i < 2; ++i) value = value * 10 + (i < fraction.size() ? fraction[i] - '0' : 0);
    if (fraction.size() > 2) {
        std::string_view rest = fraction.substr(2);
        // Looks at the digits after the second decimal. "0.1251" has value 12 and rest "51", past
        // half, so it becomes 13; "0.1250" has rest "50", an exact half, and stays at the even 12.
        bool isPastHalf = rest[0] > '5' || (rest[0] == '5' && rest.find_first_not_of('0', 1) != std::string_view::npos);
        bool isHalf = rest[0] == '5' && !isPastHalf;
        if (isPastHalf || (isHalf && value % 2 == 1)) ++value;
    }
    out = value;
    return true;
}

bool ParseDecimal(std::string_view text, float& out) {
    std::string_view whole, fraction;
    if (!SplitDecimal(text, whole, fraction)) return false;
    // strtod, not std::from_chars: the web build's libc++ has no floating-point from_chars; the
    // text is plain digits with at most one point here, which both read alike.
    const std::string copy(text);
    char* end = nullptr;
    const double value = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size()) return false;
    if (value > 3.0e38) return false;
    out = static_cast<float>(value);
    return true;
}

bool ParseWholeNumber(std::string_view text, int& out) {
    if (text.empty() || !IsDigits(text)) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // A number too large for int comes back with an error code, so overflow is refused and does
    // not wrap.
    return ec == std::errc() && end == text.data() + text.size();
}

const char* NodeKindName(rapidxml::node_type type) {
    switch (type) {
        case rapidxml::node_comment: return "a comment";
        case rapidxml::node_pi: return "a processing instruction";
        case rapidxml::node_data:
        case rapidxml::node_cdata: return "text";
        default: return "a non-element node";
    }
}

class CatalogueReader {
public:
    CatalogueReader(const std::string& xml, const std::string& label) : _xml(xml), _label(label) {}

    bool Read(Catalogue& out) {
        XmlDocument document;
        // Comments and processing instructions are kept so that one standing among the tier or
        // skin nodes is reported instead of silently shifting the positions.
        if (!document.Parse(_xml, true)) {
            return Fail("not well-formed XML at line " + std::to_string(document.GetErrorLine()) + ": " +
                        document.GetError());
        }
        XmlNode* building = document.GetDocumentElement();
        if (XmlDocument::Name(building) != kDocumentElement) {
            return Fail("the document element is \"" + std::string(XmlDocument::Name(building)) + "\", expected \"" +
                        kDocumentElement + "\"");
        }
        int tier = 0;
        for (XmlNode* tierNode = building->first_node(); tierNode; tierNode = tierNode->next_sibling()) {
            ++tier;
            _tier = tier;
            _skin = -1;
            if (!XmlDocument::IsElement(tierNode)) {
                return Fail(std::string("found ") + NodeKindName(tierNode->type()) +
                            " where a tier element belongs; only elements may stand among the tier nodes");
            }
            if (!ReadTier(tierNode, out)) return false;
        }
        if (tier == 0) {
            _tier = 0;
            return Fail(std::string("no tier elements under \"") + kDocumentElement + "\"");
        }
        return true;
    }

    const std::string& GetError() const { return _error; }

private:
    bool ReadTier(const XmlNode* tierNode, Catalogue& out) {
        std::vector<std::string> names;
        std::vector<RarityType> rarities;
        std::vector<std::array<float, RideManager::kLevelCount>> fees, skillPoints;
        std::vector<std::array<int, RideManager::kLevelCount>> requiredCounts;
        int skin = 0;
        for (XmlNode* skinNode = tierNode->first_node(); skinNode; skinNode = skinNode->next_sibling()) {
            _skin = skin;
            if (!XmlDocument::IsElement(skinNode)) {
                return Fail(std::string("found ") + NodeKindName(skinNode->type()) +
                            " where a skin element belongs; only elements may stand among the skin nodes");
            }
            std::string_view text;
            if (!Element(skinNode, "NAME", text)) return false;
            if (text.empty()) return Fail("\"NAME\" is empty");
            names.emplace_back(text);

            if (!Element(skinNode, "RARE", text)) return false;
            if (text == "C") rarities.push_back(RarityType::FUN);
            else if (text == "B") rarities.push_back(RarityType::EXITING);
            else if (text == "A") rarities.push_back(RarityType::AMAZING);
            else return Fail("\"RARE\" must be C, B or A, not \"" + std::string(text) + "\"");

            auto& required = requiredCounts.emplace_back();
            auto& fee = fees.emplace_back();
            auto& skillPoint = skillPoints.emplace_back();
            for (int level = 1; level <= RideManager::kLevelCount; ++level) {
                const std::string exp = "EXP_" + std::to_string(level);
                if (!Element(skinNode, exp.c_str(), text)) return false;
                if (!ParseWholeNumber(text, required[level - 1]))
                    return Fail("\"" + exp + "\" is not a whole number: \"" + std::string(text) + "\"");

                const std::string coin = "COIN_" + std::to_string(level);
                if (!Element(skinNode, coin.c_str(), text)) return false;
                int hundredths = 0;
                if (!ParsePercentHundredths(text, hundredths))
                    return Fail("\"" + coin + "\" is not a decimal number: \"" + std::string(text) + "\"");
                if (hundredths > 10000)
                    return Fail("\"" + coin + "\" is a percentage above 100: \"" + std::string(text) + "\"");
                fee[level - 1] = static_cast<float>(hundredths / 10000.0);

                const std::string skill = "SKILL_" + std::to_string(level);
                if (!Element(skinNode, skill.c_str(), text)) return false;
                if (!ParseDecimal(text, skillPoint[level - 1]))
                    return Fail("\"" + skill + "\" is not a decimal number: \"" + std::string(text) + "\"");
            }
            ++skin;
        }
        if (skin == 0) {
            _skin = -1;
            return Fail("no skin elements");
        }
        out.skinCount.push_back(skin);
        out.nameList.push_back(std::move(names));
        out.rarityList.push_back(std::move(rarities));
        out.requiredCountList.push_back(std::move(requiredCounts));
        out.feeList.push_back(std::move(fees));
        out.skillPointList.push_back(std::move(skillPoints));
        return true;
    }

    bool Element(const XmlNode* skinNode, const char* name, std::string_view& text) {
        const XmlNode* element = XmlDocument::FindChildElement(skinNode, name);
        if (!element) return Fail(std::string("missing element \"") + name + "\"");
        text = Trim(XmlDocument::ChildValue(element));
        return true;
    }

    // Returns false so that a caller can report and leave in one statement. The place is left out
    // while _tier is 0, as for XML that does not parse; otherwise the message reads like "tier 3,
    // skin 0: ...".
    bool Fail(const std::string& what) {
        _error = "RIDEDATA: [" + _label + "] ";
        if (_tier > 0) {
            _error += "tier " + std::to_string(_tier);
            if (_skin >= 0) _error += ", skin " + std::to_string(_skin);
            _error += ": ";
        }
        _error += what;
        return false;
    }

    const std::string& _xml;
    const std::string& _label;
    int _tier = 0;
    int _skin = -1;
    std::string _error;
};

}  // namespace

RideManager& RideManager::GetSharedInstance() {
    static RideManager instance;
    return instance;
}

bool RideManager::Init() { return GetSharedInstance().LoadFromResource(kRideDataPath); }

bool RideManager::LoadFromResource(std::string_view path) {
    std::string text;
    if (!Resources::LoadText(path, text)) {
        // Only the error text changes here; tables from an earlier load stay usable.
        _loadError = "RIDEDATA: [" + std::string(path) + "] the ride catalogue resource is missing";
        Log::Error(_loadError);
        return false;
    }
    return LoadFromText(text, std::string(path));
}

bool RideManager::LoadFromText(const std::string& xml, const std::string& fileLabel) {
    Catalogue catalogue;
    CatalogueReader reader(xml, fileLabel);
    if (!reader.Read(catalogue)) {
        _loadError = reader.GetError();
        Log::Error(_loadError);
        return false;
    }
    _rideCount = static_cast<int>(catalogue.nameList.size());
    _skinCount = std::move(catalogue.skinCount);
    _rideNameList = std::move(catalogue.nameList);
    _rarityList = std::move(catalogue.rarityList);
    _rideFeeList = std::move(catalogue.feeList);
    _rideSkillPointList = std::move(catalogue.skillPointList);
    _requiredSkinCountList = std::move(catalogue.requiredCountList);
    BuildYieldTable();
    _isLoaded = true;
    _loadError.clear();
    Generate();
    Log::Info("RIDEDATA: [" + fileLabel + "] " + std::to_string(_rideCount) + " tiers, " +
              std::to_string(GetTotalSkinCount()) + " skins");
    return true;
}

void RideManager::BuildYieldTable() {
    _yieldList.clear();
    _yieldSkinStart.assign(1, 0);
    for (int tier = 1; tier <= _rideCount; ++tier) {
        // Only skins in both lists (the per-list lookups throw past either).
        const size_t t = static_cast<size_t>(tier - 1);
        const size_t skinCount = t < _rideFeeList.size() && t < _rideSkillPointList.size()
                                     ? std::min(_rideFeeList[t].size(), _rideSkillPointList[t].size())
                                     : 0;
        for (size_t skin = 0; skin < skinCount; ++skin)
            for (size_t level = 0; level < kLevelCount; ++level)
                _yieldList.push_back({_rideSkillPointList[t][skin][level], _rideFeeList[t][skin][level]});
        _yieldSkinStart.push_back(_yieldSkinStart.back() + static_cast<int32_t>(skinCount));
    }
}

void RideManager::ThrowYieldOutOfRange(int tier, int skinIndex, int level) {
    throw std::out_of_range("RideManager::GetRideYield: tier " + std::to_string(tier) + ", skin " +
                            std::to_string(skinIndex) + ", level " + std::to_string(level));
}

void RideManager::SetRideSprite(std::vector<Sprite*> rideSprite) {
    _suppliedRideSprite = std::move(rideSprite);
    if (_isLoaded) Generate();
    else _rideSprite = _suppliedRideSprite;
}

std::string RideManager::GetRideSpritePath(int tier, int skinIndex) {
    // Tier 3, skin 1 gives "Sprites/Rides/Ride_T03_S1"; tier 0 has a single picture and ignores
    // skinIndex.
    char path[64];
    if (tier == 0) std::snprintf(path, sizeof path, "Sprites/Rides/Ride_T00");
    else std::snprintf(path, sizeof path, "Sprites/Rides/Ride_T%02d_S%d", tier, skinIndex);
    return path;
}

int RideManager::GetTotalSkinCount() const {
    int total = 0;
    // Starts at 1 to leave out the entry for tier 0, which is not a catalogue skin.
    for (int tier = 1; tier <= _rideCount; ++tier) total += _skinCount[tier];
    return total;
}

void RideManager::Generate() {
    const size_t needed = static_cast<size_t>(GetTotalSkinCount()) + 1;
    if (!_suppliedRideSprite.empty() && _suppliedRideSprite.size() < needed) {
        Log::Error("RIDEDATA: " + std::to_string(_suppliedRideSprite.size()) + " ride pictures supplied for " +
                   std::to_string(needed) + " catalogue entries; the rest are taken by name");
    }
    _rideSprite = _suppliedRideSprite;
    _rideSprite.resize(std::max(_rideSprite.size(), needed), nullptr);
    _rideSpriteList.clear();
    size_t cursor = 0;
    for (int tier = 0; tier <= _rideCount; ++tier) {
        auto& tierSprites = _rideSpriteList.emplace_back();
        for (int skin = 0; skin < _skinCount[tier]; ++skin, ++cursor) {
            if (!_rideSprite[cursor]) _rideSprite[cursor] = Sprite::Get(GetRideSpritePath(tier, skin));
            tierSprites.push_back(_rideSprite[cursor]);
        }
    }
}

Sprite* RideManager::GetRideSprite(int tier, int skinIndex) const { return _rideSpriteList.at(tier).at(skinIndex); }

// Tier 0 has no row: tier - 1 turns into a huge unsigned index and at() throws. The same holds for
// the rarity.
const std::string& RideManager::GetRideName(int tier, int skinIndex) const {
    return _rideNameList.at(tier - 1).at(skinIndex);
}

RarityType RideManager::GetRideSkinRarity(int tier, int skinIndex) const {
    return _rarityList.at(tier - 1).at(skinIndex);
}

// Returns a fraction from 0 to 1, not a percentage. Level 0 gives 0 before any look-up, so tier
// and skin go unchecked then; level 1 reads slot 0.
float RideManager::GetRideFeePercentage(int tier, int skinIndex, int level) const {
    if (level == 0) return 0.0f;
    return _rideFeeList.at(tier - 1).at(skinIndex).at(level - 1);
}

// The value stands as written in the catalogue, without the scaling that fees get; doubling in
// fever is left to the caller.
float RideManager::GetRideSkillPoint(int tier, int skinIndex, int level) const {
    if (level == 0) return 0.0f;
    return _rideSkillPointList.at(tier - 1).at(skinIndex).at(level - 1);
}

// Reads the numbers of the EXP_ elements. The reader does not check that they rise with the level,
// so do not count on it.
int RideManager::GetRequiredSkinCount(int tier, int skinIndex, int level) const {
    if (level == 0) return 0;
    return _requiredSkinCountList.at(tier - 1).at(skinIndex).at(level - 1);
}
