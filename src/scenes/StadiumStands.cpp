// The stands round the pitch, filled with the crowd, the floodlight towers and the scoreboard.
#include <vector>

#include "platform/math/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/InstancedRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Text3D.h"
#include "scenes/StadiumProps.h"

namespace pr::scenes {
namespace {

// Fourteen rows make a stand 14 × 0.85 = 11.9 m deep, and its top height comes to 1.1 + 14 × 0.5 =
// 8.1 m.
constexpr int kRows = 14;
constexpr float kRowDepth = 0.85f;
constexpr float kRowRise = 0.5f;
constexpr float kFrontWall = 1.1f;  // the first row stands this high
constexpr float kSeatPitch = 0.7f;

// About seven in ten of a team's supporters wear `shirt`, the rest `second`.
struct Team {
  Color shirt, second;
};
const Team kHome{Color::Bytes(215, 30, 40), Color::Bytes(245, 245, 245)};
const Team kAway{Color::Bytes(30, 80, 200), Color::Bytes(120, 200, 245)};

// The box spans 0 to 0.6 m, so the origin is at the feet and an instance can be placed straight on
// its step. Body and head are separate meshes because an instance has one colour: the shirt for
// one, the skin for the other.
std::shared_ptr<Mesh> SpectatorBody() {
  MeshBuilder b;
  // One box a spectator: thousands of them, seen from afar, and every vertex costs.
  b.Append(*Mesh::Box(), Mat4::TRS({0, 0.3f, 0}, {}, {0.46f, 0.6f, 0.3f}));
  return b.Build();
}

// Modelled in the body's space, from 0.615 to 0.865 m, just above the shoulders. Given the same
// transform as its body, a head needs no offset of its own.
std::shared_ptr<Mesh> SpectatorHead() {
  MeshBuilder b;
  // A box: thousands of them, seen from afar.
  b.Append(*Mesh::Box(), Mat4::TRS({0, 0.74f, 0}, {}, {0.22f, 0.25f, 0.22f}));
  return b.Build();
}

/// A roof over the upper rows on posts at the back.
void AddRoof(Scene& scene, Transform* stand, float width, float depth, float topHeight) {
  const float eaves = topHeight + 6.5f;
  // Centred at 0.55 of the depth and 1.1 depths long, the slab reaches from the front row to a
  // little behind the back wall before it is tilted.
  Block(scene, "Roof", Paint(Color::Bytes(70, 74, 86)), {0, eaves, depth * 0.55f}, {width + 2, 0.35f, depth * 1.1f}, stand)
      .transform()
      .SetLocalEulerAngles({-6, 0, 0});
  // Seven posts, six gaps. The 0.1 m of slack absorbs the rounding that builds up in x; without it
  // the last post could be missed.
  for (float x = -width / 2; x <= width / 2 + 0.1f; x += width / 6)
    Block(scene, "RoofPost", Paint(Color::Bytes(200, 200, 205)), {x, eaves / 2, depth + 0.1f}, {0.35f, eaves, 0.35f}, stand);
}

/// One stand: `columns` seats wide, rising away from the pitch along its local +z, its front row
/// at the object's origin. `awayShare` of the crowd wear the away colours.
void Stand(Scene& scene, const char* name, Vec3 at, float yaw, int columns, float awayShare, bool roofed) {
  GameObject& stand = scene.CreateObject(name);
  stand.transform().localPosition = at;
  stand.transform().SetLocalEulerAngles({0, yaw, 0});
  Transform* s = &stand.transform();
  // 168 columns come to 117.6 m and 106 to 74.2 m, each longer than the side of the pitch it
  // faces.
  const float width = static_cast<float>(columns) * kSeatPitch;

  auto concrete = Material::Make(Color::Bytes(150, 152, 158));
  concrete->enableInstancing = true;
  auto& steps = scene.CreateObject("Steps", s).AddComponent<InstancedRenderer>(Mesh::Box(), concrete);
  for (int row = 0; row < kRows; ++row) {
    // Each step is a block from the ground up to its row's floor, not a thin slab, so no gap shows
    // beneath. The last row's floor is at 1.1 + 13 × 0.5 = 7.6 m.
    const float top = kFrontWall + row * kRowRise;
    steps.Add({{0, top / 2, (row + 0.5f) * kRowDepth}, {}, {width + 1, top, kRowDepth}, Color::White()});
  }
  // Back wall and the roof over the upper rows.
  const float depth = kRows * kRowDepth;
  const float topHeight = kFrontWall + kRows * kRowRise;
  // The wall is 11.1 m high and centred at 4.05 + 1.5 = 5.55 m, so it stands on the ground and
  // rises 3 m above the top height.
  Block(scene, "BackWall", Paint(Color::Bytes(90, 94, 104)), {0, topHeight / 2 + 1.5f, depth + 0.3f},
        {width + 1, topHeight + 3, 0.6f}, s);
  if (roofed) AddRoof(scene, s, width, depth, topHeight);
  // One thin wall, 6 m high, just in front of the first row is the stand's collider; steps and
  // spectators get none here.
  stand.AddComponent<BoxCollider>().size = {width, 6, 0.5f};
  stand.GetComponent<BoxCollider>()->center = {0, 3, -0.3f};

  auto seatsMat = Material::Make(Color::White());
  seatsMat->enableInstancing = true;
  auto bodyMat = Material::Make(Color::White());
  bodyMat->enableInstancing = true;
  bodyMat->SetFloat("Speed", 2.2f);
  bodyMat->SetFloat("Height", 0.22f);
  // Cloned after Speed and Height are set, so heads carry the same values as bodies. Cloned
  // earlier, the two would be animated by different numbers.
  auto headMat = bodyMat->Clone();
  auto& seats = scene.CreateObject("Seats", s).AddComponent<InstancedRenderer>(Mesh::Box(), seatsMat);
  auto& bodies = scene.CreateObject("Crowd", s).AddComponent<InstancedRenderer>(SpectatorBody(), bodyMat);
  auto& heads = scene.CreateObject("CrowdHeads", s).AddComponent<InstancedRenderer>(SpectatorHead(), headMat);
  seats.castShadows = false;
  bodies.castShadows = false;
  heads.castShadows = false;
  // Seen on empty places alone. Among the four stands only the east one, with a share of 0.9, gets
  // the away blue.
  const Color seatColor = awayShare > 0.5f ? kAway.shirt : Color::Bytes(200, 200, 210);
  const Color skins[] = {Color::Bytes(236, 188, 150), Color::Bytes(198, 140, 100), Color::Bytes(140, 92, 60),
                         Color::Bytes(250, 210, 175)};
  for (int row = 0; row < kRows; ++row) {
    const float floor = kFrontWall + row * kRowRise;
    const float z = (row + 0.55f) * kRowDepth;
    for (int col = 0; col < columns; ++col) {
      // Half a pitch in from each end keeps the row centred: with 168 columns x runs from −58.45
      // to 58.45.
      const float x = -width / 2 + (col + 0.5f) * kSeatPitch;
      // About one place in ten is empty and shows a seat; an occupied place draws no seat. The
      // four stands have 7672 places, which leaves some 6900 spectators.
      if (Random::Value() < 0.1f) {
        seats.Add({{x, floor + 0.2f, z}, {}, {0.5f, 0.4f, 0.45f}, seatColor});
        continue;
      }
      const Team& team = Random::Value() < awayShare ? kAway : kHome;
      const Color shirt = Random::Value() < 0.7f ? team.shirt : team.second;
      const float size = Random::Range(0.92f, 1.08f);
      const Vec3 place{x + Random::Range(-0.05f, 0.05f), floor, z};
      // The stand rises along +z, so half a turn faces the pitch; the 12 degrees either way break
      // up the rows.
      const Quat facing = Quat::Euler(0, 180 + Random::Range(-12.0f, 12.0f), 0);
      // Body and head must share place, facing and size, or the head comes off the shoulders. The
      // 4 in the skin pick is the number of entries in `skins`.
      bodies.Add({place, facing, {size, size, size}, shirt});
      heads.Add({place, facing, {size, size, size}, skins[Random::Range(0, 4)]});
    }
  }
}

}  // namespace

// The front rows lie 40 m and 59.5 m from the centre. The side stands' steps end at 59.3 m and the
// end stands' at 37.6 m, so they do not run into each other at the corners. Widening a stand needs
// these distances checked.
void AddStands(Scene& scene) {
  constexpr float kSide = kHalfWidth + 6;
  constexpr float kEnd = kHalfLength + 7;
  // Only the far stand has a roof: the camera looks over the others, whose roofs would hide the
  // pitch or fill the view with their tops.
  Stand(scene, "StandNorth", {0, 0, kSide}, 0, 168, 0.15f, true);
  // The yaw turns each stand's +z away from the pitch: 180 for the south, 90 for the east, −90 for
  // the west.
  Stand(scene, "StandSouth", {0, 0, -kSide}, 180, 168, 0.15f, false);
  Stand(scene, "StandEast", {kEnd, 0, 0}, 90, 106, 0.9f, false);
  Stand(scene, "StandWest", {-kEnd, 0, 0}, -90, 106, 0.05f, false);
  // The concourse floor under and between the stands.
  Block(scene, "Concourse", Paint(Color::Bytes(110, 112, 118)), {0, -0.06f, 0}, {260, 0.1f, 200});
}

// The towers are scenery and add no light source. The lamps are unlit, so they look bright
// whatever the sun does. All towers share the two materials.
void AddFloodlights(Scene& scene) {
  auto steel = Paint(Color::Bytes(185, 188, 195));
  auto lamp = Material::Make(Color{1, 1, 0.92f});
  lamp->unlit = true;
  for (float x : {-1.0f, 1.0f})
    for (float z : {-1.0f, 1.0f}) {
      GameObject& tower = scene.CreateObject("Floodlight");
      tower.transform().localPosition = {x * 70, 0, z * 54};
      // Turn the lamp head towards the centre spot.
      tower.transform().LookAt({0, 0, 0});
      Transform* t = &tower.transform();
      Solid(scene, "Mast", Mesh::Cylinder(), steel, {0, 19, 0}, {0.9f, 19, 0.9f}, t);
      GameObject& head = Block(scene, "LampFrame", steel, {0, 38.5f, 0.6f}, {9, 5, 0.5f}, t);
      head.transform().SetLocalEulerAngles({28, 0, 0});
      for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 3; ++j) {
          // Twelve lamps a tower, four across and three high. Being children of the frame, they
          // tilt with it.
          Block(scene, "Lamp", lamp, {-3.4f + 2.27f * i, -1.5f + 1.5f * j, 0.3f}, {1.8f, 1.1f, 0.2f}, &head.transform());
        }
    }
}

