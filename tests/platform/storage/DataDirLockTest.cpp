// One copy of the game per data directory, and the directory free again when that copy dies.
#include "platform/storage/DataDirLock.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

namespace pr::test {
namespace {

// Checks that a data directory has one holder at a time, first with two lock objects in one
// process and then with a forked child that is killed. Both cases end with the refused object
// trying again and getting the lock.
class DataDirLockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / ("pitchrun-lock-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::filesystem::path dir;
};

TEST_F(DataDirLockTest, ASecondHolderIsToldWhoHasTheDirectoryUntilItIsReleased) {
  DataDirLock first, second;
  ASSERT_EQ(first.Acquire(dir), DataDirLock::Result::Held);
  std::string why;
  EXPECT_EQ(second.Acquire(dir, &why), DataDirLock::Result::InUse) << "even within one process";
  EXPECT_EQ(why, "process " + std::to_string(getpid()));
  first.Release();
  EXPECT_EQ(second.Acquire(dir), DataDirLock::Result::Held);
}

TEST_F(DataDirLockTest, TheSystemReleasesTheLockOfAKilledGame) {
  // The child sends a byte once it has tried for the lock, so the parent cannot try before it.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t holder = fork();
  ASSERT_GE(holder, 0);
  if (holder == 0) {
    DataDirLock lock;
    char held = lock.Acquire(dir) == DataDirLock::Result::Held ? 1 : 0;
    if (write(ready[1], &held, 1) != 1) _exit(3);
    for (;;) pause();  // killed here, holding the lock
  }
  char held = 0;
  ASSERT_EQ(read(ready[0], &held, 1), 1);
  ASSERT_TRUE(held);
  DataDirLock other;
  EXPECT_EQ(other.Acquire(dir), DataDirLock::Result::InUse);
  kill(holder, SIGKILL);
  // kill only sends the signal. Waiting for the child to end makes sure its lock is gone before
  // the next try.
  waitpid(holder, nullptr, 0);
  EXPECT_EQ(other.Acquire(dir), DataDirLock::Result::Held);
}

}  // namespace
}  // namespace pr::test
