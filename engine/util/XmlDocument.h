#pragma once
// An XML text parsed with rapidxml (header-only): the document keeps its own copy of the text
// and parses it in place, so nodes and their strings live as long as the document. Line ends
// are normalised first (CR LF and a lone CR read as LF, as XML requires). Elements nested deeper
// than kMaxDepth are refused before parsing (the parser recurses per level), as is a NUL byte.
//     XmlDocument document;
//     if (!document.Parse(text)) Log::Error("... line " + std::to_string(document.GetErrorLine()) + ": " +
//     document.GetError()); for (XmlNode* node = document.GetDocumentElement()->first_node(); node; node =
//     node->next_sibling()) ...
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <rapidxml/rapidxml.hpp>

using XmlNode = rapidxml::xml_node<char>;

class XmlDocument {
public:
    static constexpr int kMaxDepth = 256;

    XmlDocument();
    ~XmlDocument();
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

    // Parses text; false with GetError and the place of the fault when it is not well-formed or
    // holds no element.
    // isKeepingComments keeps comments and processing instructions as nodes (a reader that
    // must report one standing where an element belongs); otherwise they are skipped.
    bool Parse(std::string_view text, bool isKeepingComments = false);
    const std::string& GetError() const { return _error; }
    // Where the fault was found: a byte offset into the normalised text, and its 1-based line.
    size_t GetErrorOffset() const { return _errorOffset; }
    int GetErrorLine() const { return _errorLine; }

    // The first element at the top level; null when there is none (or nothing parsed).
    XmlNode* GetDocumentElement() const;
    // The first element, in document order, at a path of element names from the top level
    // ("text/VANTOR"); null when there is none.
    XmlNode* FindPath(std::string_view path) const;
    // The first child element of parent named name; null when there is none.
    static XmlNode* FindChildElement(const XmlNode* parent, std::string_view name);
    // The first text or CDATA child of an element (its text up to a first child element or
    // comment); empty when it has none.
    static std::string_view ChildValue(const XmlNode* element);
    static std::string_view Name(const XmlNode* node) { return {node->name(), node->name_size()}; }
    static bool IsElement(const XmlNode* node) { return node->type() == rapidxml::node_element; }

private:
    static XmlNode* FindBelow(const XmlNode* parent, std::string_view path);
    void SetError(std::string what, size_t offset);

    std::vector<char> _buffer;
    std::unique_ptr<rapidxml::xml_document<char>> _document;
    std::string _error;
    size_t _errorOffset = 0;
    int _errorLine = 0;
};
