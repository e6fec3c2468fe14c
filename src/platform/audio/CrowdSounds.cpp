// The stadium crowd: band-filtered noise for the bed, formant-filtered noise with syllable-rate
// envelopes for the babble of many voices, slow swells on top.
#include <cmath>

#include "platform/audio/ClipRecipes.h"
#include "platform/audio/Synth.h"

namespace pr::recipes {
namespace {

using namespace synth;

constexpr float kMurmurSeconds = 8.0f, kMurmurFade = 0.6f;
constexpr float kRoarSeconds = 3.5f, kCheerSeconds = 3.0f;

/// Loudness that wanders at syllable speed (a few changes a second), like one group of voices.
class Syllables {
 public:
  Syllables(std::uint32_t seed, float perSecond) : noise_(seed), period_(Samples(1.0f / perSecond)) {}
  float Next() {
    if (count_++ % period_ == 0) target_ = noise_.Uniform();
    level_ += (target_ - level_) * 0.0016f;
    return level_ * level_;
  }

 private:
  Noise noise_;
  std::size_t period_;
  std::size_t count_ = 0;
  float target_ = 0, level_ = 0;
};

/// Babble of many voices: noise through vowel-like bands, each with its own syllable rhythm.
std::vector<float> Babble(std::size_t length, std::uint32_t seed, float brightness) {
  static const float kFormants[] = {320, 460, 610, 780, 980, 1250, 1600, 2100};
  std::vector<float> out(length, 0.0f);
  for (std::size_t g = 0; g < std::size(kFormants); ++g) {
    PinkNoise source(seed + 17 * static_cast<std::uint32_t>(g));
    Biquad band = Biquad::BandPass(kFormants[g] * brightness, 3.5f);
    Syllables loudness(seed * 31 + static_cast<std::uint32_t>(g), 3.0f + static_cast<float>(g % 4));
    for (std::size_t i = 0; i < length; ++i) out[i] += band.Run(source.Next()) * loudness.Next();
  }
  return out;
}

/// The steady roar underneath: noise in the band where a large crowd's voices sit.
std::vector<float> Bed(std::size_t length, std::uint32_t seed, float centre) {
  std::vector<float> out(length);
  PinkNoise source(seed);
  Biquad band = Biquad::BandPass(centre, 0.6f);
  Biquad top = Biquad::LowPass(centre * 4.0f);
  Biquad rumble = Biquad::HighPass(140);  // a crowd has no bass of its own
  for (float& s : out) s = rumble.Run(top.Run(band.Run(source.Next())));
  return out;
}

/// A crowd's surge: the level rises, the sound brightens, then both settle.
std::vector<float> Surge(float seconds, float rise, float hold, std::uint32_t seed) {
  std::size_t n = Samples(seconds);
  std::vector<float> bed = Bed(n, seed, 700);
  std::vector<float> babble = Babble(n, seed + 5, 1.25f);
  std::vector<float> out(n);
  Biquad opening = Biquad::LowPass(900);
  for (std::size_t i = 0; i < n; ++i) {
    float t = static_cast<float>(i) / kRate;
    float level = t < rise ? std::pow(t / rise, 1.5f) : (t < rise + hold ? 1.0f : std::exp(-(t - rise - hold) / 0.7f));
    level *= Window(t, seconds, 0.05f);
    if (i % 64 == 0) opening.Retune(900 + 3200 * level);
    out[i] = opening.Run(bed[i] * 1.2f + babble[i] * 0.9f) * level;
  }
  return out;
}

}  // namespace

std::size_t CrowdMurmurLength() {
  std::size_t n = Samples(kMurmurSeconds + kMurmurFade), fade = Samples(kMurmurFade);
  return n <= 2 * fade ? n : n - fade;  // what CrossfadeLoop keeps
}
std::size_t CrowdRoarLength() { return Samples(kRoarSeconds); }
std::size_t CheerLength() { return Samples(kCheerSeconds); }

std::vector<float> CrowdMurmur() {
  const float seconds = kMurmurSeconds, fade = kMurmurFade;
  std::size_t n = Samples(seconds + fade);
  std::vector<float> bed = Bed(n, 101, 500);
  std::vector<float> babble = Babble(n, 202, 1.0f);
  std::vector<float> out(n);
  for (std::size_t i = 0; i < n; ++i) {
    float t = static_cast<float>(i) / kRate;
    // Swells a few seconds long, as the crowd follows the game.
    float swell = 1.0f + 0.22f * std::sin(6.2832f * t / 8.6f) + 0.12f * std::sin(6.2832f * t / 3.1f + 1.3f);
    out[i] = (bed[i] * 0.8f + babble[i] * 1.1f) * swell;
  }
  CrossfadeLoop(out, Samples(fade));
  Normalize(out, 0.55f);
  return out;
}

std::vector<float> CrowdRoar() {
  std::vector<float> out = Surge(kRoarSeconds, 0.45f, 1.1f, 303);
  Saturate(out, 1.4f);
  Normalize(out, 0.9f);
  return out;
}

std::vector<float> Cheer() {
  const float seconds = kCheerSeconds;
  std::vector<float> out = Surge(seconds, 0.25f, 1.0f, 404);
  Normalize(out, 0.6f);
  Noise pick(505);
  // Whoops: voices gliding up and down with vibrato.
  for (int v = 0; v < 7; ++v) {
    float start = 0.1f + pick.Uniform() * 1.1f, length = 0.6f + pick.Uniform() * 0.7f;
    float low = 520 + pick.Uniform() * 300, high = low * (1.5f + pick.Uniform() * 0.4f);
    std::vector<float> whoop(Samples(length));
    float phase = 0;
    for (std::size_t i = 0; i < whoop.size(); ++i) {
      float t = static_cast<float>(i) / kRate, u = t / length;
      float hz = low + (high - low) * std::sin(3.1416f * std::min(1.0f, u * 1.3f)) + 9 * std::sin(6.2832f * 5.5f * t);
      phase += 6.2832f * hz / kRate;
      whoop[i] = (std::sin(phase) + 0.3f * std::sin(2 * phase) + 0.1f * std::sin(3 * phase)) * Window(t, length, 0.12f);
    }
    MixInto(out, whoop, Samples(start), 0.07f);
  }
  // Claps: short bright bursts scattered through the cheer.
  for (int c = 0; c < 60; ++c) {
    float at = 0.15f + pick.Uniform() * 2.4f;
    std::vector<float> clap(Samples(0.04f));
    Noise burst(600 + static_cast<std::uint32_t>(c));
    Biquad band = Biquad::BandPass(1100 + pick.Uniform() * 900, 1.3f);
    for (std::size_t i = 0; i < clap.size(); ++i) clap[i] = band.Run(burst.Next()) * AttackDecay(static_cast<float>(i) / kRate, 0.001f, 0.009f);
    MixInto(out, clap, Samples(at), 0.35f);
  }
  out.resize(Samples(seconds));
  Normalize(out, 0.9f);
  return out;
}

}  // namespace pr::recipes
