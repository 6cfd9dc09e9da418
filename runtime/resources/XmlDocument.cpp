/*
 * Wraps a pugixml tree so that callers see opaque node pointers and standard strings. Parse fills
 * the tree and, on a fault, works out its line and column. root() hands out the top element, and
 * an Element turns its pointer back into a pugixml node for each question. An Element that is none
 * may still be asked: pugixml's null node answers with empty names, texts and child lists.
 */
#include "runtime/resources/XmlDocument.h"

#include <algorithm>
#include <pugixml.hpp>

namespace rt {

struct XmlDocument::Tree {
    pugi::xml_document document;
};

namespace {

// Elements hold pugixml's node under a type of their own, so the header names nothing of pugixml.
pugi::xml_node PugiNode(XmlDocument::Element::Node* node) {
    return pugi::xml_node(reinterpret_cast<pugi::xml_node_struct*>(node));
}

XmlDocument::Element::Node* Handle(pugi::xml_node node) {
    // A null pugixml node gives a null pointer here, which is how a failed lookup becomes an
    // Element that tests false.
    return reinterpret_cast<XmlDocument::Element::Node*>(node.internal_object());
}

}  // namespace

std::string XmlDocument::Element::name() const { return PugiNode(_node).name(); }

bool XmlDocument::Element::HasAttribute(std::string_view attribute) const {
    return !PugiNode(_node).attribute(std::string(attribute).c_str()).empty();
}

std::optional<std::string> XmlDocument::Element::Attribute(std::string_view attribute) const {
    pugi::xml_attribute found = PugiNode(_node).attribute(std::string(attribute).c_str());
    // Keeps a missing attribute apart from an empty one: a="" gives an empty string, no a gives
    // nullopt.
    if (found.empty()) return std::nullopt;
    return std::string(found.value());
}

std::string XmlDocument::Element::AttributeOr(std::string_view attribute, std::string_view fallback) const {
    return Attribute(attribute).value_or(std::string(fallback));
}

std::string XmlDocument::Element::text() const { return PugiNode(_node).text().get(); }

std::vector<XmlDocument::Element> XmlDocument::Element::Children(std::string_view childName) const {
    std::vector<Element> children;
    for (pugi::xml_node child : PugiNode(_node).children()) {
        if (child.type() != pugi::node_element) continue;
        if (!childName.empty() && child.name() != childName) continue;
        children.push_back(Element(Handle(child)));
    }
    return children;
}

XmlDocument::Element XmlDocument::Element::Child(std::string_view childName) const {
    return Element(Handle(PugiNode(_node).child(std::string(childName).c_str())));
}

std::string XmlDocument::ParseError::ToString() const {
    return "line " + std::to_string(line) + ", column " + std::to_string(column) + " (byte " +
           std::to_string(offset) + "): " + description;
}

// These are defined here because unique_ptr needs the complete Tree to destroy it. A move hands
// over the pointer and leaves the tree in place, so existing Elements stay valid with the new
// owner.
XmlDocument::XmlDocument() : _tree(std::make_unique<Tree>()) {}
XmlDocument::~XmlDocument() = default;
XmlDocument::XmlDocument(XmlDocument&&) noexcept = default;
XmlDocument& XmlDocument::operator=(XmlDocument&&) noexcept = default;

XmlDocument XmlDocument::Parse(std::string_view text) {
    XmlDocument document;
    // load_buffer parses a copy of its own, so the text need not outlive this call.
    pugi::xml_parse_result result = document._tree->document.load_buffer(
        text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result) {
        ParseError error;
        error.description = result.description();
        // Clamped at 0 here and at the text's length below, so substr cannot throw.
        error.offset = static_cast<size_t>(std::max<std::ptrdiff_t>(result.offset, 0));
        std::string_view before = text.substr(0, std::min(error.offset, text.size()));
        error.line = 1 + static_cast<int>(std::count(before.begin(), before.end(), '\n'));
        size_t lineStart = before.rfind('\n');
        error.column =
            1 + static_cast<int>(lineStart == std::string_view::npos ? before.size()
                                                                     : before.size() - lineStart - 1);
        document._error = std::move(error);
    }
    return document;
}

XmlDocument::Element XmlDocument::root() const { return Element(Handle(_tree->document.document_element())); }

}  // namespace rt
