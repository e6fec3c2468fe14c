/*
 * Tests how XML language files become the dictionary and how texts are found in it. A table feeds
 * documents to LoadFromText, other suites load the real "en" and "ru" resources, and one fixture
 * swaps in a temporary resource folder to get missing and malformed files. Diction::dictionary is
 * static and outlives a test, so tests that depend on its earlier content fill it themselves
 * first. The last test goes through the component, which picks the language from the stored
 * setting.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "core/Diction.h"
#include "core/SavedKeys.h"
#include "platform/device/Device.h"
#include "platform/storage/Paths.h"
#include "platform/storage/Prefs.h"
#include "support/EngineFixture.h"

namespace pr {
namespace {

using Entries = std::map<std::string, std::string, std::less<>>;
using Result = Diction::LoadResult;

// `entries` is the whole dictionary expected afterwards, for failed loads too. `name` becomes part
// of the test's name, so it must be unique and made of letters and digits.
struct LoadCase {
  const char* name;
  const char* document;
  Result result;
  Entries entries;
};

class DictionLoading : public ::testing::TestWithParam<LoadCase> {};

TEST_P(DictionLoading, FillsTheDictionaryByTheLoadingRules) {
  // The stale entry appears in no expected result, so each row also proves that loading replaces
  // the dictionary, even when it fails.
  Diction::dictionary = {{"left over", "from an earlier load"}};
  std::string why;
  EXPECT_EQ(Diction::LoadFromText(GetParam().document, &why), GetParam().result) << why;
  EXPECT_EQ(Diction::dictionary, GetParam().entries);
  // A reason is given for every result but Loaded, including the early stops that keep some
  // entries.
  EXPECT_EQ(why.empty(), GetParam().result == Result::Loaded);
}

// White space is dropped only where a text node holds nothing else: "bold" and "it" on separate
// lines join to "boldit", while "  padded  " keeps its blanks. An outer entry takes in the text of
// the entry inside it, so "o" and "i" give outer "oi" and inner "i". The failures differ in what
// remains: a nameless or repeated entry keeps those before it, but a document that is not
// well-formed leaves nothing, even if entry "a" was complete before the fault.
const LoadCase kLoadCases[] = {
    {"EntriesAtAnyDepth",
     R"(<r><object name="a">A</object><g><h><object name="b">B</object></h></g></r>)", Result::Loaded,
     {{"a", "A"}, {"b", "B"}}},
    {"RootCanBeAnEntry", R"(<object name="root">R</object>)", Result::Loaded, {{"root", "R"}}},
    {"OtherElementsAreNotEntries", R"(<r><item name="x">X</item><object name="y">Y</object></r>)",
     Result::Loaded, {{"y", "Y"}}},
    {"NamesAreCaseSensitive", R"(<r><object name="Goal">1</object><object name="goal">2</object></r>)",
     Result::Loaded, {{"Goal", "1"}, {"goal", "2"}}},
    {"ReferencesAreDecoded",
     R"(<r><object name="e">Fish &amp; chips &lt;3 &quot;&#1043;&#x43E;&#x43B;!&quot;</object></r>)",
     Result::Loaded, {{"e", "Fish & chips <3 \"Гол!\""}}},
    {"LineBreaksAndIndentationAreKept", "<r><object name=\"m\">first\n    second\n</object></r>",
     Result::Loaded, {{"m", "first\n    second\n"}}},
    {"WindowsLineEndsBecomeLineBreaks", "<r><object name=\"m\">one\r\ntwo</object></r>", Result::Loaded,
     {{"m", "one\ntwo"}}},
    {"TextIsNotTrimmed", R"(<r><object name="t">  padded  </object></r>)", Result::Loaded,
     {{"t", "  padded  "}}},
    {"WhiteSpaceOnlyNodesAreDropped", "<r><object name=\"w\">\n  <b>bold</b>\n  <i>it</i>\n</object></r>",
     Result::Loaded, {{"w", "boldit"}}},
    {"TextBeneathChildrenJoinsInDocumentOrder", R"(<object name="c">a<b>b<![CDATA[<c>]]></b>d</object>)",
     Result::Loaded, {{"c", "ab<c>d"}}},
    {"NestedEntriesBothCount", R"(<object name="outer">o<object name="inner">i</object></object>)",
     Result::Loaded, {{"outer", "oi"}, {"inner", "i"}}},
    {"EmptyEntryHasEmptyText", R"(<r><object name="e"/></r>)", Result::Loaded, {{"e", ""}}},
    {"StopsAtANamelessEntryKeepingEarlierOnes",
     R"(<r><object name="a">A</object><object>lost</object><object name="c">C</object></r>)",
     Result::StoppedAtNamelessEntry, {{"a", "A"}}},
    {"StopsAtARepeatedNameKeepingEarlierOnes",
     R"(<r><object name="a">A</object><object name="b">B</object><object name="a">A2</object><object name="c">C</object></r>)",
     Result::StoppedAtRepeatedName, {{"a", "A"}, {"b", "B"}}},
    {"UnclosedDocumentLeavesItEmpty", R"(<r><object name="a">A</object>)", Result::NotWellFormed, {}},
    {"MismatchedTagLeavesItEmpty", R"(<r><object name="a">A</objekt></r>)", Result::NotWellFormed, {}},
    {"EmptyDocumentLeavesItEmpty", "", Result::NotWellFormed, {}},
    {"PlainTextLeavesItEmpty", "welcomeMessage = hello", Result::NotWellFormed, {}},
};

INSTANTIATE_TEST_SUITE_P(Documents, DictionLoading, ::testing::ValuesIn(kLoadCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Every key the game looks up; each language's resource must hold all of them.
const char* const kGameKeys[] = {
    "welcomeMessage", "goal", "10drinks", "boom", "10fireworks", "health", "10hotdogs",
    "shareSubject", "shareMessage", "shareMessage2",
};

class RealResource : public ::testing::TestWithParam<const char*> {};

TEST_P(RealResource, ParsesAndHoldsEveryKeyTheGameLooksUp) {
  ASSERT_EQ(Diction::LoadDictionary(GetParam()), Result::Loaded);
  for (const char* key : kGameKeys) {
    auto found = Diction::dictionary.find(key);
    // Leaves the test when the key is absent, because the next line dereferences the iterator.
    ASSERT_NE(found, Diction::dictionary.end()) << GetParam() << " lacks " << key;
    EXPECT_FALSE(found->second.empty()) << key;
  }
}

// The names of the first load must not count as repeats in the second, which would then stop early
// with another result.
TEST_P(RealResource, LoadsTheSameTwice) {
  ASSERT_EQ(Diction::LoadDictionary(GetParam()), Result::Loaded);
  const Entries first = Diction::dictionary;
  ASSERT_EQ(Diction::LoadDictionary(GetParam()), Result::Loaded);
  EXPECT_EQ(Diction::dictionary, first);
}

INSTANTIATE_TEST_SUITE_P(Languages, RealResource, ::testing::Values("en", "ru"));

// The dictionary is a sorted map, so the order of entries in the two files doesn't matter. That
// the lists aren't empty is covered by RealResource.
TEST(DictionResources, BothLanguagesHoldTheSameKeys) {
  auto keys = [](const char* lang) {
    Diction::LoadDictionary(lang);
    std::vector<std::string> names;
    for (const auto& [key, text] : Diction::dictionary) names.push_back(key);
    return names;
  };
  EXPECT_EQ(keys("en"), keys("ru"));
}

TEST(DictionResources, LanguagesDiffer) {
  Diction::LoadDictionary("en");
  // Taken as a copy, because the next load replaces the dictionary.
  const std::string english = Diction::Lookup("goal");
  Diction::LoadDictionary("ru");
  EXPECT_NE(Diction::Lookup("goal"), english);
}

// The single odd entry is a marker: TextIn has to find its texts elsewhere and leave the marker as
// it was. The English resource does hold "runTime", so getting the bare key back for "../en" shows
// that this code was not followed as a path.
TEST(DictionResources, EitherLanguageIsReadWithoutTouchingTheDictionary) {
  Diction::dictionary = {{"goal", "as loaded"}};
  EXPECT_EQ(Diction::TextIn("en", "runTime"), "Run time");
  EXPECT_EQ(Diction::TextIn("ru", "runTime"), "Время забега");
  EXPECT_EQ(Diction::TextIn("ru", "keyNoResourceHas"), "keyNoResourceHas");
  EXPECT_EQ(Diction::TextIn("../en", "runTime"), "runTime") << "a code names no other file";
  EXPECT_EQ(Diction::dictionary, (Entries{{"goal", "as loaded"}}));
}

TEST(DictionLookup, MissingKeyGivesTheKeyAndOneDebugLine) {
  Diction::LoadFromText(R"(<r><object name="goal">GOAL</object></r>)");
  // Counts every recent debug line that contains the key, whoever caused it, so the missing key
  // should be one that no other test looks up.
  auto linesNaming = [](const char* key) {
    const auto& lines = Device::RecentDebugLines();
    return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(key) != l.npos; });
  };
  EXPECT_EQ(Diction::Lookup("goal"), "GOAL");
  EXPECT_EQ(Diction::Lookup("noSuchKey"), "noSuchKey");
  EXPECT_EQ(linesNaming("goal"), 0);
  EXPECT_EQ(linesNaming("noSuchKey"), 1);
}

// A resource folder of the test's own, swapped in for the game's.
class DictionBrokenResources : public ::testing::Test {
 protected:
  void SetUp() override {
    // The roots are shared by the whole program. They are saved here and put back in TearDown, or
    // later tests would look for their languages in a folder that has been deleted.
    savedRoots_ = Resources::Roots();
    root_ = std::filesystem::temp_directory_path() /
            ("pitchrun-diction-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Write opens its file inside this folder, and an ofstream doesn't create directories.
    std::filesystem::create_directories(root_ / "lang");
    Resources::SetRoots({root_});
  }
  void TearDown() override {
    Resources::SetRoots(savedRoots_);
    std::filesystem::remove_all(root_);
  }
  void Write(const std::string& lang, const std::string& text) {
    std::ofstream(root_ / Diction::ResourceName(lang)) << text;
  }
  /// Loads `lang` twice; returns what both loads printed on stderr.
  std::string LoadTwice(const std::string& lang, Result expected) {
    ::testing::internal::CaptureStderr();
    Diction::dictionary = {{"left over", "x"}};
    EXPECT_EQ(Diction::LoadDictionary(lang), expected);
    EXPECT_TRUE(Diction::dictionary.empty());
    // The second load must fail in the same way but stay silent: the output of both is captured
    // together, and the callers expect one line in it.
    EXPECT_EQ(Diction::LoadDictionary(lang), expected);
    return ::testing::internal::GetCapturedStderr();
  }
  // Counts line breaks, so a message is counted only if it ends its line.
  static int Lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

  std::vector<std::filesystem::path> savedRoots_;
  std::filesystem::path root_;
};

TEST_F(DictionBrokenResources, MissingResourceLeavesItEmptyAndSaysWhichFileOnce) {
  std::string err = LoadTwice("missingfirst", Result::Missing);
  EXPECT_EQ(Lines(err), 1) << err;
  EXPECT_NE(err.find("lang/missingfirst.xml"), std::string::npos) << err;
  EXPECT_NE(err.find("not found"), std::string::npos) << err;
}

TEST_F(DictionBrokenResources, MalformedResourceLeavesItEmptyAndSaysWhyOnce) {
  // The closing tag of `texts` is left out, so the complete entry inside must not survive either.
  Write("broken", R"(<texts><object name="goal">GOAL</object>)");
  std::string err = LoadTwice("broken", Result::NotWellFormed);
  EXPECT_EQ(Lines(err), 1) << err;
  EXPECT_NE(err.find("lang/broken.xml"), std::string::npos) << err;
  EXPECT_NE(err.find("not well-formed"), std::string::npos) << err;
}

TEST_F(DictionBrokenResources, CodeThatIsNotALanguageReadsNoFile) {
  Write("secret", R"(<object name="goal">GOAL</object>)");
  // With this folder in place, "lang/x/../../lang/secret.xml" leads back to the file just written.
  // The file could be reached, so the result Missing can only come from refusing the code itself.
  std::filesystem::create_directories(root_ / "lang" / "x");
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(Diction::LoadDictionary("x/../../lang/secret"), Result::Missing);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("not a language code"), std::string::npos);
  EXPECT_TRUE(Diction::dictionary.empty());
}

class DictionComponent : public test::EngineFixture {};

TEST_F(DictionComponent, CreationLoadsTheStoredLanguage) {
  for (const char* lang : {"ru", "en"}) {
    Prefs::SetString(keys::Settings_Lang, lang);
    Load([](Scene& s) { s.CreateObject("Records").AddComponent<Diction>(); });
    // Keeps what the component loaded before the same language is loaded directly for comparison.
    // From the second pass on, the dictionary starts out in the other language, so a component
    // that loaded nothing would be noticed.
    Entries expected = Diction::dictionary;
    Diction::LoadDictionary(lang);
    EXPECT_EQ(expected, Diction::dictionary) << lang;
  }
}

}  // namespace
}  // namespace pr
