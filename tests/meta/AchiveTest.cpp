// The achievements' records: all eighteen read from the resources with texts in both languages,
// and a damaged or missing record gives empty texts with the rules' id and kind and one line on
// stderr, never a crash.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "meta/Achive.h"
#include "platform/storage/Paths.h"

namespace pr {
namespace {

TEST(AchiveRecords, AllEighteenHaveTheirIdKindAndEveryText) {
  Achive::LoadAll();
  for (const Achive& a : Achive::All()) {
    SCOPED_TRACE(a.id);
    // Ids 0 to 8 are graded and 9 to 17 special, so the kind follows from the id alone.
    EXPECT_EQ(a.special, a.id >= 9);
    for (const std::string* t : {&a.archName, &a.archNameRu, &a.descrip, &a.descripRu, &a.value1, &a.value1Ru})
      EXPECT_FALSE(t->empty());
    EXPECT_EQ(a.value3.empty(), a.special) << "three value texts for a graded one, one for a special";
  }
  EXPECT_EQ(Achive::All()[13].archNameRu, "Счетовод");
}

TEST(AchiveRecords, ADamagedRecordGivesEmptyTextsAndSaysWhy) {
  // A printf format that takes the id and the kind; the filled text has to fit the 512-byte buffer
  // below, as snprintf would cut a longer one.
  const char* full =
      "<achive id=\"%d\" special=\"%s\"><archName>A</archName><archNameRu>Б</archNameRu><descrip>d</descrip>"
      "<descripRu>д</descripRu><value1>1</value1><value2>2</value2><value3>3</value3><value1Ru>1</value1Ru>"
      "<value2Ru>2</value2Ru><value3Ru>3</value3Ru></achive>";
  auto record = [&](int id, const char* special) {
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, full, id, special);
    return std::string(buffer);
  };
  // One object serves all the reads: the good record fills it first, so the empty texts checked
  // later show that a damaged read clears what was there.
  Achive a;
  EXPECT_EQ(Achive::FromText(3, record(3, "false"), a), Achive::ReadResult::Read);
  EXPECT_EQ(a.archNameRu, "Б");
  // The 60-byte cut falls inside the opening archNameRu tag, after a complete archName, so a title
  // already parsed must not be kept. Id 12 is 9 or more and must be special, which makes its false
  // the wrong kind.
  const struct {
    const char* what;
    int id;
    std::string text;
  } damaged[] = {
      {"cut short", 3, record(3, "false").substr(0, 60)},
      {"another id", 3, record(4, "false")},
      {"the wrong kind", 12, record(12, "false")},
      {"no title", 3, "<achive id=\"3\" special=\"false\"><descrip>d</descrip></achive>"},
      {"not a record", 3, "hello"},
      {"empty", 3, ""},
  };
  for (const auto& d : damaged) {
    std::string why;
    EXPECT_EQ(Achive::FromText(d.id, d.text, a, &why), Achive::ReadResult::Damaged) << d.what;
    EXPECT_FALSE(why.empty()) << d.what;
    // The id comes from the caller, not from the text: the record that says 4 still leaves 3 here.
    EXPECT_EQ(a.id, d.id) << d.what;
    EXPECT_EQ(a.special, d.id >= 9) << d.what;
    EXPECT_TRUE(a.archName.empty() && a.descrip.empty() && a.value1.empty()) << d.what;
  }
}

}  // namespace
}  // namespace pr

namespace pr {
namespace {

TEST(AchiveRecords, LoadingNamesEachDamagedOrMissingFileOnceAndGoesOn) {
  // The roots are shared by the whole process, so they are saved here and put back before the
  // checks.
  const auto saved = Resources::Roots();
  const auto dir = std::filesystem::temp_directory_path() / ("pitchrun-achive-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir / "achievements");
  for (const std::filesystem::path& root : saved)
    if (std::filesystem::exists(root / "achievements")) {
      std::filesystem::copy(root / "achievements", dir / "achievements", std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
      break;
    }
  Files::WriteText(dir / "achievements" / "7.xml", "<achive id=\"7\" special=\"false\"><archName>Half");
  std::filesystem::remove(dir / "achievements" / "16.xml");
  // The copy becomes the only root, so the removed 16.xml cannot be found in the real resources.
  Resources::SetRoots({dir});
  testing::internal::CaptureStderr();
  Achive::LoadAll();
  const std::string err = testing::internal::GetCapturedStderr();
  Resources::SetRoots(saved);
  std::filesystem::remove_all(dir);
  // One line for the cut 7.xml and one for the absent 16.xml.
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 2) << err;
  EXPECT_NE(err.find("achievements/7.xml"), std::string::npos) << err;
  EXPECT_NE(err.find("achievements/16.xml"), std::string::npos) << err;
  EXPECT_TRUE(Achive::All()[7].archName.empty());
  EXPECT_TRUE(Achive::All()[16].descripRu.empty());
  EXPECT_TRUE(Achive::All()[16].special);
  EXPECT_FALSE(Achive::All()[8].archName.empty()) << "the others still read";
  Achive::LoadAll();  // the real ones again, for the tests after this
}

}  // namespace
}  // namespace pr