void AddScoreboard(Scene& scene) {
  GameObject& board = scene.CreateObject("Scoreboard");
  // Works out at z = 49.9, 2 m in front of the north stand's last row edge. At 24 m the 8 m high
  // frame starts at 20 m, above that stand's roof.
  board.transform().localPosition = {0, 24, kHalfWidth + 6 + kRows * kRowDepth - 2};
  Transform* b = &board.transform();
  Block(scene, "Frame", Paint(Color::Bytes(40, 42, 48)), {0, 0, 0.4f}, {22, 8, 0.8f}, b);
  auto screen = Material::Make(Color::Bytes(8, 10, 16));
  screen->unlit = true;
  // The camera looks along +z, so a smaller z is nearer to it: frame from 0, screen from −0.1,
  // texts at −0.15. Texts moved back beyond −0.1 would vanish behind the screen.
  Block(scene, "Screen", screen, {0, 0, -0.05f}, {21, 7, 0.1f}, b);
  for (float x : {-8.0f, 8.0f}) Block(scene, "Leg", Paint(Color::Bytes(60, 62, 70)), {x, -8, 1}, {0.8f, 10, 0.8f}, b);
  auto text = [&](const char* name, const char* what, Vec3 at, float size, Color color) -> Text3D& {
    GameObject& o = scene.CreateObject(name, b);
    o.transform().localPosition = at;
    auto& t = o.AddComponent<Text3D>();
    t.text = what;
    t.characterSize = size;
    t.color = color;
    return t;
  };
  text("HomeName", "REDS", {-6.5f, 1.6f, -0.15f}, 2.2f, Color::Bytes(255, 80, 80));
  text("AwayName", "BLUES", {6.5f, 1.6f, -0.15f}, 2.2f, Color::Bytes(110, 170, 255));
  text("Score1", "0", {-3, -1.5f, -0.15f}, 3.6f, Color::Bytes(255, 210, 60));
  text("Dash", ":", {0, -1.5f, -0.15f}, 3.6f, Color::Bytes(255, 210, 60));
  text("Score2", "0", {3, -1.5f, -0.15f}, 3.6f, Color::Bytes(255, 210, 60));
}

}  // namespace pr::scenes
