#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

// A parsed XML text. A text that is not well-formed still gives the elements read before the fault,
// and the fault with its position.
class XmlDocument {
public:
    // A view of one element; valid while its document lives. A default element is none.
    class Element {
    public:
        Element() = default;
        explicit operator bool() const { return _node != nullptr; }

        std::string name() const;
        bool HasAttribute(std::string_view attribute) const;
        // The decoded value; none when the element has no such attribute.
        std::optional<std::string> Attribute(std::string_view attribute) const;
        // The decoded value, or the empty text when absent.
        std::string AttributeOr(std::string_view attribute, std::string_view fallback = {}) const;
        // The text directly inside the element (its first text or CDATA child).
        std::string text() const;
        // Child elements, in document order; only those with the name unless it is empty.
        std::vector<Element> Children(std::string_view childName = {}) const;
        // The first child element with the name, or none.
        Element Child(std::string_view childName) const;

        // The parser's node behind the element, opaque outside XmlDocument.cpp.
        struct Node;

    private:
        friend class XmlDocument;
        explicit Element(Node* node) : _node(node) {}
        Node* _node = nullptr;
    };

    struct ParseError {
        std::string description;
        // Byte offset into the text; line and column count from 1.
        size_t offset = 0;
        int line = 1;
        int column = 1;
        // "line 3, column 7 (byte 41): Error parsing start element tag"
        std::string ToString() const;
    };

    XmlDocument();
    ~XmlDocument();
    XmlDocument(XmlDocument&&) noexcept;
    XmlDocument& operator=(XmlDocument&&) noexcept;

    static XmlDocument Parse(std::string_view text);

    bool ok() const { return !_error; }
    const std::optional<ParseError>& error() const { return _error; }
    // The top element, or none when the text has none.
    Element root() const;

private:
    struct Tree;
    std::unique_ptr<Tree> _tree;
    std::optional<ParseError> _error;
};

}  // namespace rt
