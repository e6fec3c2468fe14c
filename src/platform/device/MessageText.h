#pragma once
// Outside text (an argument, a file name, a line of a file) made safe to print in one line of a
// message: cut to a readable length, control characters and invalid UTF-8 written as escapes, so
// a hostile value can neither flood the terminal nor drive it.
#include <cstddef>
#include <string>
#include <string_view>

namespace pr {

/// Characters (not bytes) kept before the text is cut with "...".
inline constexpr std::size_t kMessageTextLimit = 80;

/// `text` with control characters as \n, \t, \xNN and each byte of invalid UTF-8 as \xNN, at most
/// `limit` characters long (escapes count as one) and then "...".
std::string Printable(std::string_view text, std::size_t limit = kMessageTextLimit);
/// Printable(text) in single quotes: 'text'.
std::string Quoted(std::string_view text);

}  // namespace pr
