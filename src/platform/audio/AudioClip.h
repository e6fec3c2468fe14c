#pragma once
// A sound held in memory: mono samples in -1 … 1 at a sample rate. Clips are made in code
// (Clips.h synthesises the game's) and shared by every source that plays them.
#include <memory>
#include <string>
#include <vector>

namespace pr {

class AudioClip {
 public:
  static constexpr int kDefaultRate = 44100;
  /// A clip of these samples; they are clamped to -1 … 1.
  static std::shared_ptr<AudioClip> Create(std::string name, std::vector<float> samples, int sampleRate = kDefaultRate);

  const std::string& name() const { return name_; }
  int sampleRate() const { return sampleRate_; }
  const std::vector<float>& samples() const { return samples_; }
  /// Seconds at pitch 1.
  float length() const { return sampleRate_ > 0 ? static_cast<float>(samples_.size()) / static_cast<float>(sampleRate_) : 0.0f; }

  AudioClip(std::string name, std::vector<float> samples, int sampleRate);

 private:
  std::string name_;
  std::vector<float> samples_;
  int sampleRate_;
};

}  // namespace pr
