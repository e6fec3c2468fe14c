#pragma once
// One copy of the game per data directory: a lock on "<dir>/pitchrun.lock", held while the game
// runs and released by the system when the process ends, however it ends.
#include <filesystem>
#include <string>

namespace pr {

class DataDirLock {
 public:
  enum class Result {
    Held,    // this process holds the directory
    InUse,   // another process holds it; `why` names it when it said who it is
    Failed,  // the lock file could not be opened; `why` says why
  };
  DataDirLock() = default;
  DataDirLock(const DataDirLock&) = delete;
  DataDirLock& operator=(const DataDirLock&) = delete;
  ~DataDirLock() { Release(); }

  Result Acquire(const std::filesystem::path& dir, std::string* why = nullptr);
  void Release();
  bool held() const { return fd_ >= 0; }

  static constexpr const char* kFileName = "pitchrun.lock";

 private:
  int fd_ = -1;
};

}  // namespace pr
