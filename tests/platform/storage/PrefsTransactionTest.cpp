// Writes grouped into one transaction: all of them are kept, or none, whatever fails or kills.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "platform/storage/Prefs.h"

namespace pr::test {
namespace {

// Checks that writes made while a Prefs::Transaction lives reach the file together or not at all.
// Each test starts from an open store with a balance of 500, which is what must come back when a
// transaction is left, fails or is killed. FailWritesOf plants a failure inside the database, and
// KillPayoutChild runs a payout in a child process. Reopening the store, or reading it through a
// second connection, tells what is on disk from what is only pending.
class PrefsTransactionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / ("pitchrun-prefs-tx-" + std::to_string(getpid()) + "-" +
                                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    file = dir / "prefs.db";
    ASSERT_EQ(Prefs::Open(file), Prefs::OpenResult::Opened);
    Prefs::SetInt("Money", 500);
  }
  void TearDown() override {
    Prefs::Close();
    std::filesystem::remove_all(dir);
  }
  // Makes every later write of `key` fail inside the database, as a full or broken disk would.
  void FailWritesOf(const char* key) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // The trigger is saved in the file itself, so it still works after the store is opened again.
    // RAISE(ABORT) makes just the insert of that key fail, and other keys are written as usual.
    std::string sql = std::string("CREATE TRIGGER fail_insert BEFORE INSERT ON prefs WHEN NEW.key = '") + key +
                      "' BEGIN SELECT RAISE(ABORT, 'disk trouble'); END;";
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
  }
  // Runs the three writes of a payout in a child that is killed before its commit or after it.
  void KillPayoutChild(bool commit) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(ready[0]);
      Prefs::Open(file);
      // The child never leaves this scope, so the destructor does not run and the kill alone
      // decides what becomes of an uncommitted payout.
      Prefs::Transaction transaction;
      Prefs::SetInt("Money", 900);
      Prefs::SetInt("LastScore", 400);
      Prefs::SetFloat("LastTime", 80.5f);
      if (commit) transaction.Commit();
      char done = 1;
      if (write(ready[1], &done, 1) != 1) _exit(3);
      for (;;) pause();
    }
    // Otherwise the read below would wait forever if the child died before writing its byte.
    close(ready[1]);
    char done = 0;
    ASSERT_EQ(read(ready[0], &done, 1), 1);
    close(ready[0]);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    // The parent's store was open all along; opening it again makes the checks read what the child
    // left on disk.
    Prefs::Close();
    ASSERT_EQ(Prefs::Open(file), Prefs::OpenResult::Opened);
  }
  std::filesystem::path dir, file;
};

TEST_F(PrefsTransactionTest, CommitKeepsEveryWriteAndLeavingWithoutCommitKeepsNone) {
  {
    Prefs::Transaction transaction;
    Prefs::SetInt("Money", 620);
    Prefs::SetFloat("LastTime", 61.5f);
    EXPECT_EQ(Prefs::GetInt("Money"), 620);  // reads inside see the pending writes
  }
  // Leaving the block without Commit brought back the balance from SetUp.
  EXPECT_EQ(Prefs::GetInt("Money"), 500);
  EXPECT_FALSE(Prefs::HasKey("LastTime"));

  Prefs::Transaction transaction;
  Prefs::SetInt("Money", 620);
  Prefs::SetFloat("LastTime", 61.5f);
  EXPECT_TRUE(transaction.Commit());
  Prefs::Close();
  ASSERT_EQ(Prefs::Open(file), Prefs::OpenResult::Opened);
  EXPECT_EQ(Prefs::GetInt("Money"), 620);
  EXPECT_FLOAT_EQ(Prefs::GetFloat("LastTime"), 61.5f);
}

TEST_F(PrefsTransactionTest, AWriteFailingMidwayLeavesNothingWritten) {
  // The store is closed while another connection changes its schema.
  Prefs::Close();
  FailWritesOf("LastScore");
  ASSERT_EQ(Prefs::Open(file), Prefs::OpenResult::Opened);
  Prefs::Transaction transaction;
  Prefs::SetInt("Money", 620);
  Prefs::SetInt("LastScore", 120);  // fails
  Prefs::SetFloat("LastTime", 61.5f);
  // The last write has no fault of its own, but one failure is enough to undo all three.
  EXPECT_FALSE(transaction.Commit());
  EXPECT_EQ(Prefs::GetInt("Money"), 500);
  EXPECT_FALSE(Prefs::HasKey("LastTime"));
  Prefs::SetInt("Money", 510);  // the store goes on working after the failed transaction
  EXPECT_EQ(Prefs::GetInt("Money"), 510);
}

TEST_F(PrefsTransactionTest, AnInnerTransactionJoinsTheOuterOne) {
  Prefs::Transaction outer;
  {
    Prefs::Transaction inner;
    Prefs::SetInt("Money", 700);
    // This reports success although nothing is on disk yet; the outer commit still decides.
    EXPECT_TRUE(inner.Commit());
  }
  Prefs::SetInt("LastScore", 200);
  // Nothing is on disk until the outer commits: another connection still sees the old balance.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  sqlite3_stmt* s = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(other, "SELECT value FROM prefs WHERE key = 'Money';", -1, &s, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(s, 0), 500);
  // The statement is finalized before the close, since SQLite will not close a connection with an
  // open one. That also ends its read before the outer commit.
  sqlite3_finalize(s);
  sqlite3_close(other);
  EXPECT_TRUE(outer.Commit());
  EXPECT_EQ(Prefs::GetInt("Money"), 700);
  EXPECT_EQ(Prefs::GetInt("LastScore"), 200);
}

TEST_F(PrefsTransactionTest, AKillBeforeCommitKeepsNoneAndAfterItKeepsAll) {
  // The uncommitted run comes first, so the balance is still 500 when the second child starts.
  KillPayoutChild(false);
  EXPECT_EQ(Prefs::GetInt("Money"), 500);
  EXPECT_FALSE(Prefs::HasKey("LastScore"));
  EXPECT_FALSE(Prefs::HasKey("LastTime"));

  KillPayoutChild(true);
  EXPECT_EQ(Prefs::GetInt("Money"), 900);
  EXPECT_EQ(Prefs::GetInt("LastScore"), 400);
  EXPECT_FLOAT_EQ(Prefs::GetFloat("LastTime"), 80.5f);
}

}  // namespace
}  // namespace pr::test
