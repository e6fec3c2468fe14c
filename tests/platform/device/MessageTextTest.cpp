// Outside text in a message: one line, a readable length, nothing the terminal would act on.
#include "platform/device/MessageText.h"

#include <gtest/gtest.h>

namespace pr {
namespace {

struct Case {
  std::string text;
  std::string printed;
};

TEST(MessageText, EscapesWhatATerminalWouldActOnAndKeepsReadableText) {
  const Case cases[] = {
      {"plain words", "plain words"},
      {"два слова", "два слова"},                              // valid UTF-8 stays as it is
      {"\x1b[2J\x1b]0;title\x07", "\\x1B[2J\\x1B]0;title\\x07"},  // screen clear, window title
      {"line\nnext\r\t", "line\\nnext\\r\\t"},
      {std::string("nul\0here", 8), "nul\\x00here"},
      {"\xc2\x9b" "31m", "\\xC2\\x9B31m"},                        // the one-byte CSI of C1, in UTF-8
      {"\xff\xfe", "\\xFF\\xFE"},                                 // not UTF-8 at all
      {"\xe2\x82", "\\xE2\\x82"},                                 // cut short
      {"\xc0\xaf", "\\xC0\\xAF"},                                 // overlong
      {"\xed\xa0\x80", "\\xED\\xA0\\x80"},                        // a surrogate
      {"back\\slash", "back\\\\slash"},
  };
  for (const Case& c : cases) EXPECT_EQ(Printable(c.text), c.printed) << c.printed;
  EXPECT_EQ(Quoted("a\nb"), "'a\\nb'");
}

TEST(MessageText, CutsLongTextAtEightyCharactersNotBytes) {
  EXPECT_EQ(Printable(std::string(80, 'x')), std::string(80, 'x'));
  EXPECT_EQ(Printable(std::string(10000, 'x')), std::string(80, 'x') + "...");
  std::string russian;
  for (int i = 0; i < 100; ++i) russian += "ж";
  std::string cut;
  for (int i = 0; i < 80; ++i) cut += "ж";
  EXPECT_EQ(Printable(russian), cut + "...") << "never inside a character";
  EXPECT_EQ(Printable(std::string(100, '\x1b')).size(), 80 * 4 + 3);
}

}  // namespace
}  // namespace pr
