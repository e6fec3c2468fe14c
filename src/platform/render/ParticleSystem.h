#pragma once
// Bursts and continuous emitters of small camera-facing quads, simulated on the CPU each frame
// (so headless runs count the same particles), drawn in one batch per system.
#include <vector>

#include "platform/render/Drawable.h"
#include "platform/render/Material.h"

namespace pr {

enum class ParticlePreset { Confetti, Fireworks, Snow, Dust };

struct Particle {
  Vec3 position;   // world space, or local when not simulating in world space
  Vec3 velocity;   // metres per second
  Color color;
  float size = 0.1f;  // metres
  float age = 0;      // seconds
  float lifetime = 1;
  float spin = 0;     // radians
  float spinSpeed = 0;
};

class ParticleSystem : public Drawable {
 public:
  /// Sets every tuning field below to a preset's values.
  void ApplyPreset(ParticlePreset preset);

  // --- Tuning ----------------------------------------------------------------------------------
  /// Particles per second while playing.
  float emissionRate = 20;
  /// Particles emitted at once on Play() (and every `burstInterval` seconds if that is > 0).
  int burstCount = 0;
  float burstInterval = 0;
  bool looping = true;
  /// Seconds a non-looping system emits for.
  float duration = 5;
  bool playOnAwake = true;
  int maxParticles = 2000;
  float lifetimeMin = 1, lifetimeMax = 2;   // seconds
  float speedMin = 1, speedMax = 2;         // metres per second
  /// Emission direction (local) and spread about it, degrees (180: every direction).
  Vec3 direction{0, 1, 0};
  float spreadDegrees = 25;
  /// Particles start anywhere in a box of this size (local, metres) around the object.
  Vec3 shapeScale{0, 0, 0};
  Vec3 gravity{0, -9.81f, 0};               // metres per second², world
  /// Air drag per second: velocity shrinks by e^(−drag × seconds).
  float drag = 0;
  float sizeStart = 0.1f, sizeEnd = 0.1f;   // metres
  /// Particle colours are picked from this palette, then fade by alpha over the last `fadeOut`
  /// fraction of their life.
  std::vector<Color> palette{Color::White()};
  float fadeOut = 0.3f;
  float spinSpeedMax = 0;                   // radians per second
  /// Particles keep moving in the world when the object moves (else they move with it).
  bool simulateInWorldSpace = true;
  BlendMode blend = BlendMode::Transparent;
  /// Confetti-like flat pieces that flutter (their width swings with spin).
  bool flutter = false;

  // --- Control ---------------------------------------------------------------------------------
  void Play();
  /// Stops emitting; live particles finish their lives.
  void Stop();
  /// Stops and removes every particle.
  void Clear();
  void Emit(int count);
  bool isPlaying() const { return playing_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  /// Moves the simulation on by `seconds` (the per-frame update calls this with the frame time).
  void Simulate(float seconds);

  void Awake() override;
  void Update() override;
  Bounds WorldBounds() const override;

 private:
  void SpawnOne();
  std::vector<Particle> particles_;
  bool playing_ = false;
  float emitAccumulator_ = 0;
  float burstTimer_ = 0;
  float playTime_ = 0;
};

}  // namespace pr
