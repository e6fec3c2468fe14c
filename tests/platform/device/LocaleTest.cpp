/*
 * Checks how a POSIX locale name is split into a region code and an English language name, one
 * table row per test.
 */
#include <gtest/gtest.h>

#include "platform/device/Device.h"

namespace pr::test {
namespace {

struct LocaleCase {
  const char* locale;
  // Empty when the locale names no valid region; an unrecognised language reads "Unknown".
  const char* region;
  const char* language;
};

// GoogleTest finds this by argument-dependent lookup and shows the locale in place of the struct's
// raw bytes.
void PrintTo(const LocaleCase& c, std::ostream* out) { *out << '"' << c.locale << '"'; }

class ParsesLocale : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(ParsesLocale, IntoRegionAndLanguage) {
  LocaleFacts facts = ParseLocale(GetParam().locale);
  EXPECT_EQ(facts.region, GetParam().region);
  EXPECT_EQ(facts.language, GetParam().language);
}

// Encoding and modifier are ignored, and Y1 is no region because of its digit.
INSTANTIATE_TEST_SUITE_P(Locales, ParsesLocale,
                         ::testing::Values(LocaleCase{"ru_RU.UTF-8", "RU", "Russian"},
                                           LocaleCase{"en_US.UTF-8", "US", "English"},
                                           LocaleCase{"en_RU", "RU", "English"},
                                           LocaleCase{"ru_UA.utf8@euro", "UA", "Russian"},
                                           LocaleCase{"de", "", "German"}, LocaleCase{"C", "", "Unknown"},
                                           LocaleCase{"POSIX", "", "Unknown"}, LocaleCase{"", "", "Unknown"},
                                           LocaleCase{"xx_Y1", "", "Unknown"}));

}  // namespace
}  // namespace pr::test
