// Every label the string tables fill, in every shipped language, at the screen sizes the game
// supports: laid out with the language's font and line-break rules (best fit included), its text
// lies inside its rect and no word is broken where the language allows no break. Labels bound to a
// text id are found in the start-up and game scenes; the labels screens fill in code are listed
// below with every id they can show and the longest values their placeholders take.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "catalogue/RideManager.h"
#include "collection/RideInfoUIController.h"
#include "data/Utility.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLoader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/IconLabelLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/LanguageTable.h"
#include "services/LocalizationManager.h"
#include "services/TextLocalizationController.h"
#include "tests/support/HeadlessGame.h"

namespace {
constexpr int kEnglish = 10;

// The reference phone, the same phone at a low resolution, and a 3:4 tablet (the canvas keeps its
// width and centres): the pixel sizes fonts are rasterized at differ, so do hinted widths.
const Vec2 kScreenList[] = {{1125, 2436}, {450, 975}, {1536, 2048}};

// The longest values a placeholder takes: numbers with every digit, a ride's tier.
const std::string kLongNumber = Utility::GetDecimalMarkNumber(99999999);
const std::string kLongPopulation = Utility::GetDecimalMarkNumber(9999999);
const std::string kLongReward = "250000";  // a skin's coin reward, written without marks
const std::string kTier = "18";

// A label a screen fills in code: every id it can show, "*" replaced by the value given, "@" by
// every ride name; a plain label keeps its own font and line breaking (the screen sets only its text).
struct CodeLabel {
    std::string _path;
    std::vector<std::string> _idList;
    std::string _star;
    bool _hasRideName = false;
    bool _isPlain = false;
};

const std::string kPlay = "PlaySceneCanvas/PlaySceneUI/TabAnchor/";
const std::vector<CodeLabel> kCodeLabelList = {
    {"PopupUI/Popup/TitleText",
     {"Pop_GameOver_Title", "Pop_Ads_Title", "Pop_Error_Title", "Pop_Restart_Title", "Pop_Review_Title",
      "Pop_Data_WarringTitle", "Pop_Data_LessTitle"}},
    {"PopupUI/Popup/ScriptText",
     {"Pop_GameOver_Text", "Pop_Ads_Text", "Pop_Error_Text", "Pop_Restart_Text", "Pop_Review_Text01",
      "Pop_Data_Warring", "Pop_Data_Less"}},
    {"PopupUI/Popup/OkButton/Text", {"Button_Ok", "Button_Yes", "Button_ServerPark"}},
    {"PopupUI/Popup/CancelButton/Text", {"Button_Cancel", "Button_No", "Button_DevicePark"}},
    {kPlay + "InGameUIAnchor/SkillInfoUIAnchor/InfoUIAnchor/Text", {"Skill_Magic", "Skill_Hammer"}},
    {kPlay + "InGameUIAnchor/SkillInfoUIAnchor/CancelButton/Text", {"Button_Cancel"}},
    {kPlay + "SettingTab/BGM_Button/Text", {"Setting_Music_On", "Setting_Music_Off"}},
    {kPlay + "SettingTab/SFX_Button/Text", {"Setting_Sfx_On", "Setting_Sfx_Off"}},
    {kPlay + "GatchaTab/ApplyButton/Text", {"Gacha_Use01", "Gacha_Use02", "Gacha_Use03"}},
    {kPlay + "GatchaTab/Text_RideInfo", {"Gacha_Result"}, kTier, true},
    {kPlay + "RideInfoTab/NameText", {"RIde_Name"}, kTier, true, true},
    {kPlay + "RideInfoTab/Scroll View_Horizontal/Viewport/Content/RideItem0/Opened/UnlockedAnchor/Text_Level",
     {"Ride_Level"}},
    {"ResultUI/Popup/BackgroundImage/PopulationText", {"Result_Score"}, kLongPopulation},
    {"ResultUI/Popup/BackgroundImage/CoinText", {"Result_Coin"}, kLongNumber},
    {"ResultUI/Popup/ViewButton/Text", {"Result_View", "Result_End"}},
    {"MaxLevelRewardPopupUI/Popup/ScriptText", {"Gacha_Text03"}, kLongReward},
    {"StartAdItemUI/Popup/ScriptText", {"Pop_Start_Text"}, kTier},
    {"PlayingTutorialUI/Popup/SpeechBubbleImage/Image_Bubble/Text",
     {"Tutorial_Energy_Text01", "Tutorial_Energy_Text02", "Tutorial_Energy_Text03", "Tutorial_Gacha_Text01",
      "Tutorial_Gacha_Text02", "Tutorial_Gacha_Text03", "Tutorial_Boost_Text01", "Tutorial_Boost_Text02",
      "Tutorial_Boost_Text03"}},
    {"TutorialCanvas/TutorialUI/SpeechBubbleImage/Image_Bubble/Text",
     {"Tutorial_Text01", "Tutorial_Text02", "Tutorial_Text03", "Tutorial_Text04", "Tutorial_Text05", "Tutorial_Text06",
      "Tutorial_Text07", "Tutorial_Text08", "Tutorial_Text09", "Tutorial_Text10", "Tutorial_Text11"}},
};

// The start items' names, one line each, as the start screen lists the chosen ones.
const std::string kItemInfoPath = "StartUI/Popup/Select_Item_Info";
const std::vector<std::string> kItemNameIdList = {"StartItem_NoLevel1", "StartItem_BuildTopLevel",
                                                  "StartItem_FeverGauge"};

// One text to try on one label.
struct Sample {
    Text* _label = nullptr;
    std::string _id;  // what the table is asked for; the text itself for a label no table fills
    std::string _star;
    bool _hasRideName = false;
    bool _isItemList = false;
    bool _isPlain = false;
};

struct Failure {
    std::string _path, _language, _text;
    float _fontSize = 0;            // as drawn (best fit included)
    float _width = 0, _height = 0;  // what the text takes, canvas units
    Rect _frame;
    Vec2 _screen;
};

std::string Replace(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The rect the label lays out in (its own units: a scaled card scales its text with it).
Rect FrameOf(Text* label) {
    RectTransform::Matrix toScreen;
    Rect rect;
    return RectTransform::ComputeLayout(label->GetGameObject(), toScreen, rect) ? rect : Rect{};
}

// Whether the label, as laid out now, lies inside its frame; what it takes (canvas units) for the report.
bool Fits(Text& label, float& width, float& height) {
    width = 0;
    for (const Text::Line& line : label.GetLines()) width = std::max(width, line._width);
    width /= Canvas::GetScreenScale();
    height = label.GetPreferredHeight();
    return label.DoesFit();
}

// What the player sees as a label's frame: the picture drawn behind it. That is the nearest
// picture above it in the hierarchy that holds the label's centre and is no smaller than the
// label's rect (else the label is a caption beside it, or the picture an icon it belongs to), or a
// smaller one drawn before the label under that picture (a highlight, a card's cover) that holds
// the label's centre and is no smaller than the label's rect either. Transparent pictures (hit areas), partly filled
// ones (gauges) and hidden siblings draw nothing. A label with no picture behind it but the screen's backdrop (a title
// over the background) has no frame to keep to.
struct Picture {
    GameObject* _object = nullptr;
    Image* _image = nullptr;
    Rect _screen;  // the drawn rect, screen pixels (y up)
};

float Area(const Rect& r) { return r.w * r.h; }

Rect Intersect(const Rect& a, const Rect& b) {
    const float x = std::max(a.x, b.x), y = std::max(a.y, b.y);
    return {x, y, std::min(a.x + a.w, b.x + b.w) - x, std::min(a.y + a.h, b.y + b.h) - y};
}

bool ScreenRectOf(GameObject* object, Rect& screen) {
    RectTransform::Matrix toScreen;
    Rect rect;
    if (!RectTransform::ComputeLayout(object, toScreen, rect)) return false;
    Rect drawn = rect, uv;
    if (auto* image = object->GetComponent<Image>()) image->GetDrawnRect(rect, drawn, uv);
    screen = toScreen.Bounds(drawn);
    return true;
}

bool DrawsPicture(GameObject* object, Picture& picture) {
    auto* image = object->GetComponent<Image>();
    if (!image || !image->IsEnabled() || image->GetColor().a < 0.05f || image->GetFillAmount() < 1) return false;
    picture._object = object;
    picture._image = image;
    return ScreenRectOf(object, picture._screen);
}

// The object and what shows of its subtree (hidden branches left out).
template <typename Visit>
void VisitSubtree(GameObject* object, Visit& visit) {
    if (!object->IsActiveSelf()) return;
    visit(object);
    for (const auto& child : object->GetChildren()) VisitSubtree(child.get(), visit);
}

bool FindPictureBehind(GameObject* labelObject, const Rect& labelScreen, Picture& frame) {
    const Vec2 centre = labelScreen.Center();
    bool isFound = false;
    auto offer = [&](const Picture& p, bool isAncestor) {
        if (!isFound || Area(p._screen) < Area(frame._screen) || (isAncestor && Area(p._screen) == Area(frame._screen)))
            frame = p;
        isFound = true;
    };
    auto visitEarlier = [&](GameObject* object) {
        Picture p;
        if (!DrawsPicture(object, p) || !p._screen.Contains(centre) || Area(p._screen) < Area(labelScreen)) return;
        // A blank white placeholder is filled with a picture (a ride) at run time: content, not a plate.
        const Color c = p._image->GetColor();
        if (Sprite* sprite = p._image->GetSprite();
            sprite && sprite->GetPath().ends_with("Pixel_White") && c.r == 1 && c.g == 1 && c.b == 1)
            return;
        offer(p, false);
    };
    GameObject* branch = labelObject;
    for (GameObject* parent = labelObject->GetParent(); parent; branch = parent, parent = parent->GetParent()) {
        for (const auto& sibling : parent->GetChildren()) {
            if (sibling.get() == branch) break;
            VisitSubtree(sibling.get(), visitEarlier);
        }
        Picture p;
        if (DrawsPicture(parent, p) && p._screen.Contains(centre) && Area(p._screen) >= Area(labelScreen)) {
            offer(p, true);
            break;
        }
        if (auto* canvas = parent->GetComponent<Canvas>(); canvas && canvas->IsRootCanvas()) break;
    }
    return isFound;
}

// The alpha of a sprite's picture at its source size (SVG rasterized, PNG decoded), to tell its
// shape (rounded ends, a shadow edge) from the transparent rest of its rect.
class PictureShapes {
public:
    // Whether the point (0..1 from the picture's top left) lands on the picture's ink.
    bool IsInk(Image& image, float u, float v) {
        if (u < 0 || u > 1 || v < 0 || v > 1) return false;
        Sprite* sprite = image.GetSprite();
        if (!sprite) return true;  // a filled rect of its colour
        const Alpha& alpha = Get(*sprite);
        if (alpha._width == 0) return true;  // unreadable: its whole rect
        const int x = std::min(alpha._width - 1, static_cast<int>(u * static_cast<float>(alpha._width)));
        const int y = std::min(alpha._height - 1, static_cast<int>(v * static_cast<float>(alpha._height)));
        return alpha._values[static_cast<size_t>(y * alpha._width + x)] * 2 >= alpha._max;
    }

private:
    struct Alpha {
        int _width = 0, _height = 0;
        int _max = 0;
        std::vector<uint8_t> _values;
    };

    const Alpha& Get(Sprite& sprite) {
        auto [it, isNew] = _cache.try_emplace(sprite.GetPath());
        if (!isNew) return it->second;
        const std::string file = SpriteLoader::FindFile(sprite.GetPath());
        SDL_Surface* surface = nullptr;
        if (SpriteLoader::IsSvgFile(file)) {
            Vec2 size;
            if (SDL_RWops* source = SDL_RWFromFile(file.c_str(), "rb"); source && SpriteLoader::ReadSize(file, size)) {
                surface = IMG_LoadSizedSVG_RW(source, std::max(1, static_cast<int>(size.x)), 0);
                SDL_RWclose(source);
            }
        } else if (!file.empty()) {
            surface = IMG_Load(file.c_str());
        }
        SDL_Surface* rgba = surface ? SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
        if (surface) SDL_FreeSurface(surface);
        Alpha& alpha = it->second;
        if (!rgba) {
            ADD_FAILURE() << "cannot read the picture " << sprite.GetPath();
            return alpha;
        }
        alpha._width = rgba->w;
        alpha._height = rgba->h;
        alpha._values.resize(static_cast<size_t>(rgba->w * rgba->h));
        for (int y = 0; y < rgba->h; ++y) {
            const auto* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
            for (int x = 0; x < rgba->w; ++x) {
                const uint8_t a = row[x * 4 + 3];
                alpha._values[static_cast<size_t>(y * rgba->w + x)] = a;
                alpha._max = std::max<int>(alpha._max, a);
            }
        }
        SDL_FreeSurface(rgba);
        return alpha;
    }

    std::map<std::string, Alpha> _cache;
};

// Where the label's glyphs are drawn, screen pixels: the widest line and the block's height,
// placed in its rect by its alignment (its outline around them).
Rect DrawnTextRect(Text& label) {
    RectTransform::Matrix toScreen;
    Rect rect;
    if (!RectTransform::ComputeLayout(label.GetGameObject(), toScreen, rect)) return {};
    Canvas* canvas = Canvas::FindRootCanvas(label.GetGameObject());
    const float scale = canvas && canvas->GetPixelScale() > 0 ? canvas->GetPixelScale() : 1;
    float widest = 0;
    for (const Text::Line& line : label.GetLines()) widest = std::max(widest, line._width);
    const float w = std::ceil(widest) / scale, h = label.GetPreferredHeight();
    const int column = static_cast<int>(label.GetAlignment()) % 3, row = static_cast<int>(label.GetAlignment()) / 3;
    const float x = column == 0 ? rect.x : column == 1 ? rect.x + (rect.w - w) * 0.5f : rect.x + rect.w - w;
    const float y = row == 0 ? rect.y + rect.h - h : row == 1 ? rect.y + (rect.h - h) * 0.5f : rect.y;
    const float pad = label.HasOutline() ? label.GetOutlineWidth() : 0;
    return toScreen.Bounds({x - pad, y - pad, w + 2 * pad, h + 2 * pad});
}

// What is wrong with where the label's glyphs are drawn against its frame, empty when nothing: the
// edges they cross (canvas units past the frame's rect less its margin), the first point of the
// margin's edge off the picture's shape, the icons beside them they cover.
std::string FrameFault(Text& label, const Rect& labelScreen, const Picture& frame, PictureShapes& shapes) {
    GameObject* object = label.GetGameObject();
    const float unit = Canvas::GetScreenScale();
    const Rect drawn = DrawnTextRect(label);
    std::string what;
    // The glyphs' block grown by the margin kept inside the frame: 4% of its size, 4 to 16 units.
    const Rect& f = frame._screen;
    const float mx = std::clamp(0.04f * f.w, 4 * unit, 16 * unit), my = std::clamp(0.04f * f.h, 4 * unit, 16 * unit);
    const Rect grown{drawn.x - mx, drawn.y - my, drawn.w + 2 * mx, drawn.h + 2 * my};
    const std::pair<const char*, float> overshoot[] = {{"left", f.x - grown.x},
                                                       {"right", grown.x + grown.w - (f.x + f.w)},
                                                       {"bottom", f.y - grown.y},
                                                       {"top", grown.y + grown.h - (f.y + f.h)}};
    for (const auto& [side, by] : overshoot) {
        if (by <= 0.5f) continue;
        char line[64];
        std::snprintf(line, sizeof line, "%s%s +%.0f", what.empty() ? "" : ", ", side, by / unit);
        what += line;
    }
    if (what.empty()) {
        // Inside the rect: each edge of the grown block on the picture's ink (not past a rounded end).
        constexpr int kSteps = 16;
        for (int k = 0; k <= kSteps && what.empty(); ++k) {
            const float t = static_cast<float>(k) / kSteps;
            const Vec2 points[] = {{grown.x + t * grown.w, grown.y},
                                   {grown.x + t * grown.w, grown.y + grown.h},
                                   {grown.x, grown.y + t * grown.h},
                                   {grown.x + grown.w, grown.y + t * grown.h}};
            for (Vec2 p : points)
                if (!shapes.IsInk(*frame._image, (p.x - f.x) / f.w, 1 - (p.y - f.y) / f.h)) {
                    char line[96];
                    std::snprintf(line, sizeof line, "off the picture at %.0f%%, %.0f%% of it", 100 * (p.x - f.x) / f.w,
                                  100 * (1 - (p.y - f.y) / f.h));
                    what = line;
                    break;
                }
        }
    }
    // Pictures beside it under the same parent (icons, badges, stars), while both show: the glyphs
    // keep off them (their rect less 8% on each side, for the pictures' own padding).
    if (object->IsActiveSelf()) {
        auto visit = [&](GameObject* other) {
            Picture icon;
            if (other == object || other == frame._object || !DrawsPicture(other, icon)) return;
            const Rect& r = icon._screen;
            if (r.Contains(labelScreen.Center()) && Area(r) >= Area(labelScreen)) return;  // a plate under it
            const Rect inner{r.x + 0.08f * r.w, r.y + 0.08f * r.h, 0.84f * r.w, 0.84f * r.h};
            const Rect cover = Intersect(inner, drawn);
            if (cover.w > 0 && cover.h > 0) what += (what.empty() ? "over " : ", over ") + other->GetName();
        };
        for (const auto& sibling : object->GetParent()->GetChildren()) VisitSubtree(sibling.get(), visit);
    }
    return what;
}

struct FrameFailure {
    std::string _path, _language, _text, _frame;
    std::string _what;  // which edge is crossed and by how much, or the icon covered
    float _fontSize = 0;
    Vec2 _screen;
};

class LabelFitTest : public ::testing::Test {
protected:
    void SetUp() override {
        LocalizationManager::GetSharedInstance().LoadScript(kEnglish);
        _game.SetFirstPlayTutorial(true);  // its speech bubble is one of the labels
    }
    void TearDown() override {
        Renderer::Install(Renderer::CreateNull(_screenOfTheGame));
        Engine::GetSharedInstance().SetScreenSize(_screenOfTheGame);
    }

    // The scene's labels bound to an id, and the listed ones filled in code, one sample per id.
    void CollectSamples(std::vector<Sample>& samples) {
        std::vector<Text*> labels;
        for (const auto& root : Engine::GetSharedInstance().GetActiveScene()->GetRoots())
            root->GetComponentsInChildren<Text>(labels, true);
        std::set<std::string> seen;  // cards repeat the same label at the same size
        for (Text* label : labels) {
            auto* controller = label->GetGameObject()->GetComponent<TextLocalizationController>();
            if (!controller || controller->GetLocalizationId().empty()) continue;
            // The same label at the same size and scale lays out alike (a smaller card's text
            // is rasterized at fewer pixels, and hinting widens it: that one is checked too).
            const Rect frame = FrameOf(label);
            const Rect drawn = label->GetGameObject()->GetComponent<RectTransform>()->GetCanvasRect();
            const long scale = frame.w > 0 ? std::lround(drawn.w / frame.w * 100) : 0;
            const std::string key = controller->GetLocalizationId() + "|" + label->GetFont() + "|" +
                                    std::to_string(label->GetFontSize()) + "|" + std::to_string(std::lround(frame.w)) +
                                    "x" + std::to_string(std::lround(frame.h)) + "@" + std::to_string(scale);
            if (seen.insert(key).second) samples.push_back({label, controller->GetLocalizationId()});
        }
        for (const CodeLabel& code : kCodeLabelList) {
            GameObject* object = GameObject::FindGlobal(code._path);
            if (!object) continue;  // the other scene's
            Text* label = object->GetComponent<Text>();
            ASSERT_NE(label, nullptr) << code._path;
            for (const std::string& id : code._idList)
                samples.push_back({label, id, code._star, code._hasRideName, false, code._isPlain});
        }
        if (GameObject* info = GameObject::FindGlobal(kItemInfoPath))
            samples.push_back({info->GetComponent<Text>(), "", "", false, true, true});
    }

    // The texts a sample shows in the current language, as its screen builds them (one per ride
    // name where a name goes in); none when the table lacks the id.
    static std::vector<std::string> TextsOf(const Sample& sample) {
        const LocalizationManager& texts = LocalizationManager::GetSharedInstance();
        std::vector<std::string> list;
        if (sample._isItemList) {
            std::string all;
            for (const std::string& id : kItemNameIdList)
                all += (all.empty() ? "" : "\n") + *texts.GetLocalizedString(id);
            list.push_back(all);
            return list;
        }
        const std::string* text = texts.GetLocalizedString(sample._id);
        if (!text) return list;
        std::string base = sample._star.empty() ? *text : Replace(*text, "*", sample._star);
        if (!sample._hasRideName) {
            list.push_back(base);
            return list;
        }
        const RideManager& rides = RideManager::GetSharedInstance();
        std::set<std::string> names;
        for (int tier = 1; tier <= rides.GetRideCount(); ++tier)
            for (int skin = 0; skin < rides.GetSkinCount(tier); ++skin)
                if (const std::string* name = texts.GetLocalizedString(rides.GetRideName(tier, skin)))
                    names.insert(*name);
        for (const std::string& name : names) list.push_back(Replace(base, "@", name));
        return list;
    }

    // Calls measure for every sample's every text in every language at every screen size, the
    // label holding the text, font and language as its screen would set them.
    template <typename Measure>
    void ForEachText(Measure measure) {
        std::vector<Sample> samples;
        CollectSamples(samples);
        ASSERT_FALSE(samples.empty());
        std::set<std::string> codes;
        LocalizationManager& texts = LocalizationManager::GetSharedInstance();
        for (const LanguageInfo& info : LanguageTable::GetAll()) {
            if (info._tableCode.empty() || !codes.insert(std::string(info._tableCode)).second) continue;
            const int language = static_cast<int>(info._language);
            texts.LoadScript(language);
            RefreshLayouts();
            for (const Sample& sample : samples) {
                for (const std::string& text : TextsOf(sample)) {
                    sample._label->SetText(text);
                    if (!sample._isPlain) {
                        sample._label->SetFont(texts.GetCurrentLabelFont());
                        sample._label->SetLanguage(texts.GetCurrentTextLanguage());
                    }
                    for (Vec2 screen : kScreenList) {
                        Renderer::Install(Renderer::CreateNull(screen));
                        measure(*sample._label, std::string(info._tableCode), text, screen);
                    }
                }
            }
        }
        ++_checkedScenes;
        EXPECT_EQ(codes.size(), 18u);
    }

    // Every sample's text inside its own rect; the failures found.
    void Check(std::vector<Failure>& failures) {
        ForEachText([&](Text& label, const std::string& language, const std::string& text, Vec2 screen) {
            float width = 0, height = 0;
            if (Fits(label, width, height)) return;
            failures.push_back({label.GetGameObject()->GetPath(), language, text, label.GetAppliedFontSize(), width,
                                height, FrameOf(&label), screen});
        });
    }

    // Icons and labels side by side are placed for the texts now in them (closed panels too).
    static void RefreshLayouts() {
        std::vector<IconLabelLayout*> layouts;
        for (const auto& root : Engine::GetSharedInstance().GetActiveScene()->GetRoots())
            root->GetComponentsInChildren<IconLabelLayout>(layouts, true);
        for (IconLabelLayout* layout : layouts) layout->Refresh();
        // The collection's cards place their level row by the width of its word.
        std::vector<RideInfoUIController*> collections;
        for (const auto& root : Engine::GetSharedInstance().GetActiveScene()->GetRoots())
            root->GetComponentsInChildren<RideInfoUIController>(collections, true);
        for (RideInfoUIController* collection : collections) collection->RefreshRideInfoUI();
    }

    static std::string Report(const std::vector<Failure>& failures) {
        std::string report;
        char line[512];
        for (const Failure& f : failures) {
            std::string text = Replace(f._text, "\n", "\\n");
            std::snprintf(line, sizeof line,
                          "\n  %-8s %4.0fx%-4.0f size %4.1f  needs %5.0f x %-4.0f frame %5.0f x %-4.0f  %s  \"%s\"",
                          f._language.c_str(), f._screen.x, f._screen.y, f._fontSize, f._width, f._height, f._frame.w,
                          f._frame.h, f._path.c_str(), text.c_str());
            report += line;
        }
        return report;
    }

    HeadlessGame _game;
    Vec2 _screenOfTheGame = _game.GetScreenSize();
    int _checkedScenes = 0;
};

TEST_F(LabelFitTest, EveryLabelFitsItsFrameInEveryLanguageAndScreen) {
    std::vector<Failure> failures;
    for (const char* scene : {"CIScene", "GameScene"}) {
        SCOPED_TRACE(scene);
        ASSERT_TRUE(SceneManager::LoadScene(scene));
        _game.Step(3);
        Check(failures);
        LocalizationManager::GetSharedInstance().LoadScript(kEnglish);
        Renderer::Install(Renderer::CreateNull(_screenOfTheGame));
    }
    EXPECT_EQ(_checkedScenes, 2);
    EXPECT_TRUE(failures.empty()) << failures.size() << " label texts do not fit:" << Report(failures);
}

TEST_F(LabelFitTest, IconsAndTheirLabelsStandApartInEveryLanguage) {
    struct Pair {
        std::string _button, _icon, _label, _badge;  // the badge: what else shares the row, if anything
    };
    const std::string fever = kPlay + "InGameUIAnchor/TopUI/LEFT/Fever_Ads_View/Button_ViewAds";
    const Pair pairs[] = {
        {fever, "Icon", "Label", "Image"},
        {fever, "Icon", "Label", "Text"},  // "FREE" instead of the video mark
        {kPlay + "InGameUIAnchor/BottomUI/BlockAlignUI/AdViewButton", "Icon", "Text"},
        {"ResultUI/Popup/BackgroundImage/ViewAdButton", "Icon", "Text"},
        {"FeverPopupUI/Popup/AdViewButton", "Icon", "Text"},
    };
    ASSERT_TRUE(SceneManager::LoadScene("GameScene"));
    _game.Step(3);
    // Where the glyphs of a label are: its widest line, placed in its rect by its alignment.
    auto extentOf = [](Text* label, float& left, float& right) {
        const Rect rect = label->GetGameObject()->GetComponent<RectTransform>()->GetCanvasRect();
        float width = 0;
        for (const Text::Line& line : label->GetLines())
            width = std::max(width, line._width / Canvas::GetScreenScale());
        const int column = static_cast<int>(label->GetAlignment()) % 3;
        left = column == 0 ? rect.x : column == 1 ? rect.x + (rect.w - width) / 2 : rect.x + rect.w - width;
        right = left + width;
    };
    LocalizationManager& texts = LocalizationManager::GetSharedInstance();
    std::set<std::string> codes;
    for (const LanguageInfo& info : LanguageTable::GetAll()) {
        if (info._tableCode.empty() || !codes.insert(std::string(info._tableCode)).second) continue;
        texts.LoadScript(static_cast<int>(info._language));
        for (const Pair& pair : pairs) {
            SCOPED_TRACE(pair._button + " with " + pair._badge + " in " + std::string(info._tableCode));
            GameObject* button = GameObject::FindGlobal(pair._button);
            ASSERT_NE(button, nullptr);
            GameObject* badge = pair._badge.empty() ? nullptr : button->Find(pair._badge);
            if (badge) {
                button->Find("Image")->SetActive(badge->GetName() == "Image");
                button->Find("Text")->SetActive(badge->GetName() == "Text");
            }
            RefreshLayouts();
            const Rect frame = button->GetComponent<RectTransform>()->GetCanvasRect();
            const Rect icon = button->Find(pair._icon)->GetComponent<RectTransform>()->GetCanvasRect();
            Text* label = button->Find(pair._label)->GetComponent<Text>();
            float left = 0, right = 0;
            extentOf(label, left, right);
            const std::string quoted = "\"" + label->GetText() + "\"";
            EXPECT_TRUE(label->DoesFit()) << quoted << " at " << label->GetAppliedFontSize();
            EXPECT_TRUE(left >= icon.x + icon.w || right <= icon.x) << quoted << " over its icon";
            EXPECT_GE(std::min(left, icon.x), frame.x);
            EXPECT_LE(std::max(right, icon.x + icon.w), frame.x + frame.w);
            if (!badge) continue;
            float badgeLeft = 0, badgeRight = 0;
            if (Text* badgeText = badge->GetComponent<Text>()) {
                extentOf(badgeText, badgeLeft, badgeRight);
                EXPECT_TRUE(badgeText->DoesFit()) << "\"" << badgeText->GetText() << "\"";
            } else {
                const Rect badgeRect = badge->GetComponent<RectTransform>()->GetCanvasRect();
                badgeLeft = badgeRect.x;
                badgeRight = badgeRect.x + badgeRect.w;
            }
            EXPECT_GE(badgeLeft - right, 16.0f) << quoted << " runs into what follows it";
            EXPECT_LE(badgeRight, frame.x + frame.w);
        }
    }
}

TEST_F(LabelFitTest, FrameCheckFindsGlyphsPastThePictureAndOverAnIcon) {
    // A 380 x 150 button (a pill with a shadow edge below) and its label, at the reference phone.
    GameObject* root = GameObject::Create("FrameCheck");
    root->AddComponent<Canvas>();
    GameObject* button = GameObject::Create("Button", root);
    button->AddComponent<RectTransform>()->SetSizeDelta({380, 150});
    button->AddComponent<Image>()->SetSprite(Sprite::Get("Sprites/UI/Button_Yellow_Normal"));
    GameObject* icon = GameObject::Create("Icon", button);
    icon->AddComponent<RectTransform>()->SetSizeDelta({80, 80});
    icon->SetLocalPosition({-120, 0, 0});
    icon->AddComponent<Image>()->SetSprite(Sprite::Get("Sprites/UI/Icon_Video"));
    GameObject* labelObject = GameObject::Create("Label", button);
    auto* rect = labelObject->AddComponent<RectTransform>();
    Text* label = labelObject->AddComponent<Text>();
    label->SetFont("Fonts/NotoSans-Bold");
    label->SetHorizontalOverflow(Text::HorizontalOverflow::Overflow);
    struct Case {
        const char* _text;
        int _fontSize;
        Vec2 _size, _at;
        Text::Alignment _alignment;
        const char* _fault;  // the start of what the check says; "" when it fits
    };
    const Case cases[] = {
        {"Go", 44, {200, 90}, {40, 0}, Text::Alignment::MiddleCenter, ""},
        {"A label far too long for it", 44, {200, 90}, {40, 0}, Text::Alignment::MiddleCenter, "left"},
        {"Two\nlines", 56, {200, 90}, {40, 0}, Text::Alignment::MiddleCenter, "bottom"},
        {"Ends", 40, {330, 110}, {0, 0}, Text::Alignment::UpperRight, "off the picture"},  // past the rounded end
        {"Covered", 44, {300, 90}, {0, 0}, Text::Alignment::MiddleCenter, "over Icon"},
    };
    PictureShapes shapes;
    for (const Case& c : cases) {
        SCOPED_TRACE(c._text);
        rect->SetSizeDelta(c._size);
        labelObject->SetLocalPosition({c._at.x, c._at.y, 0});
        label->SetText(c._text);
        label->SetFontSize(c._fontSize);
        label->SetAlignment(c._alignment);
        Rect labelScreen;
        Picture frame;
        ASSERT_TRUE(ScreenRectOf(labelObject, labelScreen) && FindPictureBehind(labelObject, labelScreen, frame));
        EXPECT_EQ(frame._object, button);
        const std::string fault = FrameFault(*label, labelScreen, frame, shapes);
        if (*c._fault) {
            EXPECT_EQ(fault.substr(0, std::string(c._fault).size()), c._fault) << fault;
        } else {
            EXPECT_EQ(fault, "");
        }
    }
    GameObject::Destroy(root);
}

TEST_F(LabelFitTest, EveryLabelLiesInsideThePictureBehindItAndClearOfItsIcons) {
    // The tab bar's highlight slides under the selected tab: each tab's label is measured with it there.
    const std::string highlightPath = "PlaySceneCanvas/PlaySceneUI/BottmTapMenu_UI/SelectedImage";
    PictureShapes shapes;
    std::vector<FrameFailure> failures;
    for (const char* scene : {"CIScene", "GameScene"}) {
        SCOPED_TRACE(scene);
        ASSERT_TRUE(SceneManager::LoadScene(scene));
        _game.Step(3);
        GameObject* highlight = GameObject::FindGlobal(highlightPath);
        ForEachText([&](Text& label, const std::string& language, const std::string& text, Vec2 screen) {
            GameObject* object = label.GetGameObject();
            if (auto* layout = object->GetParent() ? object->GetParent()->GetComponent<IconLabelLayout>() : nullptr)
                layout->Refresh();
            const Vec3 highlightAt = highlight ? highlight->GetLocalPosition() : Vec3{};
            if (highlight)
                for (const auto& tab : highlight->GetParent()->GetChildren())
                    if (tab.get() != highlight && tab->IsAncestorOf(object))
                        highlight->SetLocalPosition({tab->GetLocalPosition().x, highlightAt.y, highlightAt.z});
            // A picture that pops in grows from nothing: measured at its full size.
            std::vector<std::pair<GameObject*, Vec3>> popping;
            for (GameObject* up = object; up; up = up->GetParent())
                if (Vec3 scale = up->GetLocalScale(); scale.x == 0 || scale.y == 0) {
                    popping.emplace_back(up, scale);
                    up->SetLocalScale({1, 1, 1});
                }
            Rect labelScreen;
            Picture frame;
            const bool hasFrame = ScreenRectOf(object, labelScreen) && FindPictureBehind(object, labelScreen, frame);
            if (highlight) highlight->SetLocalPosition(highlightAt);
            // The backdrop: a picture across the whole canvas.
            const float unit = Canvas::GetScreenScale();
            const bool isBackdrop = hasFrame && frame._screen.w >= 0.99f * Canvas::kReferenceWidth * unit &&
                                    frame._screen.h >= 0.9f * Renderer::Get()->GetOutputSize().y;
            if (!hasFrame || isBackdrop) {
                for (const auto& [up, scale] : popping) up->SetLocalScale(scale);
                return;
            }
            FrameFailure failure{object->GetPath(),
                                 language,
                                 text,
                                 frame._object->GetPath(),
                                 FrameFault(label, labelScreen, frame, shapes),
                                 label.GetAppliedFontSize(),
                                 screen};
            if (!failure._what.empty()) failures.push_back(failure);
            for (const auto& [up, scale] : popping) up->SetLocalScale(scale);
        });
        LocalizationManager::GetSharedInstance().LoadScript(kEnglish);
        Renderer::Install(Renderer::CreateNull(_screenOfTheGame));
    }
    EXPECT_EQ(_checkedScenes, 2);
    std::string report;
    for (const FrameFailure& f : failures) {
        char line[768];
        std::snprintf(line, sizeof line, "\n  %-8s %4.0fx%-4.0f size %4.1f  %s  \"%s\"  in %s: %s", f._language.c_str(),
                      f._screen.x, f._screen.y, f._fontSize, f._path.c_str(), Replace(f._text, "\n", "\\n").c_str(),
                      f._frame.c_str(), f._what.c_str());
        report += line;
    }
    EXPECT_TRUE(failures.empty()) << failures.size()
                                  << " label texts leave the picture behind them or cover an icon:" << report;
}

}  // namespace
