// The menu tune: 8 bars at 120 beats a minute over C – G – Am – F, with drums, a plucked bass,
// off-beat chord stabs and a lead. Tails past the end ring on into the start, so it loops cleanly.
#include <cmath>
#include <map>
#include <tuple>

#include "platform/audio/ClipRecipes.h"
#include "platform/audio/Synth.h"

namespace pr::recipes {
namespace {

using namespace synth;
constexpr float kTwoPi = 6.2831853f;
constexpr float kBeat = 0.5f;  // seconds
constexpr int kBars = 8;

struct Tone {
  int note;
  float beat, beats;
};

std::vector<float> Pluck(float hz, float seconds, float decay, int harmonics, float vibrato = 0) {
  std::vector<float> out(Samples(seconds + 0.15f));
  float phase = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    float t = static_cast<float>(i) / kRate;
    phase += kTwoPi * hz * (1 + vibrato * std::sin(kTwoPi * 5.5f * t) * std::min(1.0f, t * 4)) / kRate;
    // Harmonics by the recurrence sin((h+1)x) = 2 cos x sin(hx) - sin((h-1)x): two sines a sample.
    float s1 = std::sin(phase), twoCos = 2 * std::cos(phase), prev = 0, cur = s1, s = 0;
    for (int h = 1; h <= harmonics; ++h) {
      s += cur / static_cast<float>(h * h);
      float next = twoCos * cur - prev;
      prev = cur;
      cur = next;
    }
    float release = t < seconds ? 1.0f : std::exp(-(t - seconds) / 0.03f);
    out[i] = s * AttackDecay(t, 0.004f, decay) * release;
  }
  return out;
}

/// The same note of the same length sounds the same every time: each is made once per tune.
class Plucks {
 public:
  const std::vector<float>& Get(float hz, float seconds, float decay, int harmonics, float vibrato = 0) {
    auto key = std::make_tuple(hz, seconds, decay, harmonics, vibrato);
    auto it = made_.find(key);
    if (it == made_.end()) it = made_.emplace(key, Pluck(hz, seconds, decay, harmonics, vibrato)).first;
    return it->second;
  }

 private:
  std::map<std::tuple<float, float, float, int, float>, std::vector<float>> made_;
};

std::vector<float> KickDrum() {
  std::vector<float> out(Samples(0.3f));
  float phase = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    float t = static_cast<float>(i) / kRate;
    phase += kTwoPi * (52 + 90 * std::exp(-t / 0.02f)) / kRate;
    out[i] = std::sin(phase) * AttackDecay(t, 0.001f, 0.12f);
  }
  return out;
}

std::vector<float> Snare(std::uint32_t seed) {
  std::vector<float> out(Samples(0.25f));
  Noise noise(seed);
  Biquad band = Biquad::BandPass(1800, 0.8f);
  for (std::size_t i = 0; i < out.size(); ++i) {
    float t = static_cast<float>(i) / kRate;
    out[i] = band.Run(noise.Next()) * AttackDecay(t, 0.001f, 0.06f) * 1.5f + std::sin(kTwoPi * 200 * t) * AttackDecay(t, 0.001f, 0.03f) * 0.3f;
  }
  return out;
}

std::vector<float> HiHat(std::uint32_t seed) {
  std::vector<float> out(Samples(0.06f));
  Noise noise(seed);
  Biquad air = Biquad::HighPass(7000);
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = air.Run(noise.Next()) * AttackDecay(static_cast<float>(i) / kRate, 0.0005f, 0.015f);
  return out;
}

std::size_t At(float beat) { return Samples(beat * kBeat); }

}  // namespace

std::size_t MenuMusicLength() { return At(4.0f * kBars); }

std::vector<float> MenuMusic() {
  const std::size_t length = At(4.0f * kBars);
  std::vector<float> out(length, 0.0f);

  // Chords per bar: root note (MIDI, octave 2) and triad above it.
  struct Chord {
    int root;
    int triad[3];
  } chords[4] = {{36, {60, 64, 67}}, {43, {59, 62, 67}}, {45, {60, 64, 69}}, {41, {60, 65, 69}}};

  std::vector<float> kick = KickDrum();
  Plucks plucks;
  for (int bar = 0; bar < kBars; ++bar) {
    const Chord& chord = chords[bar % 4];
    float b0 = 4.0f * static_cast<float>(bar);
    for (int beat = 0; beat < 4; ++beat) {
      float b = b0 + static_cast<float>(beat);
      if (beat % 2 == 0) MixInto(out, kick, At(b), 0.55f);
      else MixInto(out, Snare(static_cast<std::uint32_t>(bar * 8 + beat + 1)), At(b), 0.28f);
      MixInto(out, HiHat(static_cast<std::uint32_t>(bar * 16 + beat * 2 + 3)), At(b), 0.06f);
      MixInto(out, HiHat(static_cast<std::uint32_t>(bar * 16 + beat * 2 + 4)), At(b + 0.5f), 0.11f);
      // Off-beat stabs make it bounce.
      for (int note : chord.triad) MixInto(out, plucks.Get(NoteHz(note), 0.18f, 0.09f, 3), At(b + 0.5f), 0.09f);
      // Bass: root, then the octave on the "and".
      MixInto(out, plucks.Get(NoteHz(chord.root), 0.22f, 0.15f, 5), At(b), 0.32f);
      MixInto(out, plucks.Get(NoteHz(chord.root + (beat == 3 ? 7 : 12)), 0.2f, 0.12f, 5), At(b + 0.5f), 0.22f);
    }
  }

  // The lead, bar by bar; the last bar climbs back to the top of the loop.
  const std::vector<std::vector<Tone>> lead = {
      {{76, 0, .5f}, {79, .5f, .5f}, {81, 1, .5f}, {79, 1.5f, .5f}, {76, 2, 1}, {72, 3, .5f}, {74, 3.5f, .5f}},
      {{74, 0, 1}, {71, 1, .5f}, {74, 1.5f, .5f}, {79, 2, 1}, {74, 3, 1}},
      {{72, 0, .5f}, {76, .5f, .5f}, {81, 1, .5f}, {79, 1.5f, .5f}, {76, 2, 1.5f}, {74, 3.5f, .5f}},
      {{72, 0, 1}, {69, 1, .5f}, {72, 1.5f, .5f}, {77, 2, .5f}, {76, 2.5f, .5f}, {74, 3, 1}},
      {{76, 0, .5f}, {79, .5f, .5f}, {84, 1, 1}, {83, 2, .5f}, {81, 2.5f, .5f}, {79, 3, 1}},
      {{79, 0, .5f}, {74, .5f, .5f}, {71, 1, .5f}, {74, 1.5f, .5f}, {79, 2, 1.5f}, {81, 3.5f, .5f}},
      {{84, 0, .5f}, {81, .5f, .5f}, {76, 1, .5f}, {81, 1.5f, .5f}, {79, 2, 1}, {76, 3, 1}},
      {{81, 0, .5f}, {79, .5f, .5f}, {77, 1, .5f}, {76, 1.5f, .5f}, {74, 2, 1}, {67, 3, .5f}, {71, 3.5f, .5f}}};
  for (int bar = 0; bar < kBars; ++bar)
    for (const Tone& t : lead[static_cast<std::size_t>(bar)])
      MixInto(out, plucks.Get(NoteHz(t.note), t.beats * kBeat * 0.9f, 0.35f, 4, 0.004f), At(4.0f * static_cast<float>(bar) + t.beat), 0.26f);

  WrapInto(out, length);
  Saturate(out, 1.2f);
  Normalize(out, 0.8f);
  return out;
}

}  // namespace pr::recipes
