// Short effects: whistle, kick, shutter, coin, pickup, fall, click, spark, countdown, munch, firework.
#include <algorithm>
#include <cmath>

#include "platform/audio/ClipRecipes.h"
#include "platform/audio/Synth.h"

namespace pr::recipes {
namespace {

using namespace synth;
// Builds each short effect sample by sample from sines, filtered noise and decay envelopes, and
// finishes it with Normalize. The Length functions state a recipe's sample count without rendering
// it, so the two must agree: most recipes size their buffer from their Length function, while
// Coin, Pickup and Spark repeat the durations and must be changed together with it. Note and Snap
// render building blocks that Coin, Pickup and Shutter place with MixInto. Generators and filters
// are local to each call and start from fixed seeds, so the recipes here hand no state to one
// another.
constexpr float kTwoPi = 6.2831853f;

/// A bright, slightly hollow tone: odd harmonics over a sine.
float Chip(float phase) { return std::sin(phase) + 0.25f * std::sin(3 * phase) + 0.1f * std::sin(5 * phase); }

/// A note of `hz` lasting `seconds`, fading with time constant `decay`.
std::vector<float> Note(float hz, float seconds, float decay) {
  std::vector<float> out(Samples(seconds));
  for (std::size_t i = 0; i < out.size(); ++i) {
    float t = static_cast<float>(i) / kRate;
    // The pitch is constant, so the phase comes straight from t. Recipes whose pitch glides have
    // to add the phase up step by step instead.
    out[i] = Chip(kTwoPi * hz * t) * AttackDecay(t, 0.003f, decay) * Window(t, seconds, 0.004f);
  }
  return out;
}

/// One mechanical click: a noise snap with a resonant ring and a low thunk.
std::vector<float> Snap(std::uint32_t seed, float ringHz) {
  std::vector<float> out(Samples(0.06f));
  Noise noise(seed);
  Biquad air = Biquad::HighPass(2000), ring = Biquad::BandPass(ringHz, 8);
  for (std::size_t i = 0; i < out.size(); ++i) {
    float t = static_cast<float>(i) / kRate;
    float burst = noise.Next() * AttackDecay(t, 0.0003f, 0.003f);
    // One burst drives both filters, so the hiss and the ring start on the same sample, and the
    // narrow band at ringHz goes on sounding after the burst has faded.
    out[i] = air.Run(burst) * 0.8f + ring.Run(burst) * 2.5f + 0.3f * std::sin(kTwoPi * 180 * t) * AttackDecay(t, 0.0005f, 0.012f);
  }
  return out;
}

}  // namespace

std::size_t WhistleLength() { return Samples(1.25f); }
std::size_t KickLength() { return Samples(0.35f); }
std::size_t ShutterLength() { return Samples(0.22f); }
// The second note starts at 0.08 s and lasts 0.45 s, so the clip ends at 0.53 s. The two parts are
// converted to samples separately, as Coin does, because converting 0.53 s in one go could round
// differently.
std::size_t CoinLength() { return std::max(Samples(0.09f), Samples(0.08f) + Samples(0.45f)); }
// Finds the latest end among the four notes, using the same start and length expressions as
// Pickup. The last note starts at 0.165 s and ends at 0.385 s.
std::size_t PickupLength() {
  std::size_t n = 0;
  for (int i = 0; i < 4; ++i) n = std::max(n, Samples(0.055f * static_cast<float>(i)) + Samples(0.22f));
  return n;
}
std::size_t FallLength() { return Samples(0.85f); }
std::size_t ClickLength() { return Samples(0.05f); }
std::size_t SparkLength() { return Samples(1.3f); }
std::size_t CountdownLength() { return Samples(0.12f); }
std::size_t MunchLength() { return Samples(0.2f) + Samples(0.16f); }
std::size_t FireworkLength() { return Samples(1.4f); }

std::vector<float> Whistle() {
  // A pea whistle: two close tones from the two chambers, warbled by the pea rattling ~27 times a second.
  struct Blast {
    // Both in seconds. A blast must end within WhistleLength, since the mixing loop writes without
    // a bounds check: the second ends at 0.3 + 0.85 = 1.15 s of 1.25 s.
    float start, length;
  } blasts[] = {{0.0f, 0.2f}, {0.3f, 0.85f}};
  std::vector<float> out(WhistleLength(), 0.0f);
  Noise breath(7);
  Biquad airy = Biquad::BandPass(3100, 2);
  for (const Blast& b : blasts) {
    float p1 = 0, p2 = 0;
    std::size_t from = Samples(b.start), count = Samples(b.length);
    for (std::size_t i = 0; i < count; ++i) {
      float t = static_cast<float>(i) / kRate;
      // The inner sine makes the rattle itself uneven: its rate drifts between about 25.8 and 28.2
      // Hz, three times a second.
      float warble = std::sin(kTwoPi * 27.0f * t + 0.4f * std::sin(kTwoPi * 3.0f * t));
      // The phase is summed because the pitch changes on every sample; hz * t would jump with each
      // change. The warble swings this tone between 2640 and 2860 Hz, and the other between 3190
      // and 3450 Hz.
      p1 += kTwoPi * (2750 + 110 * warble) / kRate;
      p2 += kTwoPi * (3320 + 130 * warble) / kRate;
      float tone = std::sin(p1) + 0.55f * std::sin(p2) + 0.12f * std::sin(2 * p1);
      // Loudness follows the same warble as pitch, between 0.44 and 1.0, so the tone is loudest
      // where it is highest.
      float level = (0.72f + 0.28f * warble) * Window(t, b.length, 0.012f);
      out[from + i] += (tone + airy.Run(breath.Next()) * 0.6f) * level;
    }
  }
  Normalize(out, 0.8f);
  return out;
}

std::vector<float> Kick() {
  std::vector<float> out(KickLength());
  Noise noise(11);
  Biquad click = Biquad::HighPass(1500), slap = Biquad::BandPass(900, 1.5f);
  float phase = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    float t = static_cast<float>(i) / kRate;
    // The pitch drops from 160 Hz towards 50 Hz; after 0.03 s it is at about 90 Hz.
    phase += kTwoPi * (50 + 110 * std::exp(-t / 0.03f)) / kRate;
    float thump = std::sin(phase) * AttackDecay(t, 0.001f, 0.09f);
    // Drawn once per sample and fed to both filters, so slap and click are two colours of the same
    // impact.
    float n = noise.Next();
    out[i] = thump + slap.Run(n) * AttackDecay(t, 0.0005f, 0.02f) * 0.9f + click.Run(n) * AttackDecay(t, 0.0002f, 0.004f) * 0.4f;
  }
  Normalize(out, 0.9f);
  return out;
}

