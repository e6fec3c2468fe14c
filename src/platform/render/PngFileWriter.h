#pragma once
// Encodes pictures as PNG and writes them on a worker thread of its own, so the frame that took
// the picture never waits for the encoder or the disk. Each file appears whole: it is written
// under a temporary name and renamed over the old one.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/render/Texture.h"

namespace pr {

class PngFileWriter {
 public:
  /// The game's writer, started on first use and finished (queue written) at exit.
  static PngFileWriter& Shared();

  PngFileWriter();
  /// Writes what is still queued, then stops the worker.
  ~PngFileWriter();
  PngFileWriter(const PngFileWriter&) = delete;
  PngFileWriter& operator=(const PngFileWriter&) = delete;

  /// Queues `picture` for `path`; the caller must not change the picture's pixels afterwards.
  void Write(std::shared_ptr<const Texture> picture, std::filesystem::path path);
  /// Blocks until everything queued so far is written (tests, benchmarks, exit).
  void Flush();
  /// Files written, and why the last failed one failed ("" when none failed).
  std::uint64_t written() const;
  std::string lastError() const;

 private:
  struct Job {
    std::shared_ptr<const Texture> picture;
    std::filesystem::path path;
  };
  void Run();

  mutable std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<Job> queue_;
  bool busy_ = false;
  bool stopping_ = false;
  std::uint64_t written_ = 0;
  std::string lastError_;
  std::thread worker_;
};

}  // namespace pr
