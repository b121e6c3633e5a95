// Draws a sheet of labels from the string tables (English, Russian, Thai, Japanese, Korean and
// both Chinese tables; titles and wrapped texts) with the engine's Text and the target's text
// backend, black on white, into a PNG: the desktop build and the web build draw the same sheet,
// so the two text backends can be compared pixel by pixel.
// usage: textsheet [--assets DIR] [--out FILE] [--width PX] [--height PX]
//   (defaults: the built-in assets folder, textsheet.png, 1170 x 2532: a phone of 390 x 844 CSS
//   pixels at pixel ratio 3)
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBIW_WINDOWS_UTF8
#include <stb/stb_image_write.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/io/Resources.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/TextBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {
// Keeps every label texture's pixels (a null renderer lays out but never asks for glyphs).
class SheetRenderer : public NullRenderer {
public:
    using NullRenderer::NullRenderer;
    bool IsNull() const override { return false; }
    TextureId CreateTexture(int width, int height, const uint32_t* pixels) override {
        TextureId id = NullRenderer::CreateTexture(width, height, nullptr);
        if (pixels) _pixelMap[id].assign(pixels, pixels + static_cast<size_t>(width) * static_cast<size_t>(height));
        return id;
    }
    void DestroyTexture(TextureId texture) override {
        _pixelMap.erase(texture);
        NullRenderer::DestroyTexture(texture);
    }
    const std::vector<uint32_t>* Pixels(TextureId texture) const {
        auto it = _pixelMap.find(texture);
        return it == _pixelMap.end() ? nullptr : &it->second;
    }

private:
    std::map<TextureId, std::vector<uint32_t>> _pixelMap;
};

// The text of one id in a string table file (the tables are plain: no attributes, no CDATA).
std::string ReadLabel(const std::string& assets, const std::string& code, const std::string& id) {
    std::ifstream in(assets + "/LocalizationXML/VANTOR_" + code + ".xml", std::ios::binary);
    std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t start = xml.find("<" + id + ">");
    size_t end = xml.find("</" + id + ">");
    if (start == std::string::npos || end == std::string::npos) return "(" + code + " " + id + " missing)";
    std::string text = xml.substr(start + id.size() + 2, end - start - id.size() - 2), out;
    const std::pair<const char*, char> entities[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
    for (size_t i = 0; i < text.size();) {
        bool replaced = false;
        for (const auto& [name, c] : entities)
            if (text.compare(i, std::strlen(name), name) == 0) {
                out += c;
                i += std::strlen(name);
                replaced = true;
                break;
            }
        if (!replaced) out += text[i++];
    }
    return out;
}
}  // namespace

