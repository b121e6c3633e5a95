// STAND-IN for the web build until the catalogue and the string tables read XML with rapidxml
// themselves: the few pugixml calls they make (load_buffer, document_element, children, child,
// child_value, select_node of an element path, type, name), answered by rapidxml (Debian's
// librapidxml-dev, header-only). pugixml's own implementation file is not available to the web
// build. A parse error reaches load_buffer's result through longjmp, since the web build has
// no exceptions.
#pragma once
#include <csetjmp>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#define RAPIDXML_NO_EXCEPTIONS
#include <rapidxml/rapidxml.hpp>

namespace pugi {
namespace compat {
inline std::jmp_buf*& ErrorJump() {
    static std::jmp_buf* jump = nullptr;
    return jump;
}
inline const char*& ErrorWhat() {
    static const char* what = "";
    return what;
}
inline char*& ErrorWhere() {
    static char* where = nullptr;
    return where;
}
}  // namespace compat

enum xml_node_type { node_null, node_document, node_element, node_pcdata, node_cdata, node_comment, node_pi,
                     node_declaration, node_doctype };

constexpr unsigned int parse_default = 1;
constexpr unsigned int parse_comments = 2;
constexpr unsigned int parse_pi = 4;

class xml_node {
public:
    xml_node() = default;
    explicit xml_node(rapidxml::xml_node<char>* node) : _node(node) {}
    explicit operator bool() const { return _node != nullptr; }
    bool operator!() const { return _node == nullptr; }
    const char* name() const { return _node ? _node->name() : ""; }
    xml_node_type type() const {
        if (!_node) return node_null;
        switch (_node->type()) {
            case rapidxml::node_document: return node_document;
            case rapidxml::node_element: return node_element;
            case rapidxml::node_data: return node_pcdata;
            case rapidxml::node_cdata: return node_cdata;
            case rapidxml::node_comment: return node_comment;
            case rapidxml::node_pi: return node_pi;
            case rapidxml::node_declaration: return node_declaration;
            case rapidxml::node_doctype: return node_doctype;
        }
        return node_null;
    }
    xml_node child(const char* name) const {
        return xml_node(_node ? _node->first_node(name, 0, true) : nullptr);
    }
    // The text of the first text or CDATA child, as pugixml gives it.
    const char* child_value() const {
        if (!_node) return "";
        for (auto* c = _node->first_node(); c; c = c->next_sibling())
            if (c->type() == rapidxml::node_data || c->type() == rapidxml::node_cdata) return c->value();
        return "";
    }
    xml_node first_child() const { return xml_node(_node ? _node->first_node() : nullptr); }
    xml_node next_sibling() const { return xml_node(_node ? _node->next_sibling() : nullptr); }

    class iterator {
    public:
        explicit iterator(rapidxml::xml_node<char>* node) : _at(node) {}
        xml_node operator*() const { return xml_node(_at); }
        iterator& operator++() {
            _at = _at->next_sibling();
            return *this;
        }
        bool operator!=(const iterator& other) const { return _at != other._at; }

    private:
        rapidxml::xml_node<char>* _at;
    };
    struct range {
        rapidxml::xml_node<char>* first;
        iterator begin() const { return iterator(first); }
        iterator end() const { return iterator(nullptr); }
    };
    range children() const { return {_node ? _node->first_node() : nullptr}; }

protected:
    rapidxml::xml_node<char>* _node = nullptr;
};

struct xml_parse_result {
    bool ok = false;
    ptrdiff_t offset = 0;
    const char* what = "";
    explicit operator bool() const { return ok; }
    bool operator!() const { return !ok; }
    const char* description() const { return what; }
};

class xpath_node {
public:
    explicit xpath_node(xml_node node) : _node(node) {}
    xml_node node() const { return _node; }

private:
    xml_node _node;
};

class xml_document : public xml_node {
public:
    xml_parse_result load_buffer(const void* contents, size_t size, unsigned int options = parse_default) {
        _buffer.assign(static_cast<const char*>(contents), static_cast<const char*>(contents) + size);
        _buffer.push_back('\0');
        _doc = std::make_unique<rapidxml::xml_document<char>>();
        _node = nullptr;
        xml_parse_result result;
        std::jmp_buf jump;
        compat::ErrorJump() = &jump;
        if (setjmp(jump) == 0) {
            if ((options & parse_comments) && (options & parse_pi))
                _doc->parse<rapidxml::parse_comment_nodes | rapidxml::parse_pi_nodes>(_buffer.data());
            else if (options & parse_comments)
                _doc->parse<rapidxml::parse_comment_nodes>(_buffer.data());
            else
                _doc->parse<0>(_buffer.data());
            result.ok = true;
            _node = _doc.get();
        } else {
            result.what = compat::ErrorWhat();
            result.offset = compat::ErrorWhere() ? compat::ErrorWhere() - _buffer.data() : 0;
            _doc.reset();
        }
        compat::ErrorJump() = nullptr;
        return result;
    }
    xml_node document_element() const {
        if (!_doc) return xml_node();
        for (auto* c = _doc->first_node(); c; c = c->next_sibling())
            if (c->type() == rapidxml::node_element) return xml_node(c);
        return xml_node();
    }
    // Element paths only ("text/VANTOR"), from the document.
    xpath_node select_node(const char* path) const {
        rapidxml::xml_node<char>* at = _doc.get();
        std::string rest = path;
        while (at && !rest.empty()) {
            const size_t slash = rest.find('/');
            const std::string step = rest.substr(0, slash);
            rest = slash == std::string::npos ? std::string() : rest.substr(slash + 1);
            at = at->first_node(step.c_str(), 0, true);
        }
        return xpath_node(xml_node(at));
    }

private:
    std::vector<char> _buffer;
    std::unique_ptr<rapidxml::xml_document<char>> _doc;
};
}  // namespace pugi

namespace rapidxml {
// Called by rapidxml on a parse error (exceptions are off): back to load_buffer.
inline void parse_error_handler(const char* what, void* where) {
    pugi::compat::ErrorWhat() = what;
    pugi::compat::ErrorWhere() = static_cast<char*>(where);
    std::longjmp(*pugi::compat::ErrorJump(), 1);
}
}  // namespace rapidxml
