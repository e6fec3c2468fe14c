/*
 * Simulates small particles on the CPU. Play() resets the timers and fires the first burst; each
 * Update() passes the frame time to Simulate(), which emits what is due, then ages, moves and
 * compacts the live particles. Emission goes through Emit(), which enforces the cap, and
 * SpawnOne(), which picks random start values from the tuning fields. Stop() ends emission only:
 * particles already alive are simulated until their lifetime runs out.
 */
#include "platform/render/ParticleSystem.h"

#include "platform/math/Random.h"
#include "platform/render/BoundsMath.h"
#include "platform/time/Time.h"

namespace pr {
namespace {

/// A random unit vector within `spreadDegrees` of unit `axis`.
Vec3 RandomInCone(Vec3 axis, float spreadDegrees) {
  float cosMax = std::cos(Clamp(spreadDegrees, 0, 180) * kDeg2Rad);
  // Area on a sphere is proportional to height along the axis, so an even pick of the cosine
  // covers the cone evenly. At 180 degrees cosMax is -1, the whole sphere; at 0 only the axis is
  // left.
  float cosT = Lerp(cosMax, 1.0f, Random::Value());
  float sinT = std::sqrt(std::max(0.0f, 1 - cosT * cosT));
  float phi = Random::Range(0.0f, 2 * kPi);
  // Up would be nearly parallel to a steep axis and give a cross product near zero, hence the
  // switch to Right.
  Vec3 helper = std::fabs(axis.y) < 0.9f ? Vec3::Up() : Vec3::Right();
  Vec3 u = Cross(helper, axis).Normalized();
  Vec3 v = Cross(axis, u);
  return (axis * cosT + u * (sinT * std::cos(phi)) + v * (sinT * std::sin(phi))).Normalized();
}

}  // namespace

void ParticleSystem::ApplyPreset(ParticlePreset preset) {
  // Fields that some presets leave alone are reset first, so nothing carries over from an earlier
  // preset. maxParticles, playOnAwake and simulateInWorldSpace keep their values.
  burstInterval = 0;
  shapeScale = {};
  spinSpeedMax = 0;
  flutter = false;
  blend = BlendMode::Transparent;
  fadeOut = 0.3f;
  switch (preset) {
    case ParticlePreset::Confetti:
      emissionRate = 0; burstCount = 220; looping = false; duration = 0.1f;
      lifetimeMin = 3; lifetimeMax = 5; speedMin = 6; speedMax = 11;
      direction = {0, 1, 0}; spreadDegrees = 35; shapeScale = {0.5f, 0, 0.5f};
      gravity = {0, -4, 0}; drag = 1.6f; sizeStart = sizeEnd = 0.14f; spinSpeedMax = 9; flutter = true;
      palette = {{0.95f, 0.2f, 0.25f}, {1.0f, 0.8f, 0.15f}, {0.2f, 0.6f, 1.0f}, {0.3f, 0.9f, 0.4f},
                 {0.95f, 0.4f, 0.85f}, {1, 1, 1}};
      fadeOut = 0.2f;
      break;
    case ParticlePreset::Fireworks:
      emissionRate = 0; burstCount = 160; burstInterval = 1.4f; looping = true; duration = 5;
      lifetimeMin = 1.2f; lifetimeMax = 2; speedMin = 7; speedMax = 10;
      direction = {0, 1, 0}; spreadDegrees = 180; gravity = {0, -3, 0}; drag = 1.2f;
      sizeStart = 0.35f; sizeEnd = 0.08f; blend = BlendMode::Additive; fadeOut = 0.6f;
      palette = {{1.0f, 0.75f, 0.3f}, {1.0f, 0.35f, 0.3f}, {0.45f, 0.7f, 1.0f}, {0.5f, 1.0f, 0.5f}};
      break;
    case ParticlePreset::Snow:
      // About 160 × 11 = 1760 flakes can be alive at once, which fits the default cap of 2000.
      // Gravity over drag, 0.4 / 0.4, settles the fall near 1 metre per second.
      emissionRate = 160; burstCount = 0; looping = true; duration = 5;
      lifetimeMin = 8; lifetimeMax = 11; speedMin = 0.3f; speedMax = 0.8f;
      direction = {0, -1, 0}; spreadDegrees = 20; shapeScale = {40, 0, 40};
      gravity = {0, -0.4f, 0}; drag = 0.4f; sizeStart = sizeEnd = 0.09f; fadeOut = 0.15f;
      palette = {{1, 1, 1, 0.9f}, {0.9f, 0.95f, 1, 0.8f}};
      break;
    case ParticlePreset::Dust:
      emissionRate = 25; burstCount = 0; looping = true; duration = 5;
      lifetimeMin = 1.5f; lifetimeMax = 3; speedMin = 0.2f; speedMax = 0.7f;
      direction = {0, 1, 0}; spreadDegrees = 70; shapeScale = {1.5f, 0.1f, 1.5f};
      gravity = {0, 0.05f, 0}; drag = 0.8f; sizeStart = 0.3f; sizeEnd = 1.0f; fadeOut = 0.7f;
      palette = {{0.78f, 0.7f, 0.56f, 0.35f}, {0.7f, 0.64f, 0.52f, 0.3f}};
      break;
  }
}

void ParticleSystem::Awake() {
  if (playOnAwake) Play();
}

void ParticleSystem::Update() { Simulate(Time::Delta()); }

void ParticleSystem::Play() {
  playing_ = true;
  playTime_ = 0;
  // A full interval, since the first burst is emitted right here.
  burstTimer_ = burstInterval;
  emitAccumulator_ = 0;
  Emit(burstCount);
}

void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::Clear() {
  playing_ = false;
  particles_.clear();
}

void ParticleSystem::Emit(int count) {
  // Particles over the cap are dropped, not postponed.
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) SpawnOne();
}

