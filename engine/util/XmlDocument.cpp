#include "engine/util/XmlDocument.h"

#include <algorithm>
#include <cstring>

namespace {
using Tables = rapidxml::internal::lookup_tables<0>;

bool IsSpace(char c) { return Tables::lookup_whitespace[static_cast<unsigned char>(c)] != 0; }
bool IsNameChar(char c) { return Tables::lookup_node_name[static_cast<unsigned char>(c)] != 0; }
bool IsAttributeNameChar(char c) { return Tables::lookup_attribute_name[static_cast<unsigned char>(c)] != 0; }

// Skips past the first occurrence of end; false when the text ends first.
bool SkipPast(const char*& p, const char* end) {
    const char* found = std::strstr(p, end);
    if (!found) return false;
    p = found + std::strlen(end);
    return true;
}

bool IsNameStart(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || u == '_' || u == ':' || u >= 0x80;
}

// What the parser lets pass but a text must not hold: elements nested past a depth (the parser
// recurses per level), "<!" that opens no comment, CDATA or DOCTYPE (the parser skips it to the
// next ">"), and "<?" without a target name (where processing instructions are kept, a
// target followed by anything but white space or "?>"). Reads a NUL-terminated text with the parser's own
// grammar (its character classes, and where comments, CDATA, declarations and attribute values
// end) up to the first fault the parser would stop at itself. Empty when none; else the fault,
// with where it starts.
struct Fault {
    std::string what;
    const char* where = nullptr;
};

Fault Prescan(const char* p, int maxDepth, bool isCheckingTargets) {
    int depth = 0;
    while (*p) {
        if (*p != '<') {
            ++p;  // text (or, at the top level, a fault the parser reports)
            continue;
        }
        const char* start = p++;
        if (*p == '/') {  // a closing tag
            ++p;
            while (IsNameChar(*p)) ++p;
            while (IsSpace(*p)) ++p;
            if (*p != '>') return {};
            ++p;
            if (--depth < 0) return {};
        } else if (*p == '?') {
            const char* target = ++p;
            if (IsNameStart(*p))
                for (++p; IsNameStart(*p) || (*p >= '0' && *p <= '9') || *p == '.' || *p == '-'; ++p) {}
            if (p == target || (isCheckingTargets && !(IsSpace(*p) || (p[0] == '?' && p[1] == '>'))))
                return {"a processing instruction without a proper target name", start};
            if (!SkipPast(p, "?>")) return {};
        } else if (*p == '!') {
            std::string_view rest(p, strnlen(p, 9));
            if (rest.starts_with("!--")) {
                p += 3;
                if (!SkipPast(p, "-->")) return {};
            } else if (rest.starts_with("![CDATA[")) {
                p += 8;
                if (!SkipPast(p, "]]>")) return {};
            } else if (rest.starts_with("!DOCTYPE") && rest.size() == 9 && IsSpace(rest[8])) {
                p += 9;
                while (*p != '>') {
                    if (!*p) return {};
                    if (*p++ == '[') {
                        for (int brackets = 1; brackets > 0; ++p) {
                            if (!*p) return {};
                            if (*p == '[') ++brackets;
                            else if (*p == ']') --brackets;
                        }
                    }
                }
                ++p;
            } else {
                return {"\"<!\" opens no comment, CDATA section or DOCTYPE", start};
            }
        } else {  // an element
            const char* name = p;
            while (IsNameChar(*p)) ++p;
            if (p == name) return {};
            while (IsSpace(*p)) ++p;
            while (IsAttributeNameChar(*p)) {
                while (IsAttributeNameChar(*p)) ++p;
                while (IsSpace(*p)) ++p;
                if (*p++ != '=') return {};
                while (IsSpace(*p)) ++p;
                const char quote = *p;
                if (quote != '\'' && quote != '"') return {};
                ++p;
                while (*p && *p != quote) ++p;
                if (!*p) return {};
                ++p;
                while (IsSpace(*p)) ++p;
            }
            if (*p == '>') {
                ++p;
                if (++depth > maxDepth)
                    return {"elements nested deeper than " + std::to_string(maxDepth) + " levels", start};
            } else if (p[0] == '/' && p[1] == '>') {
                p += 2;
            } else {
                return {};
            }
        }
    }
    return {};
}
}  // namespace

