/*
 * Builds clips whose samples are finite and within -1 … 1, taken over at once or made by a stored
 * function on the first read.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace pr {

namespace {
// NaN would pass through std::clamp unchanged, so non-finite samples become 0 instead.
void Clamp(std::vector<float>& samples) {
  for (float& s : samples) s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
}
}  // namespace

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : name_(std::move(name)), samples_(std::move(samples)), sampleCount_(samples_.size()),
      sampleRate_(std::max(1, sampleRate)) {
  Clamp(samples_);
}

std::shared_ptr<AudioClip> AudioClip::Deferred(std::string name, std::size_t sampleCount, int sampleRate,
                                               std::function<std::vector<float>()> make) {
  auto clip = std::make_shared<AudioClip>(std::move(name), std::vector<float>{}, sampleRate);
  clip->sampleCount_ = sampleCount;
  clip->make_ = std::move(make);
  return clip;
}

const std::vector<float>& AudioClip::samples() const {
  if (make_) {
    samples_ = make_();
    make_ = nullptr;
    // Fits the result to the promised count: 900 samples for a count of 1000 gain 100 zeros, 1100
    // lose the last 100.
    samples_.resize(sampleCount_, 0.0f);
    Clamp(samples_);
  }
  return samples_;
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> samples, int sampleRate) {
  return std::make_shared<AudioClip>(std::move(name), std::move(samples), sampleRate);
}

}  // namespace pr
