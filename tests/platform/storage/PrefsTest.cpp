// The saved store: typed values, damage recovery, and writes that survive a kill.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/storage/Prefs.h"

namespace pr::test {
namespace {

class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("pitchrun-prefs-" + std::to_string(getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    Prefs::Close();
    std::filesystem::remove_all(dir);
  }
  std::filesystem::path dir;
};

TEST_F(PrefsTest, ReadsWhatWasWrittenAndAbsentOrMistypedKeysAsZero) {
  ASSERT_EQ(Prefs::Open(dir / "prefs.db"), Prefs::OpenResult::Opened);
  Prefs::SetInt("Money", 500);
  Prefs::SetFloat("BestTime", 61.5f);
  Prefs::SetString("Settings_Lang", "ru");
  EXPECT_EQ(Prefs::GetInt("Money"), 500);
  EXPECT_FLOAT_EQ(Prefs::GetFloat("BestTime"), 61.5f);
  EXPECT_EQ(Prefs::GetString("Settings_Lang"), "ru");
  EXPECT_EQ(Prefs::GetInt("Nothing"), 0);
  EXPECT_EQ(Prefs::GetString("Nothing"), "");
  // Another type than the one written reads as absent, but the key exists.
  EXPECT_EQ(Prefs::GetString("Money"), "");
  EXPECT_FLOAT_EQ(Prefs::GetFloat("Money"), 0.0f);
  EXPECT_EQ(Prefs::GetInt("Settings_Lang"), 0);
  EXPECT_TRUE(Prefs::HasKey("Money"));
  Prefs::SetString("Money", "lots");  // a new write replaces value and type
  EXPECT_EQ(Prefs::GetInt("Money"), 0);
}

TEST_F(PrefsTest, KeepsValuesAcrossReopenAndDeleteAllEmptiesTheStore) {
  ASSERT_EQ(Prefs::Open(dir / "prefs.db"), Prefs::OpenResult::Opened);
  Prefs::SetInt("first", 1);
  Prefs::Close();
  ASSERT_EQ(Prefs::Open(dir / "prefs.db"), Prefs::OpenResult::Opened);
  EXPECT_TRUE(Prefs::HasKey("first"));
  Prefs::DeleteAll();
  EXPECT_FALSE(Prefs::HasKey("first"));
  EXPECT_TRUE(Prefs::All().empty());
}

TEST_F(PrefsTest, MovesADamagedFileAsideAndStartsFresh) {
  {
    std::ofstream junk(dir / "prefs.db", std::ios::binary);
    junk << "this is not a database, just a scribbled-over file of some length............";
  }
  std::string why;
  std::filesystem::path movedTo;
  ASSERT_EQ(Prefs::Open(dir / "prefs.db", &why, &movedTo), Prefs::OpenResult::Recovered);
  EXPECT_FALSE(why.empty());
  EXPECT_TRUE(std::filesystem::exists(movedTo));
  EXPECT_NE(movedTo.filename().string().find("prefs.db.damaged-"), std::string::npos);
  Prefs::SetInt("Money", 7);
  EXPECT_EQ(Prefs::GetInt("Money"), 7);
}

TEST_F(PrefsTest, AWriteThatReturnedSurvivesSigkill) {
  std::filesystem::path file = dir / "prefs.db";
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(ready[0]);
    Prefs::Open(file);
    Prefs::SetInt("Money", 1234);
    Prefs::SetString("Settings_Lang", "ru");
    char done = 1;
    if (write(ready[1], &done, 1) != 1) _exit(3);
    for (;;) pause();  // killed here, with the store still open
  }
  close(ready[1]);
  char done = 0;
  ASSERT_EQ(read(ready[0], &done, 1), 1);
  close(ready[0]);
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));

  ASSERT_EQ(Prefs::Open(file), Prefs::OpenResult::Opened);
  EXPECT_EQ(Prefs::GetInt("Money"), 1234);
  EXPECT_EQ(Prefs::GetString("Settings_Lang"), "ru");
}

}  // namespace
}  // namespace pr::test
