// The bonuses: the four pickup kinds as models built here and the spawner that pools them. Each
// kind is told apart from the match camera by shape and colour, the three regular ones also by the
// coloured glow on the grass beneath them.
#include "core/SceneNames.h"
#include "pitch/BonusPop.h"
#include "pitch/BonusSpawnSystem.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/football/FootballAreas.h"
#include "scenes/stadium/StadiumProps.h"

namespace pr::scenes {
namespace {

/// Metres from a bonus's centre (0.8 m up) down to the grass.
constexpr float kToGround = BonusSpawnSystem::kHeight - 0.02f;
/// Reach of a bonus's pickup trigger, metres.
constexpr float kReach = 0.9f;

/// One shared material per look, drawn in batches: 350 coins cost about what one does.
std::shared_ptr<Material> Shared(Color color, Color emission = Color::Black()) {
  auto m = Material::Make(color);
  m->emission = emission;
  m->enableInstancing = true;
  return m;
}

std::shared_ptr<Material> Glow(Color color) {
  auto m = Material::Make(color);
  m->blend = BlendMode::Additive;
  m->unlit = true;
  m->enableInstancing = true;
  return m;
}

struct Looks {
  std::shared_ptr<Material> canBlue, canSilver, canBolt, rocketRed, rocketTip, rocketStick, rocketStripe, bun,
      sausage, mustard, gold, goldRim, glowEnergy, glowStun, glowHealth;
};

const Looks& Materials() {
  static const Looks looks{
      Shared(Color::Bytes(20, 90, 235)),
      Shared(Color::Bytes(215, 220, 228)),
      Shared(Color::Bytes(255, 225, 20), Color::Bytes(90, 80, 0)),
      Shared(Color::Bytes(225, 25, 35)),
      Shared(Color::Bytes(255, 215, 40), Color::Bytes(80, 60, 0)),
      Shared(Color::Bytes(150, 105, 60)),
      Shared(Color::Bytes(250, 250, 250)),
      Shared(Color::Bytes(225, 160, 80)),
      Shared(Color::Bytes(170, 55, 35)),
      Shared(Color::Bytes(255, 210, 20)),
      Shared(Color::Bytes(255, 190, 25), Color::Bytes(70, 45, 0)),
      Shared(Color::Bytes(180, 115, 0), Color::Bytes(25, 14, 0)),
      Glow(Color{0.1f, 0.45f, 1, 0.8f}),
      Glow(Color{0.75f, 0.2f, 1, 0.8f}),
      Glow(Color{1, 0.15f, 0.15f, 0.8f}),
  };
  return looks;
}

/// A part of a bonus's model: drawn, casting no shadow (a floating pickup would cast a confusing one).
GameObject& Part(Scene& s, const char* name, std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> m, Vec3 at,
                 Vec3 scale, Transform& bonus, Vec3 euler = {}) {
  GameObject& p = Solid(s, name, std::move(mesh), std::move(m), at, scale, &bonus);
  p.transform().SetLocalEulerAngles(euler);
  return p;
}

/// The root of a bonus: its tag, its pickup trigger, its pop, its model (drawn `size` times its
/// parts' measures, so it reads from the match camera) and the glow on the grass below, if any.
GameObject& BonusRoot(Scene& s, const char* tag, std::shared_ptr<Material> glow, float glowWidth, float size) {
  GameObject& b = s.CreateObject(tag);
  b.tag = tag;
  auto& reach = b.AddComponent<SphereCollider>();
  reach.isTrigger = true;
  reach.radius = kReach;
  b.AddComponent<BonusPop>();
  GameObject& model = s.CreateObject("Model", &b.transform());
  model.transform().localScale = {size, size, size};
  if (!glow) return b;
  GameObject& g = Part(s, "Glow", Mesh::Cylinder(), std::move(glow), {0, -kToGround, 0}, {glowWidth, 0.01f, glowWidth},
                       b.transform());
  g.GetComponent<MeshRenderer>()->castShadows = false;
  return b;
}

Transform& Model(GameObject& bonus) { return *bonus.transform().GetChild(0); }

/// Stored inactive: the pools start hidden.
GameObject& Stored(GameObject& bonus) {
  bonus.SetActive(false);
  return bonus;
}

/// An energy drink: a tall blue can with a silver top, a yellow band and a lightning flash.
GameObject& EnergyDrink(Scene& s) {
  const Looks& m = Materials();
  GameObject& b = BonusRoot(s, tags::BonusEnergy, m.glowEnergy, 2.0f, 1.5f);
  Transform& t = Model(b);
  Part(s, "Can", Mesh::Cylinder(), m.canBlue, {0, 0, 0}, {0.55f, 0.5f, 0.55f}, t);
  Part(s, "Band", Mesh::Cylinder(), m.canBolt, {0, 0.05f, 0}, {0.57f, 0.12f, 0.57f}, t);
  Part(s, "Top", Mesh::Cylinder(), m.canSilver, {0, 0.54f, 0}, {0.5f, 0.05f, 0.5f}, t);
  Part(s, "Bolt", Mesh::Box(), m.canBolt, {0, 0.2f, -0.29f}, {0.12f, 0.42f, 0.02f}, t, {0, 0, 25});
  t.SetLocalEulerAngles({-15, 0, 10});
  return Stored(b);
}

/// A stun firework: a red rocket with white stripes, a golden nose and its stick, tilted skywards.
GameObject& StunRocket(Scene& s) {
  const Looks& m = Materials();
  GameObject& b = BonusRoot(s, tags::BonusStun, m.glowStun, 2.0f, 1.5f);
  Transform& t = Model(b);
  t.SetLocalEulerAngles({0, 0, -20});
  Part(s, "Body", Mesh::Cylinder(), m.rocketRed, {0, 0, 0}, {0.36f, 0.45f, 0.36f}, t);
  for (float y : {-0.22f, 0.18f}) Part(s, "Stripe", Mesh::Cylinder(), m.rocketStripe, {0, y, 0}, {0.38f, 0.06f, 0.38f}, t);
  Part(s, "Nose", Mesh::Cone(), m.rocketTip, {0, 0.65f, 0}, {0.4f, 0.4f, 0.4f}, t);
  Part(s, "Stick", Mesh::Box(), m.rocketStick, {0.16f, -0.65f, 0}, {0.05f, 0.9f, 0.05f}, t);
  return Stored(b);
}

/// A hot dog: a sausage in a bun with a line of mustard, lying across the camera's view.
GameObject& HotDog(Scene& s) {
  const Looks& m = Materials();
  GameObject& b = BonusRoot(s, tags::BonusHealth, m.glowHealth, 2.2f, 1.5f);
  Transform& t = Model(b);
  Part(s, "Bun", Mesh::Capsule(), m.bun, {0, -0.05f, 0}, {0.5f, 0.6f, 0.5f}, t, {0, 0, 90});
  Part(s, "Sausage", Mesh::Capsule(), m.sausage, {0, 0.17f, 0}, {0.28f, 0.78f, 0.28f}, t, {0, 0, 90});
  Part(s, "Mustard", Mesh::Box(), m.mustard, {0, 0.32f, 0}, {1.0f, 0.05f, 0.08f}, t);
  t.SetLocalEulerAngles({-25, 0, 0});
  return Stored(b);
}

/// A gold coin on its edge, its face tipped up to the match camera so the sun glints on it; the
/// bright face sits on a darker rim. 350 of them fill the pitch in a flood: two small meshes each,
/// no glow, no shadow cast or received (the cheaper shading on the software renderer).
GameObject& Coin(Scene& s) {
  const Looks& m = Materials();
  GameObject& b = BonusRoot(s, tags::BonusMoney, nullptr, 0, 1.4f);
  Transform& t = Model(b);
  t.SetLocalEulerAngles({-60, 0, 0});
  Part(s, "Rim", Mesh::Cylinder(10), m.goldRim, {}, {0.8f, 0.07f, 0.8f}, t);
  Part(s, "Face", Mesh::Cylinder(10), m.gold, {0, 0.02f, 0}, {0.64f, 0.07f, 0.64f}, t);
  for (MeshRenderer* r : b.GetComponentsInChildren<MeshRenderer>(true)) r->castShadows = r->receiveShadows = false;
  return Stored(b);
}

}  // namespace

void AddBonuses(Scene& scene) {
  GameObject& spawn = scene.CreateObject("BonusSpawnSystem");
  auto& spawner = spawn.AddComponent<BonusSpawnSystem>();
  spawner.bonus = EnergyDrink;
  spawner.bonus2 = StunRocket;
  spawner.bonus3 = HotDog;
  spawner.bonus4 = Coin;
  // The stages retune these; until the first stage, one bonus every six seconds.
  spawner.timespawn = 6;
  spawner.bonusesAtOneTime = 1;
}

}  // namespace pr::scenes
