#pragma once
// Building blocks for sounds made in code: noise, oscillators, filters, envelopes and mixing.
#include <cstdint>
#include <vector>

namespace pr::synth {

constexpr float kRate = 44100.0f;

/// Seconds to samples at kRate.
inline std::size_t Samples(float seconds) { return static_cast<std::size_t>(seconds * kRate); }

/// Deterministic white noise, so a clip is the same every run and making it draws nothing from
/// the game's random stream.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1u) {}
  /// -1 … 1.
  float Next();
  /// 0 … 1.
  float Uniform() { return 0.5f * (Next() + 1.0f); }

 private:
  std::uint32_t state_;
};

/// A second-order filter (the usual cookbook forms), run sample by sample.
class Biquad {
 public:
  static Biquad LowPass(float hz, float q = 0.707f);
  static Biquad HighPass(float hz, float q = 0.707f);
  static Biquad BandPass(float hz, float q);
  float Run(float x);
  /// Moves the centre or corner frequency, keeping the kind and Q (for sweeps).
  void Retune(float hz);

 private:
  enum class Kind { Low, High, Band };
  static Biquad Make(Kind kind, float hz, float q);
  Kind kind_ = Kind::Low;
  float q_ = 0.707f;
  float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

/// Pink-ish noise (−3 dB per octave), softer and more natural than white for crowds.
class PinkNoise {
 public:
  explicit PinkNoise(std::uint32_t seed) : white_(seed) {}
  float Next();

 private:
  Noise white_;
  float b0_ = 0, b1_ = 0, b2_ = 0, b3_ = 0, b4_ = 0, b5_ = 0, b6_ = 0;
};

/// Attack–decay envelope at time t seconds: rises linearly over `attack`, falls exponentially
/// with time constant `decay`.
float AttackDecay(float t, float attack, float decay);
/// 0 … 1 … 0 over `length` with raised-cosine edges of `edge` seconds.
float Window(float t, float length, float edge);

/// Adds `source` into `into` from sample `at`, scaled; grows `into` when needed.
void MixInto(std::vector<float>& into, const std::vector<float>& source, std::size_t at, float gain = 1);
/// For loops: folds everything beyond `length` back onto the start, then cuts to `length`, so
/// tails ring on into the next time round and the seam is inaudible.
void WrapInto(std::vector<float>& samples, std::size_t length);
/// For loops: blends the last `fade` samples into the first ones and cuts them off.
void CrossfadeLoop(std::vector<float>& samples, std::size_t fade);
/// Scales so the loudest sample is `peak`.
void Normalize(std::vector<float>& samples, float peak);
/// Soft clip that keeps loud mixes warm instead of harsh.
void Saturate(std::vector<float>& samples, float drive);

/// Frequency of a MIDI note (69 = A 440 Hz).
float NoteHz(int midiNote);

}  // namespace pr::synth
