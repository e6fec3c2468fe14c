#pragma once
// Reading XML text resources: the elements of one name, with their attributes and text content.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pr {

/// One element as the game sees it.
struct XmlElement {
  std::vector<std::pair<std::string, std::string>> attributes;
  /// All character data beneath the element, in document order, references decoded, not trimmed.
  /// White-space-only text between child elements is not kept.
  std::string text;

  /// The attribute's value, or null when the element has none of that name.
  const std::string* Attribute(std::string_view name) const;
};

struct XmlReadResult {
  bool wellFormed = false;
  /// Why the document was rejected, with the byte offset where the parser stopped.
  std::string error;
};

class Xml {
 public:
  /// Calls `visit` for every element named `elementName`, at any depth, in document order, until
  /// `visit` returns false. Nothing is visited when the document is not well-formed.
  static XmlReadResult ForEachElement(std::string_view document, std::string_view elementName,
                                      const std::function<bool(const XmlElement&)>& visit);
};

}  // namespace pr
