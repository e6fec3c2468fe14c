/*
 * Saves pictures in the background: Write() queues a job and wakes the single worker, which
 * encodes and writes it with the lock released. The queue, flags and results are shared between
 * the threads under one mutex. Destruction lets the worker drain the queue before joining it.
 */
#include "platform/render/PngFileWriter.h"

#include <cstdio>

#include "platform/storage/Paths.h"

namespace pr {

PngFileWriter& PngFileWriter::Shared() {
  static PngFileWriter writer;
  return writer;
}

// The thread is declared last in the class, so the members Run() uses exist before it starts.
PngFileWriter::PngFileWriter() : worker_([this] { Run(); }) {}

PngFileWriter::~PngFileWriter() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  worker_.join();
}

void PngFileWriter::Write(std::shared_ptr<const Texture> picture, std::filesystem::path path) {
  {
    std::lock_guard lock(mutex_);
    queue_.push_back({std::move(picture), std::move(path)});
  }
  wake_.notify_one();
}

void PngFileWriter::Flush() {
  std::unique_lock lock(mutex_);
  // An empty queue is not enough: the worker pops a job before writing it, and busy_ covers that
  // one.
  idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

std::uint64_t PngFileWriter::written() const {
  std::lock_guard lock(mutex_);
  return written_;
}

std::string PngFileWriter::lastError() const {
  std::lock_guard lock(mutex_);
  return lastError_;
}

void PngFileWriter::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (queue_.empty()) return;  // stopping, and everything is written
    Job job = std::move(queue_.front());
    queue_.pop_front();
    busy_ = true;
    lock.unlock();
    std::string why;
    // A null picture takes the same failure path as an empty one, and the worker carries on.
    std::vector<std::uint8_t> png = job.picture ? EncodePng(*job.picture) : std::vector<std::uint8_t>{};
    bool ok = !png.empty() && Files::Write(job.path, png, &why);
    if (png.empty()) why = "the picture is empty";
    if (!ok) std::fprintf(stderr, "pitchrun: writing %s failed: %s\n", job.path.string().c_str(), why.c_str());
    lock.lock();
    busy_ = false;
    if (ok) ++written_;
    else lastError_ = why;
    if (queue_.empty()) idle_.notify_all();
  }
}

}  // namespace pr