XmlDocument::XmlDocument() = default;
XmlDocument::~XmlDocument() = default;

void XmlDocument::SetError(std::string what, size_t offset) {
    _error = std::move(what);
    _errorOffset = std::min(offset, _buffer.empty() ? 0 : _buffer.size() - 1);
    _errorLine = 1 + static_cast<int>(std::count(_buffer.begin(),
                                                 _buffer.begin() + static_cast<std::ptrdiff_t>(_errorOffset), '\n'));
}

bool XmlDocument::Parse(std::string_view text, bool isKeepingComments) {
    _error.clear();
    _errorOffset = 0;
    _errorLine = 0;
    _buffer.clear();
    _buffer.reserve(text.size() + 1);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            _buffer.push_back('\n');
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            _buffer.push_back(text[i]);
        }
    }
    _buffer.push_back('\0');
    if (!_document) _document = std::make_unique<rapidxml::xml_document<char>>();
    _document->clear();

    // The parser stops at a NUL byte, which XML never allows: one inside the text is a fault,
    // not an early end.
    const auto nul = std::find(_buffer.begin(), _buffer.end() - 1, '\0');
    if (nul != _buffer.end() - 1) {
        SetError("a NUL byte in the text", static_cast<size_t>(nul - _buffer.begin()));
        return false;
    }
    if (Fault fault = Prescan(_buffer.data(), kMaxDepth, isKeepingComments); fault.where) {
        SetError(std::move(fault.what), static_cast<size_t>(fault.where - _buffer.data()));
        return false;
    }
    try {
        if (isKeepingComments) {
            _document->parse<rapidxml::parse_validate_closing_tags | rapidxml::parse_comment_nodes |
                             rapidxml::parse_pi_nodes>(_buffer.data());
        } else {
            _document->parse<rapidxml::parse_validate_closing_tags>(_buffer.data());
        }
    } catch (const rapidxml::parse_error& error) {
        _document->clear();
        const char* where = error.where<char>();
        SetError(error.what(), where ? static_cast<size_t>(where - _buffer.data()) : 0);
        return false;
    }
    if (!GetDocumentElement()) {
        SetError("no document element", _buffer.size() - 1);
        return false;
    }
    return true;
}

XmlNode* XmlDocument::GetDocumentElement() const {
    if (!_document) return nullptr;
    for (XmlNode* node = _document->first_node(); node; node = node->next_sibling())
        if (IsElement(node)) return node;
    return nullptr;
}

XmlNode* XmlDocument::FindPath(std::string_view path) const {
    return _document ? FindBelow(_document.get(), path) : nullptr;
}

XmlNode* XmlDocument::FindBelow(const XmlNode* parent, std::string_view path) {
    const size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    for (XmlNode* node = parent->first_node(); node; node = node->next_sibling()) {
        if (!IsElement(node) || Name(node) != name) continue;
        if (slash == std::string_view::npos) return node;
        if (XmlNode* found = FindBelow(node, path.substr(slash + 1))) return found;
    }
    return nullptr;
}

XmlNode* XmlDocument::FindChildElement(const XmlNode* parent, std::string_view name) {
    for (XmlNode* node = parent->first_node(); node; node = node->next_sibling())
        if (IsElement(node) && Name(node) == name) return node;
    return nullptr;
}

std::string_view XmlDocument::ChildValue(const XmlNode* element) {
    for (XmlNode* node = element->first_node(); node; node = node->next_sibling())
        if (node->type() == rapidxml::node_data || node->type() == rapidxml::node_cdata)
            return {node->value(), node->value_size()};
    return {};
}
