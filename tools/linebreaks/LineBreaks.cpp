// Writes the line-break opportunities and grapheme cluster boundaries the desktop's text backend
// (ICU) finds in every label of the string tables, per paragraph, as JSON:
//   {"tables": [{"code": "thai", "language": "th", "labels": [{"id": ..., "paragraphs":
//     [{"text": ..., "breaks": [code point indices], "clusters": [code point indices]}]}]}]}
// usage: linebreaks [--assets DIR] [--out FILE] [TABLE_CODE ...]   (default: every table, and
// "samples", a few texts of each script beyond the tables)
#include <algorithm>
#include <fstream>
#include <iostream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/io/Resources.h"
#include "engine/render/TextBackend.h"
#include "engine/util/Utf8.h"
#include "engine/util/XmlDocument.h"
#include "platform/LanguageTable.h"

namespace {
// UTF-8 to code points; a malformed byte reads as U+FFFD, as the label reads it.
std::u32string Decode(const std::string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        unsigned char b0 = static_cast<unsigned char>(s[i]);
        int n = b0 < 0x80 ? 1 : b0 >= 0xF0 && b0 < 0xF5 ? 4 : b0 >= 0xE0 ? 3 : b0 >= 0xC2 && b0 < 0xE0 ? 2 : 0;
        if (n == 0 || i + static_cast<size_t>(n) > s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        char32_t c = n == 1 ? b0 : b0 & (0x7F >> n);
        bool ok = true;
        for (int k = 1; k < n; ++k) {
            unsigned char b = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            ok = ok && (b & 0xC0) == 0x80;
            c = (c << 6) | (b & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(c);
        i += static_cast<size_t>(n);
    }
    return out;
}

std::string Encode(std::u32string_view s) {
    std::string out;
    for (char32_t c : s) Utf8::Append(out, c);
    return out;
}

// Texts beyond the tables that reach the rules the tables do not: quotes, brackets, numbers with
// signs, hyphens, kinsoku characters, mixed scripts.
struct Sample {
    const char* _language;
    const char* _text;
};
constexpr Sample kSamples[] = {
    {"en", "He said \"no\" (twice) - well-known, 3.5% or $20/month; e.g. x-1 and \u00abquoted\u00bb text."},
    {"en", "Visit www.example.com/path?q=1 or mail me@example.com!"},
    {"ru", "\u041a\u0438\u043e\u0441\u043a \u00ab\u041e\u043a\u0435\u0430\u043d\u00bb \u2014 100 \u20bd."},
    {"ja",
     "\u300c\u30b3\u30fc\u30d2\u30fc\u3063\u3066\u3001\u304a\u3044\u3057\u3044\u3067\u3059\u306d\u300d\u3068\u8a00"
     "\u3063\u305f\u3002"
     "\u30c1\u30e3\u30ec\u30f3\u30b8\uff08\u5168\uff13\u554f\uff09\u2026\u307e\u305f\u3042\u3057\u305f\uff01100\u5186"
     "\uff05ABC\u3005"},
    {"zh-Hans",
     "\u201c\u4f60\u597d\u201d\uff0c\u4ed6\u8bf4\uff1a\u300a\u6e38\u4e50\u56ed\u300b\u5f88\u597d\u73a9\uff01\u4e70 3 "
     "\u4e2a\uff0c\u6bcf\u4e2a \uffe510\u3002"},
    {"th",
     "\u0e2a\u0e27\u0e19\u0e2a\u0e19\u0e38\u0e01 (\u0e43\u0e2b\u0e21\u0e48) \u0e23\u0e32\u0e04\u0e32 100 "
     "\u0e1a\u0e32\u0e17! \u0e40\u0e25\u0e48\u0e19\u0e46 "
     "\u0e44\u0e1b\u0e40\u0e23\u0e37\u0e48\u0e2d\u0e22\u0e46\u0e19\u0e30\u0e04\u0e30OK"},
    {"en", "Hi \U0001F600 there \U0001F44D\U0001F3FD! e\u0301t\u00e9 \U0001F468\u200D\U0001F469\u200D\U0001F467 ok"},
    {"ja", "a\U0001F600b \u597d\U0001F600\u597d x\U0001F44D\U0001F3FDy \u2600\u2764\uFE0F!"},
    {"ko", "\ub180\uc774\uacf5\uc6d0(\uc0c8\ub85c\uc6b4) 100\uc6d0! \u201c\ud658\uc601\u201d\ud569\ub2c8\ub2e4."},
};

std::string TextLanguageOf(const std::string& code) {
    for (const LanguageInfo& info : LanguageTable::GetAll())
        if (info._tableCode == code) return std::string(info._textLanguage);
    return "";
}
}  // namespace

int main(int argc, char** argv) {
    std::string assets = Resources::GetAssetsRoot(), outPath;
    std::vector<std::string> codes;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if ((a == "--assets" || a == "--out") && i + 1 < argc) {
            (a == "--assets" ? assets : outPath) = argv[++i];
        } else if (!a.empty() && a[0] == '-') {
            std::cerr << "usage: linebreaks [--assets DIR] [--out FILE] [TABLE_CODE ...]\n";
            return 2;
        } else {
            codes.push_back(a);
        }
    }
    if (codes.empty()) {
        for (const LanguageInfo& info : LanguageTable::GetAll())
            if (!info._tableCode.empty() && std::find(codes.begin(), codes.end(), info._tableCode) == codes.end())
                codes.emplace_back(info._tableCode);
        codes.emplace_back("samples");
    }

    TextBackend& backend = TextBackend::GetSharedInstance();
    nlohmann::ordered_json out;
    out["tables"] = nlohmann::ordered_json::array();
    std::vector<int> breaks, clusters;
    // Adds the paragraphs of a text as the label cuts them: at line feeds, without a carriage
    // return before one.
    auto addParagraphs = [&](const std::string& utf8, const std::string& language, nlohmann::ordered_json& label) {
        label["paragraphs"] = nlohmann::ordered_json::array();
        std::u32string text = Decode(utf8);
        size_t start = 0;
        for (size_t k = 0; k <= text.size(); ++k) {
            if (k < text.size() && text[k] != U'\n') continue;
            size_t end = k;
            if (end > start && text[end - 1] == U'\r') --end;
            std::u32string_view paragraph = std::u32string_view(text).substr(start, end - start);
            start = k + 1;
            if (paragraph.empty()) continue;
            if (!backend.GetLineBreaks(paragraph, language, breaks)) {
                std::cerr << "LINEBREAKS: no line breaker for \"" << language << "\"\n";
                return false;
            }
            if (!backend.GetClusterBoundaries(paragraph, clusters)) {
                std::cerr << "LINEBREAKS: no grapheme cluster breaker\n";
                return false;
            }
            label["paragraphs"].push_back({{"text", Encode(paragraph)}, {"breaks", breaks}, {"clusters", clusters}});
        }
        return true;
    };
    for (const std::string& code : codes) {
        if (code == "samples") {
            for (const Sample& sample : kSamples) {
                nlohmann::ordered_json table, label;
                table["code"] = code;
                table["language"] = sample._language;
                label["id"] = std::string(sample._language) + " sample";
                if (!addParagraphs(sample._text, sample._language, label)) return 1;
                table["labels"] = nlohmann::ordered_json::array({label});
                out["tables"].push_back(std::move(table));
            }
            continue;
        }
        std::string path = assets + "/LocalizationXML/VANTOR_" + code + ".xml";
        std::ifstream in(path, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        XmlDocument doc;
        const XmlNode* labels = in && doc.Parse(text) ? doc.FindPath("text/VANTOR") : nullptr;
        if (!labels) {
            std::cerr << "LINEBREAKS: cannot read " << path << "\n";
            return 1;
        }
        std::string language = TextLanguageOf(code);
        nlohmann::ordered_json table;
        table["code"] = code;
        table["language"] = language;
        table["labels"] = nlohmann::ordered_json::array();
        for (const XmlNode* node = labels->first_node(); node; node = node->next_sibling()) {
            if (!XmlDocument::IsElement(node)) continue;
            nlohmann::ordered_json label;
            label["id"] = std::string(XmlDocument::Name(node));
            if (!addParagraphs(std::string(XmlDocument::ChildValue(node)), language, label)) return 1;
            table["labels"].push_back(std::move(label));
        }
        out["tables"].push_back(std::move(table));
    }
    std::string dumped = out.dump(1);
    if (outPath.empty()) {
        std::cout << dumped << "\n";
    } else {
        std::ofstream file(outPath);
        file << dumped << "\n";
        if (!file) {
            std::cerr << "LINEBREAKS: cannot write " << outPath << "\n";
            return 1;
        }
    }
    return 0;
}