std::vector<float> Shutter() {
  std::vector<float> out(ShutterLength(), 0.0f);
  MixInto(out, Snap(21, 3800), 0, 1.0f);
  // The curtain running between the two clicks.
  Noise noise(22);
  Biquad whirr = Biquad::BandPass(1300, 3);
  // i is a position in the whole clip, so 0.008 s is taken off before Window, which gets the time
  // within the 0.077 s stretch. The noise is added on top of the first click's tail, which runs to
  // 0.06 s.
  for (std::size_t i = Samples(0.008f); i < Samples(0.085f); ++i) {
    float t = static_cast<float>(i) / kRate;
    out[i] += whirr.Run(noise.Next()) * 0.5f * Window(t - 0.008f, 0.077f, 0.02f);
  }
  MixInto(out, Snap(23, 3200), Samples(0.085f), 0.75f);
  out.resize(ShutterLength());
  Normalize(out, 0.85f);
  return out;
}

std::vector<float> Coin() {
  // Starts empty, so the length comes from what MixInto places here, and CoinLength has to
  // describe the same two notes.
  std::vector<float> out;
  MixInto(out, Note(NoteHz(83), 0.09f, 0.2f), 0);              // B5
  MixInto(out, Note(NoteHz(88), 0.45f, 0.12f), Samples(0.08f));  // E6
  Normalize(out, 0.75f);
  return out;
}

