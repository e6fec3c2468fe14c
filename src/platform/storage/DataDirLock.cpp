#include "platform/storage/DataDirLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace pr {
namespace {

// The holder writes its process id into the file, so the next copy can say which one it is.
std::string HolderOf(int fd) {
  char buf[32] = {};
  ssize_t n = pread(fd, buf, sizeof buf - 1, 0);
  std::string text(buf, n > 0 ? static_cast<std::size_t>(n) : 0);
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  bool digits = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
  return digits ? text : "";
}

}  // namespace

DataDirLock::Result DataDirLock::Acquire(const std::filesystem::path& dir, std::string* why) {
  Release();
  // flock, not fcntl: its lock belongs to this open file, so a second open in the same process
  // is refused as well, and it is never dropped by closing some other descriptor of the file.
  int fd = open((dir / kFileName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) {
    if (why) *why = std::strerror(errno);
    return Result::Failed;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    int error = errno;
    std::string holder = error == EWOULDBLOCK ? HolderOf(fd) : "";
    close(fd);
    if (error != EWOULDBLOCK) {
      if (why) *why = std::strerror(error);
      return Result::Failed;
    }
    if (why) *why = holder.empty() ? "" : "process " + holder;
    return Result::InUse;
  }
  fd_ = fd;
  std::string pid = std::to_string(getpid()) + "\n";
  // Only a courtesy for the message above: a full disk must not stop the game here.
  if (ftruncate(fd_, 0) == 0) {
    [[maybe_unused]] ssize_t written = pwrite(fd_, pid.data(), pid.size(), 0);
  }
  return Result::Held;
}

void DataDirLock::Release() {
  if (fd_ < 0) return;
  close(fd_);
  fd_ = -1;
}

}  // namespace pr
