/*
 * Parses a whole document with pugixml, then walks its nodes in order and hands each matching
 * element to the visitor as a copy. The copies own their strings, so they can outlive the parsed
 * document. One iterative walk serves both the search and the gathering of text.
 */
#include "platform/services/Xml.h"

#include <pugixml.hpp>

namespace pr {
namespace {

// Document order without recursion: deep documents must not exhaust the stack.
pugi::xml_node NextInDocument(pugi::xml_node node, pugi::xml_node subtreeRoot) {
  // Goes down first, then across, then up until an ancestor has a sibling. Stopping at subtreeRoot
  // keeps the walk from leaving the subtree.
  if (pugi::xml_node child = node.first_child()) return child;
  while (node && node != subtreeRoot) {
    if (pugi::xml_node sibling = node.next_sibling()) return sibling;
    node = node.parent();
  }
  return {};
}

std::string TextContent(pugi::xml_node element) {
  std::string text;
  // For <a>x<b>y</b>z</a> the text of a is "xyz".
  for (pugi::xml_node n = element.first_child(); n; n = NextInDocument(n, element))
    if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) text += n.value();
  return text;
}

XmlElement Convert(pugi::xml_node element) {
  XmlElement out;
  for (pugi::xml_attribute a : element.attributes()) out.attributes.emplace_back(a.name(), a.value());
  out.text = TextContent(element);
  return out;
}

}  // namespace

const std::string* XmlElement::Attribute(std::string_view name) const {
  // The first attribute of that name wins.
  for (const auto& [key, value] : attributes)
    if (key == name) return &value;
  return nullptr;
}

XmlReadResult Xml::ForEachElement(std::string_view document, std::string_view elementName,
                                  const std::function<bool(const XmlElement&)>& visit) {
  pugi::xml_document doc;
  // The default parse decodes references, normalises line ends and drops white-space-only text.
  pugi::xml_parse_result parsed =
      doc.load_buffer(document.data(), document.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!parsed) {
    return {false, std::string(parsed.description()) + " at byte " + std::to_string(parsed.offset)};
  }
  for (pugi::xml_node n = doc.first_child(); n; n = NextInDocument(n, doc)) {
    if (n.type() != pugi::node_element || elementName != n.name()) continue;
    // Stopping early still reports a well-formed document. Elements nested in a match are visited
    // too.
    if (!visit(Convert(n))) break;
  }
  return {true, {}};
}

}  // namespace pr