std::vector<float> Pickup() {
  std::vector<float> out;
  const int notes[] = {84, 88, 91, 96};  // C6 E6 G6 C7
  // Notes start 0.055 s apart but last 0.22 s, so up to four overlap.
  for (int i = 0; i < 4; ++i) MixInto(out, Note(NoteHz(notes[i]), 0.22f, 0.07f), Samples(0.055f * static_cast<float>(i)), 0.8f);
  Normalize(out, 0.75f);
  return out;
}

std::vector<float> Fall() {
  const float slide = 0.55f;
  std::vector<float> out(FallLength(), 0.0f);
  float phase = 0;
  for (std::size_t i = 0; i < Samples(slide); ++i) {
    float t = static_cast<float>(i) / kRate;
    // The glide is exponential, equal musical steps in equal times: from 700 Hz to 140 Hz it
    // passes about 313 Hz halfway, not 420 Hz.
    phase += kTwoPi * 700 * std::pow(140.0f / 700.0f, t / slide) / kRate;
    out[i] = (std::sin(phase) + 0.3f * std::sin(2 * phase)) * Window(t, slide, 0.03f) * 0.6f;
  }
  Noise noise(31);
  Biquad dull = Biquad::LowPass(300);
  for (std::size_t i = Samples(slide); i < out.size(); ++i) {
    // Time restarts at the end of the slide so that the thud's envelopes begin at their attack.
    float t = static_cast<float>(i) / kRate - slide;
    out[i] += std::sin(kTwoPi * 70 * t) * AttackDecay(t, 0.002f, 0.08f) + dull.Run(noise.Next()) * AttackDecay(t, 0.001f, 0.05f) * 2.0f;
  }
  Normalize(out, 0.85f);
  return out;
}

std::vector<float> Click() {
  std::vector<float> out(ClickLength());
  Noise noise(41);
  Biquad air = Biquad::HighPass(3000);
  for (std::size_t i = 0; i < out.size(); ++i) {
    float t = static_cast<float>(i) / kRate;
    out[i] = std::sin(kTwoPi * 1800 * t) * AttackDecay(t, 0.0005f, 0.006f) + air.Run(noise.Next()) * AttackDecay(t, 0.0002f, 0.002f) * 0.3f;
  }
  Normalize(out, 0.6f);
  return out;
}

std::vector<float> Spark() {
  const float seconds = 1.3f;
  std::vector<float> out(Samples(seconds), 0.0f);
  // Bell partials (inharmonic ratios), each dying away at its own speed.
  const float base = 1760, ratios[] = {1.0f, 2.76f, 5.4f}, decays[] = {0.45f, 0.25f, 0.12f};
  for (std::size_t i = 0; i < out.size(); ++i) {
    float t = static_cast<float>(i) / kRate;
    // The partials lie at 1760, about 4858 and 9504 Hz, at weights 1, 1/2 and 1/3. The higher ones
    // also decay faster, so the chime mellows as it rings.
    for (int p = 0; p < 3; ++p) out[i] += std::sin(kTwoPi * base * ratios[p] * t) * AttackDecay(t, 0.002f, decays[p]) / static_cast<float>(p + 1);
  }
  Noise pick(43);
  for (int g = 0; g < 14; ++g) {
    // The pitch is drawn before the start time. Swapping the two changes every grain, because both
    // take from one random sequence.
    float hz = 3000 + pick.Uniform() * 3000, at = pick.Uniform() * 0.5f;
    std::vector<float> grain(Samples(0.08f));
    for (std::size_t i = 0; i < grain.size(); ++i) {
      float t = static_cast<float>(i) / kRate;
      grain[i] = std::sin(kTwoPi * hz * t) * AttackDecay(t, 0.002f, 0.02f);
    }
    MixInto(out, grain, Samples(at), 0.2f);
  }
  // Keeps the clip at the count SparkLength gives, whatever the grains added.
  out.resize(Samples(seconds));
  Normalize(out, 0.7f);
  return out;
}

