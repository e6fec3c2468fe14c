/*
 * Walks the text once, copying printable ASCII and valid UTF-8 sequences and turning every other
 * byte into an escape. Each pass of the loop consumes one character or one bad byte, which is also
 * the unit the limit counts.
 */
#include "platform/device/MessageText.h"

#include <cstdio>

namespace pr {
namespace {

// Length of the valid UTF-8 sequence starting at text[i], or 0 when it is not one.
std::size_t Utf8Length(std::string_view text, std::size_t i) {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  unsigned char lead = byte(i);
  std::size_t length = 0;
  // The smallest code point that needs this many bytes. It exposes overlong forms: E0 80 80
  // decodes to 0, below 0x800, and is refused. E2 82 AC decodes to 0x20AC and passes.
  unsigned minimum = 0;
  unsigned code = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, minimum = 0x80, code = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, minimum = 0x800, code = lead & 0x0Fu;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, minimum = 0x10000, code = lead & 0x07u;
  } else {
    return 0;
  }
  if (i + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0u) != 0x80u) return 0;
    code = (code << 6) | (byte(i + k) & 0x3Fu);
  }
  bool surrogate = code >= 0xD800 && code <= 0xDFFF;
  if (code < minimum || code > 0x10FFFF || surrogate) return 0;
  // C1 controls (U+0080 … U+009F) drive some terminals as their 7-bit forms do.
  if (code >= 0x80 && code <= 0x9F) return 0;
  return length;
}

std::string Escape(unsigned char c) {
  switch (c) {
    case '\n': return "\\n";
    case '\r': return "\\r";
    case '\t': return "\\t";
    // Escaped too, so a backslash followed by n in the text cannot be mistaken for an escaped
    // newline.
    case '\\': return "\\\\";
    default: {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", c);
      return buf;
    }
  }
}

}  // namespace

std::string Printable(std::string_view text, std::size_t limit) {
  std::string out;
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size(); ++characters) {
    // Tested before the next character is taken, so text of exactly `limit` characters gets no
    // dots: with limit 3, "abc" stays whole and "abcd" becomes "abc...".
    if (characters == limit) return out + "...";
    auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c < 0x7F && c != '\\') {
      out += static_cast<char>(c);
      ++i;
    } else if (std::size_t n = c >= 0x80 ? Utf8Length(text, i) : 0; n > 0) {
      out.append(text.substr(i, n));
      i += n;
    } else {
      out += Escape(c);
      ++i;
    }
  }
  return out;
}

std::string Quoted(std::string_view text) { return "'" + Printable(text) + "'"; }

}  // namespace pr
