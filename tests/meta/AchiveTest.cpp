// The achievements' records: all eighteen read from the resources with texts in both languages,
// and a damaged record gives empty texts with the rules' id and kind, never a crash.
#include <gtest/gtest.h>

#include <cstdio>

#include "meta/Achive.h"

namespace pr {
namespace {

TEST(AchiveRecords, AllEighteenHaveTheirIdKindAndEveryText) {
  Achive::LoadAll();
  for (const Achive& a : Achive::All()) {
    SCOPED_TRACE(a.id);
    EXPECT_EQ(a.spec, a.id >= 9);
    for (const std::string* t : {&a.archName, &a.archNameRu, &a.descrip, &a.descripRu, &a.value1, &a.value1Ru})
      EXPECT_FALSE(t->empty());
    EXPECT_EQ(a.value3.empty(), a.spec) << "three value texts for a graded one, one for a special";
  }
  EXPECT_EQ(Achive::All()[13].archNameRu, "Счетовод");
}

TEST(AchiveRecords, ADamagedRecordGivesEmptyTextsAndSaysWhy) {
  const char* full =
      "<achive id=\"%d\" spec=\"%s\"><archName>A</archName><archNameRu>Б</archNameRu><descrip>d</descrip>"
      "<descripRu>д</descripRu><value1>1</value1><value2>2</value2><value3>3</value3><value1Ru>1</value1Ru>"
      "<value2Ru>2</value2Ru><value3Ru>3</value3Ru></achive>";
  auto record = [&](int id, const char* spec) {
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, full, id, spec);
    return std::string(buffer);
  };
  Achive a;
  EXPECT_EQ(Achive::FromText(3, record(3, "false"), a), Achive::ReadResult::Read);
  EXPECT_EQ(a.archNameRu, "Б");
  const struct {
    const char* what;
    int id;
    std::string text;
  } damaged[] = {
      {"cut short", 3, record(3, "false").substr(0, 60)},
      {"another id", 3, record(4, "false")},
      {"the wrong kind", 12, record(12, "false")},
      {"no title", 3, "<achive id=\"3\" spec=\"false\"><descrip>d</descrip></achive>"},
      {"not a record", 3, "hello"},
      {"empty", 3, ""},
  };
  for (const auto& d : damaged) {
    std::string why;
    EXPECT_EQ(Achive::FromText(d.id, d.text, a, &why), Achive::ReadResult::Damaged) << d.what;
    EXPECT_FALSE(why.empty()) << d.what;
    EXPECT_EQ(a.id, d.id) << d.what;
    EXPECT_EQ(a.spec, d.id >= 9) << d.what;
    EXPECT_TRUE(a.archName.empty() && a.descrip.empty() && a.value1.empty()) << d.what;
  }
}

}  // namespace
}  // namespace pr
