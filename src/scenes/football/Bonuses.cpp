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

/// The coins' gold: the face's colour; the rim takes the chequer's darker cell (see CoinMesh).
std::shared_ptr<Material> Coins() {
  auto m = Shared(Color::Bytes(255, 190, 25), Color::Bytes(60, 38, 0));
  m->pattern = Pattern::Checker;
  m->SetFloat("CheckerCount", 2);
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
      sausage, mustard, gold, glowEnergy, glowStun, glowHealth;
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
      Coins(),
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

/// Segments round a bonus's round parts from the match camera, where it is a couple of dozen
/// pixels across.
constexpr int kFarSegments = 12;

/// A round part: smooth near, of kFarSegments from afar.
GameObject& RoundPart(Scene& s, const char* name, std::shared_ptr<const Mesh> (*shape)(int),
                      std::shared_ptr<Material> m, Vec3 at, Vec3 scale, Transform& bonus, Vec3 euler = {}) {
  return FewerSegmentsFarOff(Part(s, name, shape(Mesh::kSmoothSegments), std::move(m), at, scale, bonus, euler),
                             shape(kFarSegments));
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
  RoundPart(s, "Can", Mesh::Cylinder, m.canBlue, {0, 0, 0}, {0.55f, 0.5f, 0.55f}, t);
  RoundPart(s, "Band", Mesh::Cylinder, m.canBolt, {0, 0.05f, 0}, {0.57f, 0.12f, 0.57f}, t);
  RoundPart(s, "Top", Mesh::Cylinder, m.canSilver, {0, 0.54f, 0}, {0.5f, 0.05f, 0.5f}, t);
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
  RoundPart(s, "Body", Mesh::Cylinder, m.rocketRed, {0, 0, 0}, {0.36f, 0.45f, 0.36f}, t);
  for (float y : {-0.22f, 0.18f})
    RoundPart(s, "Stripe", Mesh::Cylinder, m.rocketStripe, {0, y, 0}, {0.38f, 0.06f, 0.38f}, t);
  RoundPart(s, "Nose", Mesh::Cone, m.rocketTip, {0, 0.65f, 0}, {0.4f, 0.4f, 0.4f}, t);
  Part(s, "Stick", Mesh::Box(), m.rocketStick, {0.16f, -0.65f, 0}, {0.05f, 0.9f, 0.05f}, t);
  return Stored(b);
}

/// A hot dog: a sausage in a bun with a line of mustard, lying across the camera's view.
GameObject& HotDog(Scene& s) {
  const Looks& m = Materials();
  GameObject& b = BonusRoot(s, tags::BonusHealth, m.glowHealth, 2.2f, 1.5f);
  Transform& t = Model(b);
  FewerSegmentsFarOff(Part(s, "Bun", Mesh::Capsule(), m.bun, {0, -0.05f, 0}, {0.5f, 0.6f, 0.5f}, t, {0, 0, 90}),
                      Mesh::Capsule(kFarSegments));
  FewerSegmentsFarOff(Part(s, "Sausage", Mesh::Capsule(), m.sausage, {0, 0.17f, 0}, {0.28f, 0.78f, 0.28f}, t, {0, 0, 90}),
                      Mesh::Capsule(kFarSegments));
  Part(s, "Mustard", Mesh::Box(), m.mustard, {0, 0.32f, 0}, {1.0f, 0.05f, 0.08f}, t);
  t.SetLocalEulerAngles({-25, 0, 0});
  return Stored(b);
}

/// A gold coin's model in one mesh, so the flood draws one instance a coin: the darker rim and,
/// raised on its front, the bright face. A two-cell chequer tells them apart by uv alone (face
/// in the full colour, rim at 0.6 of it); the face's back lies inside the rim and is left out.
std::shared_ptr<const Mesh> CoinMesh() {
  static const std::shared_ptr<const Mesh> mesh = [] {
    constexpr float kRimTop = 0.07f;
    const std::shared_ptr<const Mesh> disc = Mesh::Cylinder(10);
    MeshBuilder b;
    b.Append(*disc, Mat4::TRS({}, Quat::Identity(), {0.8f, kRimTop, 0.8f}));
    const std::size_t rimVertices = b.vertexCount();
    b.Append(*disc, Mat4::TRS({0, 0.02f, 0}, Quat::Identity(), {0.64f, kRimTop, 0.64f}));
    std::shared_ptr<Mesh> coin = b.Build();
    for (std::size_t i = 0; i < coin->vertices.size(); ++i)
      coin->vertices[i].uv = i < rimVertices ? Vec2{0.75f, 0.25f} : Vec2{0.25f, 0.25f};
    std::vector<std::uint32_t> shown;
    for (std::size_t t = 0; t + 2 < coin->indices.size(); t += 3) {
      const std::uint32_t* tri = &coin->indices[t];
      bool inside = tri[0] >= rimVertices;
      for (int k = 0; k < 3 && inside; ++k) inside = coin->vertices[tri[k]].position.y < kRimTop;
      if (!inside) shown.insert(shown.end(), tri, tri + 3);
    }
    coin->indices = std::move(shown);
    return coin;
  }();
  return mesh;
}

/// A gold coin on its edge, its face tipped up to the match camera so the sun glints on it. 350
/// of them fill the pitch in a flood: one small mesh each, no glow, no shadow cast or received
/// (the cheaper shading on the software renderer).
GameObject& Coin(Scene& s) {
  const Looks& m = Materials();
  GameObject& b = BonusRoot(s, tags::BonusMoney, nullptr, 0, 1.4f);
  Transform& t = Model(b);
  t.SetLocalEulerAngles({-60, 0, 0});
  Part(s, "Coin", CoinMesh(), m.gold, {}, {1, 1, 1}, t);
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