std::vector<float> Countdown() {
  std::vector<float> out(CountdownLength());
  for (std::size_t i = 0; i < out.size(); ++i) {
    float t = static_cast<float>(i) / kRate;
    out[i] = (std::sin(kTwoPi * 1000 * t) + 0.3f * std::sin(kTwoPi * 2000 * t)) * AttackDecay(t, 0.001f, 0.02f);
  }
  Normalize(out, 0.6f);
  return out;
}

}  // namespace pr::recipes

namespace pr::recipes {

std::vector<float> Munch() {
  // Two bites: a soft, low crunch of filtered noise over a falling "mm" tone, the second lower.
  std::vector<float> out(MunchLength(), 0.0f);
  Noise noise(71);
  for (int bite = 0; bite < 2; ++bite) {
    Biquad crunch = Biquad::BandPass(bite == 0 ? 900.0f : 700.0f, 1.5f);
    const std::size_t at = Samples(0.2f * static_cast<float>(bite));
    const float hz = bite == 0 ? 220.0f : 180.0f;
    float phase = 0;
    // The second bite ends right at the end of the buffer, so the extra check keeps a rounding
    // difference from writing past it.
    for (std::size_t i = 0; i < Samples(0.16f) && at + i < out.size(); ++i) {
      const float t = static_cast<float>(i) / kRate;
      // The pitch falls by 30% over a bite: from 220 to 154 Hz in the first, from 180 to 126 Hz in
      // the second.
      phase += kTwoPi * hz * (1 - 0.3f * t / 0.16f) / kRate;
      out[at + i] += crunch.Run(noise.Next()) * AttackDecay(t, 0.002f, 0.03f) * 1.5f +
                     std::sin(phase) * AttackDecay(t, 0.01f, 0.06f) * Window(t, 0.16f, 0.01f) * 0.6f;
    }
  }
  Normalize(out, 0.7f);
  return out;
}

std::vector<float> Firework() {
  // A rising whoosh, the bang, then a tail of crackles.
  std::vector<float> out(FireworkLength(), 0.0f);
  Noise noise(97);
  Biquad whoosh = Biquad::BandPass(600, 2);
  const float rise = 0.3f;
  for (std::size_t i = 0; i < Samples(rise); ++i) {
    const float t = static_cast<float>(i) / kRate;
    // Retuned on every sample so the band climbs smoothly from 600 towards 3000 Hz, passing 1800
    // Hz halfway, while the gain grows from zero.
    whoosh.Retune(600 + 2400 * t / rise);
    out[i] += whoosh.Run(noise.Next()) * (t / rise) * 0.6f;
  }
  Biquad body = Biquad::LowPass(500);
  for (std::size_t i = Samples(rise); i < out.size(); ++i) {
    // Subtracting sample indexes before dividing makes the bang start at exactly t = 0.
    const float t = static_cast<float>(i - Samples(rise)) / kRate;
    out[i] += body.Run(noise.Next()) * AttackDecay(t, 0.001f, 0.18f) * 3 + std::sin(kTwoPi * 55 * t) * AttackDecay(t, 0.002f, 0.15f);
  }
  for (int c = 0; c < 24; ++c) {
    // Crackles start no earlier than 0.45 s, which leaves the bang 0.15 s to itself. Times and
    // crackle noise come from the generator already used above, so changing an earlier loop's
    // length alters them too.
    const float at = rise + 0.15f + noise.Uniform() * 0.8f;
    std::vector<float> crack(Samples(0.015f));
    for (std::size_t i = 0; i < crack.size(); ++i)
      crack[i] = noise.Next() * AttackDecay(static_cast<float>(i) / kRate, 0.0002f, 0.003f);
    MixInto(out, crack, Samples(at), 0.5f);
  }
  out.resize(FireworkLength());
  Normalize(out, 0.8f);
  return out;
}

}  // namespace pr::recipes
