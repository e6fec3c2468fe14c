/*
 * Generates and shapes audio as plain float samples at the fixed rate kRate. Noise and filter
 * objects carry state between calls, so samples must be drawn in order and each voice needs its
 * own instance. The envelopes are stateless and take seconds, while the buffer functions edit a
 * vector in place and count in samples. Scaling and saturating act on what is already in the
 * buffer, so anything mixed in afterwards escapes them.
 */
#include "platform/audio/Synth.h"

#include <algorithm>
#include <cmath>

namespace pr::synth {
namespace {
constexpr float kTwoPi = 6.28318530718f;
}

// A zero state would stay zero under these shifts, which is why the constructor turns seed 0 into
// 1.
float Noise::Next() {
  // xorshift32
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<float>(state_) / 2147483648.0f - 1.0f;
}

Biquad Biquad::Make(Kind kind, float hz, float q) {
  Biquad f;
  f.kind_ = kind;
  f.q_ = q;
  // Holding the frequency between 10 Hz and 45% of the rate (19845 Hz) keeps w between 0 and pi,
  // so a sweep cannot pass Nyquist.
  float w = kTwoPi * std::clamp(hz, 10.0f, kRate * 0.45f) / kRate;
  float cosw = std::cos(w), alpha = std::sin(w) / (2.0f * q);
  float a0 = 1 + alpha;
  switch (kind) {
    case Kind::Low:
      f.b0_ = (1 - cosw) / 2; f.b1_ = 1 - cosw; f.b2_ = (1 - cosw) / 2;
      break;
    case Kind::High:
      f.b0_ = (1 + cosw) / 2; f.b1_ = -(1 + cosw); f.b2_ = (1 + cosw) / 2;
      break;
    case Kind::Band:
      f.b0_ = alpha; f.b1_ = 0; f.b2_ = -alpha;
      break;
  }
  f.b0_ /= a0; f.b1_ /= a0; f.b2_ /= a0;
  f.a1_ = -2 * cosw / a0;
  f.a2_ = (1 - alpha) / a0;
  return f;
}

Biquad Biquad::LowPass(float hz, float q) { return Make(Kind::Low, hz, q); }
Biquad Biquad::HighPass(float hz, float q) { return Make(Kind::High, hz, q); }
Biquad Biquad::BandPass(float hz, float q) { return Make(Kind::Band, hz, q); }

// Replaces the coefficients but keeps the x and y history; clearing it in mid-sweep would click.
void Biquad::Retune(float hz) {
  Biquad fresh = Make(kind_, hz, q_);
  b0_ = fresh.b0_; b1_ = fresh.b1_; b2_ = fresh.b2_; a1_ = fresh.a1_; a2_ = fresh.a2_;
}

float Biquad::Run(float x) {
  float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  x2_ = x1_; x1_ = x;
  y2_ = y1_; y1_ = y;
  return y;
}

float PinkNoise::Next() {
  // Paul Kellet's economy filter bank over white noise.
  float w = white_.Next();
  b0_ = 0.99886f * b0_ + w * 0.0555179f;
  b1_ = 0.99332f * b1_ + w * 0.0750759f;
  b2_ = 0.96900f * b2_ + w * 0.1538520f;
  b3_ = 0.86650f * b3_ + w * 0.3104856f;
  b4_ = 0.55000f * b4_ + w * 0.5329522f;
  b5_ = -0.7616f * b5_ - w * 0.0168980f;
  float pink = b0_ + b1_ + b2_ + b3_ + b4_ + b5_ + b6_ + w * 0.5362f;
  // Set after the sum, so this term contributes the previous sample's white noise.
  b6_ = w * 0.115926f;
  return pink * 0.11f;
}

float AttackDecay(float t, float attack, float decay) {
  if (t < 0) return 0;
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / decay);
}

float Window(float t, float length, float edge) {
  if (t < 0 || t > length) return 0;
  if (t < edge) return 0.5f - 0.5f * std::cos(3.14159265f * t / edge);
  if (t > length - edge) return 0.5f - 0.5f * std::cos(3.14159265f * (length - t) / edge);
  return 1;
}

void MixInto(std::vector<float>& into, const std::vector<float>& source, std::size_t at, float gain) {
  if (into.size() < at + source.size()) into.resize(at + source.size(), 0.0f);
  for (std::size_t i = 0; i < source.size(); ++i) into[at + i] += source[i] * gain;
}

void WrapInto(std::vector<float>& samples, std::size_t length) {
  if (length == 0) return;
  // The modulo folds a long tail more than once: with length 4, samples 4 and 8 both land on
  // sample 0.
  for (std::size_t i = length; i < samples.size(); ++i) samples[i % length] += samples[i];
  samples.resize(length, 0.0f);
}

// With 1000 samples and a fade of 100, 900 remain. Sample 0 becomes the old sample 900, the
// natural successor of 899 when the loop repeats. Buffers no longer than twice the fade stay
// unchanged.
void CrossfadeLoop(std::vector<float>& samples, std::size_t fade) {
  if (samples.size() <= 2 * fade) return;
  std::size_t keep = samples.size() - fade;
  for (std::size_t i = 0; i < fade; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(fade);
    // Equal-power blend: noise stays as loud through the seam.
    samples[i] = samples[i] * std::sqrt(t) + samples[keep + i] * std::sqrt(1.0f - t);
  }
  samples.resize(keep);
}

void Normalize(std::vector<float>& samples, float peak) {
  float loudest = 0;
  for (float s : samples) loudest = std::max(loudest, std::fabs(s));
  if (loudest <= 1e-9f) return;
  float k = peak / loudest;
  for (float& s : samples) s *= k;
}

void Saturate(std::vector<float>& samples, float drive) {
  // Dividing by this keeps full scale at full scale: with drive 2, 1 stays 1 and 0.5 rises to
  // about 0.79.
  float norm = std::tanh(drive);
  for (float& s : samples) s = std::tanh(s * drive) / norm;
}

float NoteHz(int midiNote) { return 440.0f * std::pow(2.0f, static_cast<float>(midiNote - 69) / 12.0f); }

}  // namespace pr::synth
