/*
 * Builds the shop's hats from coloured primitives and hangs them on a figure's head. A hat's index
 * picks a function from a table, which adds its parts under an empty root; the root's scale then
 * enlarges the whole hat. Dressing a figure builds every hat once, hidden, and hands them in index
 * order, with two hidden snowfalls, to an ItemsSelecter. The table, the prices and the name keys
 * all share that one index, so their orders must agree.
 */
#include "scenes/stadium/Hats.h"

#include <cmath>

#include "meta/ItemsSelecter.h"
#include "platform/animation/HumanoidBuilder.h"
#include "platform/animation/HumanoidFigure.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "scenes/stadium/StadiumProps.h"

namespace pr::scenes {
namespace {

// A head is 0.24 m across; hats are drawn 1.8 times as big so they still read from the stands.
constexpr float kReadableScale = 1.8f;

using Builder = void (*)(Scene&, Transform&);

/// A round part: smooth in the shop's close view, of few segments on a figure across the pitch,
/// where the whole hat is a few pixels.
struct Round {
  // `near` is the mesh drawn close up, `far` the one swapped in beyond the renderer's farDistance.
  std::shared_ptr<const Mesh> near, far;
};
constexpr int kFarSegments = 8;
Round Sphere() { return {Mesh::Sphere(), Mesh::Sphere(kFarSegments)}; }
Round Cylinder() { return {Mesh::Cylinder(), Mesh::Cylinder(kFarSegments)}; }
Round Capsule() { return {Mesh::Capsule(), Mesh::Capsule(kFarSegments)}; }
Round Cone() { return {Mesh::Cone(), Mesh::Cone(kFarSegments)}; }

// Takes a single mesh and sets no far one, which suits boxes and cones already built of few
// segments. Place, size and turn are in the hat's own units, before the root's scale.
GameObject& Part(Scene& s, Transform& hat, const char* name, std::shared_ptr<const Mesh> mesh, Color color, Vec3 at,
                 Vec3 size, Vec3 euler = {}) {
  GameObject& p = Solid(s, name, std::move(mesh), Paint(color), at, size, &hat);
  p.transform().SetLocalEulerAngles(euler);
  return p;
}

// Builds the part through the overload above with the near mesh, then gives its renderer the far
// one. The switch comes at HumanoidBuilder::kFarMetres, the distance named by the figure's own
// builder.
GameObject& Part(Scene& s, Transform& hat, const char* name, const Round& mesh, Color color, Vec3 at, Vec3 size,
                 Vec3 euler = {}) {
  GameObject& p = Part(s, hat, name, mesh.near, color, at, size, euler);
  auto* r = p.GetComponent<MeshRenderer>();
  r->farMesh = mesh.far;
  r->farDistance = HumanoidBuilder::kFarMetres;
  return p;
}

void Cap(Scene& s, Transform& h) {
  const Color red = Color::Bytes(210, 30, 40);
  Part(s, h, "Crown", Sphere(), red, {0, -0.03f, 0}, {0.27f, 0.2f, 0.27f});
  // The visor reaches out along +z, which is the front of the head; a hat with a face to it must
  // follow the same direction.
  Part(s, h, "Visor", Mesh::Box(), Color::Bytes(170, 20, 30), {0, -0.07f, 0.15f}, {0.22f, 0.02f, 0.16f}, {-8, 0, 0});
  Part(s, h, "Button", Sphere(), Color::White(), {0, 0.07f, 0}, {0.04f, 0.03f, 0.04f});
}

void Beanie(Scene& s, Transform& h) {
  Part(s, h, "Knit", Sphere(), Color::Bytes(40, 90, 200), {0, -0.03f, 0}, {0.27f, 0.26f, 0.27f});
  // A hundredth wider than the knit, so the rim shows outside it instead of being swallowed.
  Part(s, h, "Rim", Cylinder(), Color::White(), {0, -0.09f, 0}, {0.28f, 0.035f, 0.28f});
  Part(s, h, "Pompom", Sphere(), Color::White(), {0, 0.12f, 0}, {0.12f, 0.12f, 0.12f});
}

void TopHat(Scene& s, Transform& h) {
  const Color black = Color::Bytes(25, 25, 30);
  Part(s, h, "Brim", Cylinder(), black, {0, -0.03f, 0}, {0.4f, 0.012f, 0.4f});
  Part(s, h, "Body", Cylinder(), black, {0, 0.11f, 0}, {0.25f, 0.14f, 0.25f});
  // Only 0.005 wider than the body: enough to keep the two surfaces from lying in the same place
  // and flickering.
  Part(s, h, "Band", Cylinder(), Color::Bytes(200, 20, 40), {0, 0.0f, 0}, {0.255f, 0.025f, 0.255f});
}

void Cowboy(Scene& s, Transform& h) {
  const Color leather = Color::Bytes(150, 95, 45);
  Part(s, h, "Brim", Cylinder(), leather, {0, -0.04f, 0}, {0.52f, 0.012f, 0.44f});
  // The capsule is turned 90 degrees about x to lie front to back, near the brim's side edge: the
  // brim ends at 0.26, the roll is centred at 0.25.
  Part(s, h, "RollL", Capsule(), leather, {-0.25f, -0.02f, 0}, {0.04f, 0.2f, 0.04f}, {90, 0, 0});
  Part(s, h, "RollR", Capsule(), leather, {0.25f, -0.02f, 0}, {0.04f, 0.2f, 0.04f}, {90, 0, 0});
  Part(s, h, "Crown", Cylinder(), leather, {0, 0.04f, 0}, {0.24f, 0.08f, 0.26f});
  Part(s, h, "Top", Sphere(), Color::Bytes(135, 85, 40), {0, 0.11f, 0}, {0.24f, 0.07f, 0.26f});
  Part(s, h, "Band", Cylinder(), Color::Bytes(60, 35, 20), {0, -0.01f, 0}, {0.245f, 0.02f, 0.265f});
}

void Crown(Scene& s, Transform& h) {
  const Color gold = Color::Bytes(250, 200, 40);
  Part(s, h, "Ring", Cylinder(), gold, {0, -0.01f, 0}, {0.27f, 0.05f, 0.27f});
  // Six spikes stand 60 degrees apart on a circle of radius 0.12; k = 1 gives x = 0.104, z = 0.06.
  // Each gem sits at 1.1 times that radius, 0.132, so with its own half width of 0.0175 it sticks
  // out past the ring's edge at 0.135. Even gems are blue, odd ones red.
  for (int k = 0; k < 6; ++k) {
    const float a = static_cast<float>(k) * 60.0f * kDeg2Rad;
    const Vec3 at{0.12f * std::sin(a), 0.09f, 0.12f * std::cos(a)};
    Part(s, h, "Spike", Mesh::Cone(6), gold, at, {0.07f, 0.1f, 0.07f});
    Part(s, h, "Gem", Mesh::Sphere(8), k % 2 ? Color::Bytes(220, 20, 60) : Color::Bytes(30, 120, 230),
         {at.x * 1.1f, 0.0f, at.z * 1.1f}, {0.035f, 0.035f, 0.035f});
  }
}

void Viking(Scene& s, Transform& h) {
  Part(s, h, "Dome", Sphere(), Color::Bytes(150, 155, 165), {0, -0.03f, 0}, {0.28f, 0.26f, 0.28f});
  Part(s, h, "Band", Cylinder(), Color::Bytes(120, 80, 40), {0, -0.08f, 0}, {0.29f, 0.03f, 0.29f});
  // A turn of +45 about z leans the tip up and to the left; the right horn takes -45 to mirror it.
  Part(s, h, "HornL", Mesh::Cone(10), Color::Bytes(245, 235, 210), {-0.17f, 0.04f, 0}, {0.07f, 0.2f, 0.07f}, {0, 0, 45});
  Part(s, h, "HornR", Mesh::Cone(10), Color::Bytes(245, 235, 210), {0.17f, 0.04f, 0}, {0.07f, 0.2f, 0.07f}, {0, 0, -45});
}

void Party(Scene& s, Transform& h) {
  Part(s, h, "Cone", Cone(), Color::Bytes(240, 60, 170), {0, 0.12f, 0}, {0.2f, 0.3f, 0.2f});
  Part(s, h, "Stripe", Cylinder(), Color::Bytes(255, 230, 40), {0, 0.07f, 0}, {0.14f, 0.02f, 0.14f});
  Part(s, h, "Pompom", Sphere(), Color::Bytes(60, 220, 120), {0, 0.28f, 0}, {0.07f, 0.07f, 0.07f});
}

void Chef(Scene& s, Transform& h) {
  Part(s, h, "Band", Cylinder(), Color::White(), {0, 0.0f, 0}, {0.25f, 0.06f, 0.25f});
  Part(s, h, "Puff", Sphere(), Color::Bytes(245, 245, 240), {0, 0.15f, 0}, {0.34f, 0.22f, 0.34f});
  Part(s, h, "PuffTop", Sphere(), Color::White(), {0, 0.22f, 0}, {0.22f, 0.12f, 0.22f});
}

// The order is that of kHatPrices and kHatNames: index 3 is Cowboy, "hatCowboy", at 800. A new hat
// needs an entry in all three and a larger kHatCount; an entry left out here would be a null
// pointer and the call through it would crash.
constexpr std::array<Builder, kHatCount> kBuilders = {Cap, Beanie, TopHat, Cowboy, Crown, Viking, Party, Chef};

}  // namespace

// `index` must be from 0 to kHatCount - 1, since it goes straight into the table.
GameObject& AddHatModel(Scene& scene, int index, Transform* parent) {
  GameObject& hat = scene.CreateObject("Hat" + std::to_string(index), parent);
  // Scaling the root enlarges offsets along with sizes, so the parts keep their fit: the cap's
  // visor moves from 0.15 to 0.27 forward. The hat grows about its origin, which stays at the
  // parent's.
  hat.transform().localScale = Vec3::One() * kReadableScale;
  kBuilders[static_cast<std::size_t>(index)](scene, hat.transform());
  return hat;
}

ItemsSelecter& DressWithWornHat(Scene& scene, HumanoidFigure& figure, Transform& wearer) {
  GameObject& holder = scene.CreateObject("Items", &wearer);
  auto& selecter = holder.AddComponent<ItemsSelecter>();
  Transform* slot = figure.hatSlot();
  for (int i = 0; i < kHatCount; ++i) {
    // Under the slot a hat follows the head; a figure without a slot carries it at the wearer's
    // own origin.
    GameObject& hat = AddHatModel(scene, i, slot ? slot : &wearer);
    // Hidden as soon as it is built, so a figure never starts with eight hats on at once; showing
    // one is left to the selecter.
    hat.SetActive(false);
    selecter.items.emplace_back(&hat);
  }
  // Hat 1's snow: a light fall round him, and a wide one over what the camera sees of him.
  auto snowfall = [&](const char* name, Vec3 at, Vec3 spread, float rate) -> GameObject& {
    GameObject& o = scene.CreateObject(name, &wearer);
    o.transform().localPosition = at;
    auto& snow = o.AddComponent<ParticleSystem>();
    snow.ApplyPreset(ParticlePreset::Snow);
    snow.shapeScale = spread;
    snow.emissionRate = rate;
    o.SetActive(false);
    return o;
  };
  selecter.snow = &snowfall("HatSnow", {0, 4, 0}, {3, 0.2f, 3}, 30);
  selecter.snowPlayerCamera = &snowfall("HatSnowView", {0, 9, -6}, {14, 0.5f, 10}, 90);
  return selecter;
}

}  // namespace pr::scenes
