// What stands on and around the pitch: goals, corner flags, hurdles, cones and the ball.
#include <array>

#include <algorithm>

#include "meta/AccessSettings.h"
#include "pitch/Ball.h"
#include "pitch/ConeCleaner.h"
#include "pitch/ConeTumble.h"
#include "pitch/Flag.h"
#include "pitch/GateTrigger.h"
#include "pitch/GoalCelebration.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Clips.h"
#include "platform/math/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "scenes/stadium/StadiumProps.h"

namespace pr::scenes {
namespace {

// Measured to the middle of each post, so the posts stand 7.32 apart, the regulation width of a
// goal.
constexpr float kGoalHalfWidth = 3.66f;
constexpr float kGoalHeight = 2.44f;
constexpr float kGoalDepth = 2.2f;
constexpr float kPost = 0.12f;

// Declared ahead because AddGoal calls it before its definition.
GoalCelebration& AddCelebration(Scene& scene, Vec3 at);

// `side` is -1 or 1 and sets the sign of every x offset, as the goal itself is never turned: for
// side 1 the back of the net is at local x = 2.2, for side -1 at -2.2, both away from the pitch.
// The goalkeepers find their goal by the names given here, so goals have to be in the scene before
// the footballers.
void AddGoal(Scene& scene, float side) {
  GameObject& goal = scene.CreateObject(side < 0 ? "GoalLeft" : "GoalRight");
  goal.transform().localPosition = {side * kHalfLength, 0, 0};
  Transform* g = &goal.transform();
  auto white = Paint(Color{0.97f, 0.97f, 0.97f});
  const float back = side * kGoalDepth;
  for (float z : {-kGoalHalfWidth, kGoalHalfWidth}) {
    // The posts get a collider here, while the crossbar, stays and stanchions are given none.
    GameObject& post = Block(scene, "Post", white, {0, kGoalHeight / 2, z}, {kPost, kGoalHeight, kPost}, g);
    post.AddComponent<BoxCollider>();
    Block(scene, "Stanchion", white, {back, kGoalHeight / 2, z}, {0.05f, kGoalHeight, 0.05f}, g);
    Block(scene, "Stay", white, {back / 2, kGoalHeight, z}, {kGoalDepth, 0.05f, 0.05f}, g);
  }
  // One post's thickness is added to the length, 7.32 + 0.12 = 7.44, so the bar ends flush with
  // the posts' outer faces and leaves no notch at the corners.
  Block(scene, "Crossbar", white, {0, kGoalHeight, 0}, {kPost, kPost, 2 * kGoalHalfWidth + kPost}, g);
  Block(scene, "BackBar", white, {back, kGoalHeight, 0}, {0.05f, 0.05f, 2 * kGoalHalfWidth}, g);

  // One material serves all four sheets, so a change to it changes the whole net.
  auto net = Material::Make(Color{1, 1, 1, 0.45f}, Pattern::Checker);
  net->blend = BlendMode::Transparent;
  net->SetFloat("CheckerCount", 40);
  auto sheet = [&](const char* name, Vec3 at, Vec3 size) {
    GameObject& s = Block(scene, name, net, at, size, g);
    s.GetComponent<MeshRenderer>()->castShadows = false;
    return &s;
  };
  sheet("NetBack", {back, kGoalHeight / 2, 0}, {0.02f, kGoalHeight, 2 * kGoalHalfWidth});
  sheet("NetTop", {back / 2, kGoalHeight, 0}, {kGoalDepth, 0.02f, 2 * kGoalHalfWidth});
  for (float z : {-kGoalHalfWidth, kGoalHalfWidth}) sheet("NetSide", {back / 2, kGoalHeight / 2, z}, {kGoalDepth, kGoalHeight, 0.02f});
  // The back of the net stops a runner.
  GameObject& stop = scene.CreateObject("NetStop", g);
  stop.transform().localPosition = {back, kGoalHeight / 2, 0};
  stop.AddComponent<BoxCollider>().size = {0.3f, kGoalHeight, 2 * kGoalHalfWidth};

  // Over the line inside the mouth: what enters here scores.
  GameObject& mouth = scene.CreateObject("GoalMouth", g);
  // The centre lies 0.3 + 1.1 = 1.4 beyond the line and the depth is 1.8, so the volume runs from
  // 0.5 to 2.3 behind it. A ball of radius 0.23 first touches it with its centre at 0.27, when its
  // trailing edge is already 0.04 past the line. Moving the volume forward would score balls still
  // on the line.
  mouth.transform().localPosition = {side * (0.3f + kGoalDepth / 2), kGoalHeight / 2, 0};
  auto& volume = mouth.AddComponent<BoxCollider>();
  volume.isTrigger = true;
  // Narrower than the mouth by 0.1 at each side, which keeps the volume off the post centres.
  volume.size = {kGoalDepth - 0.4f, kGoalHeight, 2 * kGoalHalfWidth - 0.2f};
  auto& gate = mouth.AddComponent<GateTrigger>();
  gate.left = side < 0;
  // The celebration is not the goal's child, so its place is given in the scene's coordinates, 9
  // beyond the goal line. Each gate gets its own, and a goal is celebrated at the end where it
  // fell.
  gate.celebration = &AddCelebration(scene, {side * (kHalfLength + 9), 0, 0});
}

/// Behind a goal: the crowd's roar, fireworks bursting high up and confetti from the ground.
GoalCelebration& AddCelebration(Scene& scene, Vec3 at) {
  GameObject& o = scene.CreateObject("Celebration");
  o.transform().localPosition = at;
  auto& celebration = o.AddComponent<GoalCelebration>();
  auto& roar = o.AddComponent<AudioSource>();
  roar.clip = Clips::Get("crowd_roar");
  roar.playOnAwake = false;
  celebration.roar = &roar;
  // The preset is applied first; the caller's own shape, interval and count then override parts of
  // it. In the other order the preset could wipe them out.
  auto effect = [&](const char* name, ParticlePreset preset, Vec3 offset) -> ParticleSystem& {
    GameObject& e = scene.CreateObject(name, &o.transform());
    e.transform().localPosition = offset;
    auto& p = e.AddComponent<ParticleSystem>();
    p.ApplyPreset(preset);
    p.playOnAwake = false;
    return p;
  };
  ParticleSystem& fireworks = effect("Fireworks", ParticlePreset::Fireworks, {0, 8, 0});
  // Spread 14 along z, parallel to the goal line, so the bursts span nearly twice the goal's
  // width.
  fireworks.shapeScale = {2, 4, 14};
  fireworks.burstInterval = 0.6f;
  celebration.fireworks = &fireworks;
  ParticleSystem& confetti = effect("Confetti", ParticlePreset::Confetti, {0, 1, 0});
  confetti.shapeScale = {3, 0, 14};
  confetti.burstCount = 400;
  celebration.confetti = &confetti;
  if (AccessSettings::CalmEffects()) {
    // Calmer: rarer, smaller, dimmer bursts and a thinner shower, well under three flashes a second.
    fireworks.burstInterval = 1.5f;
    for (ParticleSystem* p : {&fireworks, &confetti}) {
      // Multiplying before dividing keeps the whole-number result exact: the confetti's 400
      // becomes 800 / 5 = 160. A count of 2 would round down to 0, so the floor of 1 keeps at
      // least one particle in a burst.
      p->burstCount = std::max(1, p->burstCount * 2 / 5);
      p->sizeStart *= 0.6f;
      p->sizeEnd *= 0.6f;
      // By reference, so the palette's own colours are dimmed and not copies of them.
      for (Color& c : p->palette) c.a *= 0.6f;
    }
  }
  return celebration;
}

// The origin is on the ground, so `at` needs no height. The box is centred at half its height and
// covers 0 to 0.9, just over the bar's top at 0.87. It is a solid collider, not a trigger, and
// sits on the same object as the tag; the painted parts are only its look.
GameObject& Hurdle(Scene& scene, Vec3 at, float yaw) {
  GameObject& h = scene.CreateObject("Hurdle");
  h.tag = tags::TrapY;
  h.transform().localPosition = at;
  h.transform().SetLocalEulerAngles({0, yaw, 0});
  auto& box = h.AddComponent<BoxCollider>();
  box.size = {2.2f, 0.9f, 0.25f};
  box.center = {0, 0.45f, 0};
  auto frame = Paint(Color{0.95f, 0.95f, 0.95f});
  auto stripe = Paint(Color{0.92f, 0.16f, 0.12f});
  for (float x : {-1.05f, 1.05f}) {
    Block(scene, "Leg", frame, {x, 0.42f, 0}, {0.07f, 0.84f, 0.07f}, &h.transform());
    Block(scene, "Foot", frame, {x, 0.03f, 0}, {0.08f, 0.06f, 0.6f}, &h.transform());
  }
  Block(scene, "Bar", stripe, {0, 0.8f, 0}, {2.1f, 0.14f, 0.05f}, &h.transform());
  return h;
}

/// Segments round a cone or the ball seen from the match camera, a dozen pixels across.
constexpr int kFarSegments = 12;

// Made on the first call and then shared by all cones, standing and fallen. Tinting one cone
// through this material would tint every one.
std::shared_ptr<Material> ConeOrange() {
  static std::shared_ptr<Material> orange = Paint(Color::Bytes(255, 110, 20));
  return orange;
}

GameObject& Cone(Scene& scene, Vec3 at) {
  // The cone is placed by its middle, so half its height of 0.6 is added to stand it on the
  // ground. Its position is therefore 0.3 above the `at` it was given.
  GameObject& c = Solid(scene, "Cone", Mesh::Cone(), ConeOrange(), at + Vec3{0, 0.3f, 0}, {0.4f, 0.6f, 0.4f});
  FewerSegmentsFarOff(c, Mesh::Cone(kFarSegments));
  c.tag = tags::Cone;
  auto& trigger = c.AddComponent<BoxCollider>();
  // A trigger reports the touch without stopping the runner, unlike a hurdle's solid box.
  trigger.isTrigger = true;
  // Measured in the cone's own scaled space: 1.1 of its 0.4 width makes a base 0.44 wide, and
  // -0.48 of its 0.6 height puts it 0.288 below the middle, at the ground.
  Block(scene, "ConeBase", ConeOrange(), {0, -0.48f, 0}, {1.1f, 0.06f, 1.1f}, &c.transform());
  return c;
}

}  // namespace

GameObject& PlaceCone(Scene& scene, Vec3 at) { return Cone(scene, at); }
GameObject& PlaceHurdle(Scene& scene, Vec3 at, float yaw) { return Hurdle(scene, at, yaw); }

void AddGoals(Scene& scene) {
  AddGoal(scene, -1);
  AddGoal(scene, 1);
}

// The origin is the foot of the pole, so a dropped flag tips over about the point where it stood.
// The trigger box is fixed to the flag and tips too: upright it covers a height of 2, dropped it
// stretches that length along the ground.
GameObject& PlaceLooseFlag(Scene& scene, Vec3 position, bool standing) {
  GameObject& f = scene.CreateObject(standing ? "CornerFlag" : "DroppedFlag");
  f.tag = tags::Flag;
  f.transform().localPosition = position;
  // 88 degrees lays the pole almost flat, and the random yaw sends each flag a different way.
  // Tipped about z, the cloth's side of the pole turns upwards, so the cloth stays above the
  // grass.
  if (!standing) f.transform().SetLocalEulerAngles({0, Random::Range(0.0f, 360.0f), 88});
  auto& trigger = f.AddComponent<BoxCollider>();
  trigger.isTrigger = true;
  trigger.size = {1.2f, 2, 1.2f};
  trigger.center = {0, 1, 0};
  f.AddComponent<Flag>();
  Block(scene, "Pole", Paint(Color{0.95f, 0.85f, 0.1f}), {0, 0.8f, 0}, {0.04f, 1.6f, 0.04f}, &f.transform());
  Block(scene, "Cloth", Paint(Color{0.95f, 0.1f, 0.1f}), {0.22f, 1.42f, 0}, {0.42f, 0.3f, 0.01f}, &f.transform());
  return f;
}

void AddCornerFlags(Scene& scene) {
  for (float x : {-kHalfLength, kHalfLength})
    for (float z : {-kHalfWidth, kHalfWidth}) PlaceLooseFlag(scene, {x, 0, z}, true);
}

void AddHurdlesAndCones(Scene& scene) {
  const std::array<Vec3, 8> hurdles = {{{0, 0, -10}, {-8, 0, 14}, {-20, 0, -12}, {18, 0, 8},
                                        {30, 0, -6}, {-32, 0, 4}, {38, 0, 20}, {-40, 0, -22}}};
  // Even entries lie with their bar along x, odd ones are turned to lie along z, so reordering the
  // list also turns hurdles.
  for (std::size_t i = 0; i < hurdles.size(); ++i) Hurdle(scene, hurdles[i], i % 2 == 0 ? 0.0f : 90.0f);
  const std::array<Vec3, 12> cones = {{{-12, 0, -4}, {-10, 0, -4}, {-8, 0, -4}, {12, 0, 2}, {14, 0, 2},
                                       {16, 0, 2}, {-26, 0, 18}, {24, 0, -22}, {0, 0, 24}, {-44, 0, 10},
                                       {44, 0, -12}, {4, 0, -28}}};
  for (Vec3 at : cones) Cone(scene, at);
}

// The cone's shape is a child of an empty holder, so the tumble can move the shape while the
// holder stays where the caller puts it; until then it is at the scene's origin. No cone tag or
// trigger is added here.
GameObject& PlaceFallenCone(Scene& scene) {
  GameObject& c = scene.CreateObject("FallenCone");
  // Laid on its side, the cone is 0.2 above the ground at its axis, half its width of 0.4, so its
  // widest part touches the grass.
  GameObject& shape = Solid(scene, "Cone", Mesh::Cone(), ConeOrange(), {0, 0.2f, 0}, {0.4f, 0.6f, 0.4f}, &c.transform());
  FewerSegmentsFarOff(shape, Mesh::Cone(kFarSegments));
  shape.transform().SetLocalEulerAngles({90, 0, 0});
  // Hit during an energy boost, it is sent flying end over end ("Fall") before it lies still.
  shape.AddComponent<Animator>().controller = ConeTumble::Controller();
  // On the shape, beside the Animator whose controller it supplies; the sound and the cleaner
  // belong to the holder.
  shape.AddComponent<ConeTumble>();
  // The knock as it goes over; a second later the cone lies still and silent.
  auto& knock = c.AddComponent<AudioSource>();
  knock.clip = Clips::Get("kick");
  knock.volume = 0.6f;
  knock.pitch = 1.4f;
  knock.spatial = true;
  knock.playOnAwake = true;
  c.AddComponent<ConeCleaner>();
  return c;
}

// `position` is a point on the ground, and the ball is raised by its radius to rest on it. The
// radius 0.23 appears here, in the collider and, doubled, in the skin's 0.46; the three must
// change together.
GameObject& PlaceBall(Scene& scene, Vec3 position) {
  GameObject& ball = scene.CreateObject("Ball");
  ball.tag = tags::ball;
  // AddFootballers switches off collisions between this layer and the figures' one, so a ball on
  // another layer would bounce off the players.
  ball.layer = layers::Ball;
  ball.transform().localPosition = position + Vec3{0, 0.23f, 0};
  ball.AddComponent<SphereCollider>().radius = 0.23f;
  auto& body = ball.AddComponent<Rigidbody>();
  body.mass = 1;
  // A tap rolls it some twenty metres, a full charge across half the pitch.
  body.drag = 0.3f;
  body.angularDrag = 0.8f;
  // The ball keeps facing its way; its skin shows the roll.
  body.freezeRotation = true;
  ball.GetComponent<SphereCollider>()->friction = 0.15f;
  // The skin is a separate child so it can turn while the body's rotation stays frozen. It carries
  // the size, which leaves the ball's own scale at 1 and the collider's radius in true units.
  GameObject& skin = Solid(scene, "Skin", Mesh::Sphere(), Material::Make(Color::White(), Pattern::Checker), {},
                           {0.46f, 0.46f, 0.46f}, &ball.transform());
  FewerSegmentsFarOff(skin, Mesh::Sphere(kFarSegments));
  ball.transform().localScale = {1, 1, 1};
  auto& behaviour = ball.AddComponent<Ball>();
  // Ball is handed its body and skin here, so both have to exist before this point.
  behaviour.rb = &body;
  behaviour.skin = &skin;
  return ball;
}

}  // namespace pr::scenes