void ParticleSystem::SpawnOne() {
  Particle p;
  Vec3 local{Random::Range(-0.5f, 0.5f) * shapeScale.x, Random::Range(-0.5f, 0.5f) * shapeScale.y,
             Random::Range(-0.5f, 0.5f) * shapeScale.z};
  Vec3 dir = RandomInCone(direction.Normalized().SqrLength() > 0 ? direction.Normalized() : Vec3::Up(), spreadDegrees);
  float speed = Random::Range(speedMin, speedMax);
  if (simulateInWorldSpace) {
    p.position = transform().TransformPoint(local);
    p.velocity = transform().TransformDirection(dir) * speed;
  } else {
    p.position = local;
    p.velocity = dir * speed;
  }
  p.lifetime = std::max(0.01f, Random::Range(lifetimeMin, lifetimeMax));
  p.color = palette.empty() ? Color::White()
                            : palette[static_cast<std::size_t>(Random::Range(0, static_cast<int>(palette.size())))];
  p.size = sizeStart;
  p.spin = Random::Range(0.0f, 2 * kPi);
  p.spinSpeed = Random::Range(-spinSpeedMax, spinSpeedMax);
  particles_.push_back(p);
}

void ParticleSystem::Simulate(float seconds) {
  if (seconds <= 0) return;
  if (playing_) {
    playTime_ += seconds;
    emitAccumulator_ += emissionRate * seconds;
    // The fraction carries over: at 20 per second and 60 frames per second each frame adds a
    // third, so about every third frame spawns one.
    int whole = static_cast<int>(emitAccumulator_);
    emitAccumulator_ -= static_cast<float>(whole);
    Emit(whole);
    if (burstInterval > 0) {
      burstTimer_ -= seconds;
      // A long step catches up: with an interval of 1.4 and a fresh timer, 3 seconds take it to
      // -1.6, -0.2 and then 1.2, firing two bursts.
      while (burstTimer_ <= 0) {
        burstTimer_ += burstInterval;
        Emit(burstCount);
      }
    }
    if (!looping && playTime_ >= duration) playing_ = false;
  }
  float keep = std::exp(-std::max(0.0f, drag) * seconds);
  Vec3 g = simulateInWorldSpace ? gravity : transform().InverseTransformDirection(gravity);
  std::size_t alive = 0;
  // Survivors slide to the front in order; alive never passes the element being read, so nothing
  // unread is overwritten.
  for (Particle& p : particles_) {
    p.age += seconds;
    if (p.age >= p.lifetime) continue;
    p.velocity = (p.velocity + g * seconds) * keep;
    p.position += p.velocity * seconds;
    p.spin += p.spinSpeed * seconds;
    p.size = Lerp(sizeStart, sizeEnd, p.age / p.lifetime);
    particles_[alive++] = p;
  }
  particles_.resize(alive);
}

Bounds ParticleSystem::WorldBounds() const {
  Bounds b = EmptyBounds();
  for (const Particle& p : particles_) {
    // A full size to each side leaves room for spin: a turned square's corners reach about 0.71 of
    // its width from the centre.
    Vec3 h{p.size, p.size, p.size};
    Encapsulate(b, {p.position - h, p.position + h});
  }
  if (!simulateInWorldSpace && !IsEmpty(b)) b = TransformBounds(transform().LocalToWorld(), b);
  return b;
}

}  // namespace pr
