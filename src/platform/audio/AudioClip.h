#pragma once
// A sound held in memory: mono samples in -1 … 1 at a sample rate. Clips are made in code
// (Clips.h synthesises the game's) and shared by every source that plays them. A deferred clip
// knows its length up front and makes its samples on first read: a silent run needs only lengths.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pr {

class AudioClip {
 public:
  static constexpr int kDefaultRate = 44100;
  /// A clip of these samples; they are clamped to -1 … 1.
  static std::shared_ptr<AudioClip> Create(std::string name, std::vector<float> samples, int sampleRate = kDefaultRate);
  /// A clip of `sampleCount` samples that `make` returns when they are first read (cut or padded
  /// with silence to that count, so the length never changes under a playing voice).
  static std::shared_ptr<AudioClip> Deferred(std::string name, std::size_t sampleCount, int sampleRate,
                                             std::function<std::vector<float>()> make);

  const std::string& name() const { return name_; }
  int sampleRate() const { return sampleRate_; }
  const std::vector<float>& samples() const;
  std::size_t sampleCount() const { return sampleCount_; }
  /// Seconds at pitch 1.
  float length() const { return sampleRate_ > 0 ? static_cast<float>(sampleCount_) / static_cast<float>(sampleRate_) : 0.0f; }
  /// False while a deferred clip's samples are still unmade.
  bool samplesMade() const { return !make_; }

  AudioClip(std::string name, std::vector<float> samples, int sampleRate);

 private:
  std::string name_;
  mutable std::vector<float> samples_;
  std::size_t sampleCount_ = 0;
  int sampleRate_;
  mutable std::function<std::vector<float>()> make_;
};

}  // namespace pr