int main(int argc, char** argv) {
    std::string assets = Resources::GetAssetsRoot(), outPath = "textsheet.png";
    int width = 1170, height = 2532;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i];
        if (a == "--assets") assets = argv[i + 1];
        else if (a == "--out") outPath = argv[i + 1];
        else if (a == "--width") width = std::max(100, std::atoi(argv[i + 1]));
        else if (a == "--height") height = std::max(100, std::atoi(argv[i + 1]));
    }
    Resources::SetAssetsRoot(assets);
    auto owned = std::make_unique<SheetRenderer>(Vec2{static_cast<float>(width), static_cast<float>(height)});
    SheetRenderer* renderer = owned.get();
    Renderer::Install(std::move(owned));
    Engine::GetSharedInstance().SetScreenSize({static_cast<float>(width), static_cast<float>(height)});
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();

    struct Table {
        const char* code;
        const char* language;
        const char* font;
    };
    const Table tables[] = {
        {"eng", "en", "Fonts/NotoSans-Bold"},           {"rus", "ru", "Fonts/NotoSans-Bold"},
        {"thai", "th", "Fonts/NotoSansThaiUI-Bold"},    {"jpn", "ja", "Fonts/NotoSansCJK-JP"},
        {"kor", "ko", "Fonts/NanumSquareExtraBold"},    {"chi_sim", "zh-Hans", "Fonts/NotoSansCJK-SC"},
        {"chi_tra", "zh-Hant", "Fonts/NotoSansCJK-TC"},
    };
    struct Line {
        const char* id;
        int fontSize;
        Text::Alignment alignment;
    };
    const Line lines[] = {
        {"Pop_Restart_Title", 46, Text::Alignment::UpperCenter},
        {"Tutorial_Text09", 50, Text::Alignment::UpperLeft},
        {"Pop_Restart_Text", 38, Text::Alignment::UpperRight},
    };

    std::vector<uint8_t> sheet(static_cast<size_t>(width) * static_cast<size_t>(height) * 3, 255);
    const float margin = 40, labelWidth = Canvas::kReferenceWidth - 2 * margin;
    float pixelScale = static_cast<float>(height) / Canvas::kReferenceHeight;
    int y = static_cast<int>(std::lround(margin * pixelScale));
    double labelMs = 0;
    for (const Table& table : tables) {
        for (const Line& line : lines) {
            GameObject* object = GameObject::Create("Label", canvas);
            object->AddComponent<RectTransform>()->SetSizeDelta({labelWidth, 600});
            Text* label = object->AddComponent<Text>();
            label->SetFont(table.font);
            label->SetLanguage(table.language);
            label->SetFontSize(line.fontSize);
            label->SetAlignment(line.alignment);
            label->SetText(ReadLabel(assets, table.code, line.id));
            auto start = std::chrono::steady_clock::now();
            label->Refresh();
            labelMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            const std::vector<uint32_t>* pixels = renderer->Pixels(label->GetTexture());
            Vec2 size = label->GetTextureSize();
            int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
            int boxWidth = static_cast<int>(std::lround(labelWidth * pixelScale));
            int column = static_cast<int>(line.alignment) % 3;
            int x0 = static_cast<int>(std::lround(margin * pixelScale)) + (column == 0   ? 0
                                                                           : column == 1 ? (boxWidth - w) / 2
                                                                                         : boxWidth - w);
            for (int py = 0; pixels && py < h && y + py < height; ++py)
                for (int px = 0; px < w && x0 + px < width; ++px) {
                    uint8_t alpha = reinterpret_cast<const uint8_t*>(&(*pixels)[static_cast<size_t>(py) * w + px])[3];
                    uint8_t* out = &sheet[(static_cast<size_t>(y + py) * width + static_cast<size_t>(x0 + px)) * 3];
                    for (int c = 0; c < 3; ++c) out[c] = static_cast<uint8_t>(out[c] * (255 - alpha) / 255);
                }
            std::printf("%s %s: %zu lines, %dx%d\n", table.code, line.id, label->GetLines().size(), w, h);
            for (const std::string& text : label->GetLineTexts()) std::printf("  | %s\n", text.c_str());
            y += h + static_cast<int>(std::lround(12 * pixelScale));
        }
        y += static_cast<int>(std::lround(14 * pixelScale));
    }
    std::printf("labels laid out and rasterized in %.1f ms\n", labelMs);

    // What the layout takes from the backend besides widths must be the same on every target:
    // each font's vertical metrics, and which of the tables' characters it has.
    TextBackend& backend = TextBackend::GetSharedInstance();
    std::u32string characters;
    for (const Table& table : tables) {
        std::ifstream in(assets + "/LocalizationXML/VANTOR_" + table.code + ".xml", std::ios::binary);
        std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (size_t i = 0; i < xml.size();) {
            unsigned char b = static_cast<unsigned char>(xml[i]);
            int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
            char32_t c = n == 1 ? b : b & (0x7F >> n);
            for (int k = 1; k < n && i + static_cast<size_t>(k) < xml.size(); ++k)
                c = (c << 6) | (static_cast<unsigned char>(xml[i + static_cast<size_t>(k)]) & 0x3F);
            characters.push_back(c);
            i += static_cast<size_t>(n);
        }
    }
    std::sort(characters.begin(), characters.end());
    characters.erase(std::unique(characters.begin(), characters.end()), characters.end());
    for (const Table& table : tables) {
        for (int size : {24, 41, 52}) {
            TextBackend::FontId font = backend.GetFont(table.font, size);
            TextBackend::FontMetrics m = backend.GetMetrics(font);
            std::printf("= metrics %s %d: ascent %g descent %g line skip %g\n", table.font, size, m._ascent, m._descent,
                        m._lineSkip);
        }
        TextBackend::FontId font = backend.GetFont(table.font, 40);
        size_t covered = 0;
        uint32_t hash = 2166136261u;
        for (char32_t c : characters)
            if (backend.HasGlyph(font, c)) {
                ++covered;
                hash = (hash ^ static_cast<uint32_t>(c)) * 16777619u;
            }
        std::printf("= coverage %s: %zu of %zu characters of the tables (%08x)\n", table.font, covered,
                    characters.size(), hash);
    }
    // Every label of these tables wrapped at one width: the lines each backend sets.
    {
        std::ifstream ids(assets + "/LocalizationXML/TextIds.txt");
        std::vector<std::string> idList;
        for (std::string id; std::getline(ids, id);)
            if (!id.empty() && id[0] != '#') idList.push_back(id);
        GameObject* object = GameObject::Create("Wrapped", canvas);
        object->AddComponent<RectTransform>()->SetSizeDelta({700, 2000});
        Text* label = object->AddComponent<Text>();
        label->SetFontSize(40);
        for (const Table& table : tables) {
            label->SetFont(table.font);
            label->SetLanguage(table.language);
            for (const std::string& id : idList) {
                label->SetText(ReadLabel(assets, table.code, id));
                std::string joined;
                for (const std::string& text : label->GetLineTexts()) joined += (joined.empty() ? "" : " | ") + text;
                std::printf("~ %s %s: %s\n", table.code, id.c_str(), joined.c_str());
            }
        }
    }

    if (!stbi_write_png(outPath.c_str(), width, height, 3, sheet.data(), width * 3)) {
        std::fprintf(stderr, "TEXTSHEET: cannot write %s\n", outPath.c_str());
        return 1;
    }
    std::printf("wrote %s\n", outPath.c_str());
    return 0;
}
