// The stands round the pitch, filled with the crowd, the floodlight towers and the scoreboard.
#include <vector>

#include "pitch/CrowdUnit.h"
#include "pitch/InstancingScript.h"
#include "pitch/ScoreTv.h"
#include "platform/math/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/InstancedRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Text3D.h"
#include "scenes/stadium/StadiumProps.h"

namespace pr::scenes {
namespace {

constexpr int kRows = 12;
constexpr float kRowDepth = 0.85f;
constexpr float kRowRise = 0.5f;
constexpr float kFrontWall = 1.1f;  // the first row stands this high
constexpr float kSeatPitch = 0.8f;
constexpr float kDepth = kRows * kRowDepth;
constexpr float kTopRow = kFrontWall + kRows * kRowRise;
constexpr float kBackWallHeight = kTopRow + 3;
constexpr float kFansFarMetres = 30;
constexpr float kFansFarthestMetres = 75;

struct Team {
  Color shirt, second;
};
const Team kHome{Color::Bytes(215, 30, 40), Color::Bytes(245, 245, 245)};
const Team kAway{Color::Bytes(30, 80, 200), Color::Bytes(120, 200, 245)};
const Color kSkins[] = {Color::Bytes(236, 188, 150), Color::Bytes(198, 140, 100), Color::Bytes(140, 92, 60),
                        Color::Bytes(250, 210, 175)};

float RowFloor(int row) { return kFrontWall + static_cast<float>(row) * kRowRise; }

/// The faces of a box centred at `centre`, `size` big, that anyone can see of a seated fan facing
/// +z: thousands of them, and every vertex costs. The bottom sits on the seat; the back faces the
/// stand, never the pitch the cameras look from.
std::shared_ptr<Mesh> SeenBox(Vec3 centre, Vec3 size) {
  const Vec3 lo = centre - size * 0.5f;
  const Vec3 hi = centre + size * 0.5f;
  MeshBuilder b;
  b.AddFace({lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z});  // front
  b.AddFace({lo.x, hi.y, lo.z}, {lo.x, hi.y, hi.z}, {hi.x, hi.y, hi.z}, {hi.x, hi.y, lo.z});  // top
  b.AddFace({lo.x, lo.y, lo.z}, {lo.x, lo.y, hi.z}, {lo.x, hi.y, hi.z}, {lo.x, hi.y, lo.z});  // left
  b.AddFace({hi.x, lo.y, hi.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z});  // right
  return b.Build();
}

std::shared_ptr<Mesh> SpectatorBody() { return SeenBox({0, 0.3f, 0}, {0.46f, 0.6f, 0.3f}); }

std::shared_ptr<Mesh> SpectatorHead() { return SeenBox({0, 0.74f, 0}, {0.22f, 0.25f, 0.22f}); }

/// The crowd's movement: a slow rolling wave, a sway, and two tints mixed over the shirts so that
/// neighbours in one colour differ a little.
void Sway(InstancingScript& fans) {
  fans.Color1 = Color::White();
  fans.Color2 = Color{0.84f, 0.84f, 0.88f};
  fans.speed = 2.2f;
  fans.height = 0.22f;
  fans.sway = 0.12f;
}

/// The steps, empty seats and spectators of one block of stand, drawn instanced.
struct Terrace {
  InstancedRenderer* steps;
  InstancedRenderer* seats;
  InstancedRenderer* bodies;
  InstancedRenderer* heads;

  Terrace(Scene& scene, Transform* parent) {
    // Concrete, plastic and cloth seen from across the pitch: no highlights.
    auto concrete = Material::Make(Color::Bytes(150, 152, 158));
    concrete->enableInstancing = true;
    concrete->matte = true;
    auto seatsMat = Material::Make(Color::White());
    seatsMat->enableInstancing = true;
    seatsMat->matte = true;
    auto fansMat = Material::Make(Color::White());
    fansMat->matte = true;
    steps = &scene.CreateObject("Steps", parent).AddComponent<InstancedRenderer>(Mesh::Box(), concrete);
    // The fans and the empty seats among them are one section: out of every camera's view, the
    // bodies switch the rest off (CrowdUnit).
    Transform* section = &scene.CreateObject("CrowdSection", parent).transform();
    GameObject& crowd = scene.CreateObject("Crowd", section);
    bodies = &crowd.AddComponent<InstancedRenderer>(SpectatorBody(), fansMat);
    crowd.AddComponent<CrowdUnit>();
    seats = &scene.CreateObject("Seats", section).AddComponent<InstancedRenderer>(SeenBox({}, Vec3::One()), seatsMat);
    heads = &scene.CreateObject("CrowdHeads", section).AddComponent<InstancedRenderer>(SpectatorHead(), fansMat);
    // They bob in a rolling wave and sway from side to side, on the graphics card alone.
    for (InstancedRenderer* fans : {bodies, heads}) Sway(fans->gameObject().AddComponent<InstancingScript>());
    seats->castShadows = false;
    bodies->castShadows = false;
    heads->castShadows = false;
    // Across the pitch the sides of a fan or a seat are a pixel or two: front and top are enough.
    // Farther still, seen as low as the far stand is, a top is a pixel or less.
    for (InstancedRenderer* far : {seats, bodies, heads}) {
      far->farDistance = kFansFarMetres;
      far->farthestDistance = kFansFarthestMetres;
      far->farTriangles = 4;
      far->farthestTriangles = 2;
    }
  }

  /// A step of `row`, from the tread below it (the ground for the front row) up to its own tread,
  /// centred at `centre` (x, z) and `size` (x, z) big. The steps are a skin one riser thick: the
  /// stand's inside is never seen, and a step down to the ground would hide most of its own front
  /// behind the rows before it, every pixel of it still rasterised and depth-tested.
  void Step(int row, Vec2 centre, Vec2 size) {
    const float top = RowFloor(row), bottom = row > 0 ? RowFloor(row - 1) : 0.0f;
    steps->Add({{centre.x, (top + bottom) / 2, centre.y}, {}, {size.x, top - bottom, size.y}, Color::White()});
  }

  /// A seat of `row` at (x, z), facing `yaw`: now and then empty, mostly taken by a fan whose
  /// colours are the away team's with the chance `awayShare`.
  void Seat(int row, Vec2 at, float yaw, float awayShare) {
    const float floor = RowFloor(row);
    if (Random::Value() < 0.1f) {
      const Color empty = awayShare > 0.5f ? kAway.shirt : Color::Bytes(200, 200, 210);
      seats->Add({{at.x, floor + 0.2f, at.y}, Quat::Euler(0, yaw, 0), {0.5f, 0.4f, 0.45f}, empty});
      return;
    }
    const Team& team = Random::Value() < awayShare ? kAway : kHome;
    const Color shirt = Random::Value() < 0.7f ? team.shirt : team.second;
    const float size = Random::Range(0.92f, 1.08f);
    const Vec3 place{at.x + Random::Range(-0.05f, 0.05f), floor, at.y};
    const Quat facing = Quat::Euler(0, yaw + Random::Range(-12.0f, 12.0f), 0);
    bodies->Add({place, facing, {size, size, size}, shirt});
    heads->Add({place, facing, {size, size, size}, kSkins[Random::Range(0, 4)]});
  }
};

/// A roof over the upper rows on posts at the back.
void AddRoof(Scene& scene, Transform* stand, float width) {
  const float eaves = kTopRow + 6.5f;
  Block(scene, "Roof", Paint(Color::Bytes(70, 74, 86)), {0, eaves, kDepth * 0.55f}, {width + 2, 0.35f, kDepth * 1.1f}, stand)
      .transform()
      .SetLocalEulerAngles({-6, 0, 0});
  for (float x = -width / 2; x <= width / 2 + 0.1f; x += width / 6)
    Block(scene, "RoofPost", Paint(Color::Bytes(200, 200, 205)), {x, eaves / 2, kDepth + 0.1f}, {0.35f, eaves, 0.35f}, stand);
}

/// A solid wall the length of a stand's front, so nobody runs up into the crowd.
void AddFrontStop(GameObject& stand, float width) {
  auto& stop = stand.AddComponent<BoxCollider>();
  stop.size = {width + 2, 6, 0.5f};
  stop.center = {0, 3, -0.3f};
}

/// One stand, `width` metres long, rising away from the pitch along its local +z, its front row
/// at the object's origin. `awayShare` of the crowd wear the away colours.
void Stand(Scene& scene, const char* name, Vec3 at, float yaw, float width, float awayShare, bool roofed) {
  GameObject& stand = scene.CreateObject(name);
  stand.transform().localPosition = at;
  stand.transform().SetLocalEulerAngles({0, yaw, 0});
  Transform* s = &stand.transform();
  Terrace terrace(scene, s);
  const int columns = static_cast<int>(width / kSeatPitch);
  for (int row = 0; row < kRows; ++row) {
    const float z = (static_cast<float>(row) + 0.5f) * kRowDepth;
    terrace.Step(row, {0, z}, {width, kRowDepth});
    for (int col = 0; col < columns; ++col)
      terrace.Seat(row, {-width / 2 + (static_cast<float>(col) + 0.5f) * kSeatPitch, z + 0.05f * kRowDepth}, 180, awayShare);
  }
  Block(scene, "BackWall", Paint(Color::Bytes(90, 94, 104)), {0, kBackWallHeight / 2, kDepth + 0.3f},
        {width + 0.6f, kBackWallHeight, 0.6f}, s);
  if (roofed) AddRoof(scene, s, width);
  AddFrontStop(stand, width);
}

/// The terrace that turns a corner between a side stand and an end stand, so the bowl is closed.
/// `corner` is where their front rows meet; `out` points away from the pitch on both axes (±1).
/// Each row is an L: one arm carries on the side stand's row, the other the end stand's, at the
/// same height, so the steps run round without a seam.
void CornerStand(Scene& scene, Vec2 corner, Vec2 out, float sideAwayShare, float endAwayShare) {
  GameObject& block = scene.CreateObject("StandCorner");
  Transform* c = &block.transform();
  Terrace terrace(scene, c);
  // Fans on the side arm face across the pitch, those on the end arm face along it.
  const float sideYaw = out.y > 0 ? 180.0f : 0.0f;
  const float endYaw = out.x > 0 ? -90.0f : 90.0f;
  auto at = [&](float along, float across) { return Vec2{corner.x + out.x * along, corner.y + out.y * across}; };
  for (int row = 0; row < kRows; ++row) {
    const float inner = static_cast<float>(row) * kRowDepth;
    const float outer = inner + kRowDepth;
    const float mid = inner + kRowDepth / 2;
    // Side arm: across the corner to the outer edge of this row.
    Vec2 sideCentre = at(outer / 2, mid);
    terrace.Step(row, sideCentre, {outer, kRowDepth});
    for (float x = kSeatPitch / 2; x < outer; x += kSeatPitch) terrace.Seat(row, at(x, mid), sideYaw, sideAwayShare);
    if (row == 0) continue;
    // End arm: from the end stand's front row up to where the side arm begins.
    terrace.Step(row, at(mid, inner / 2), {kRowDepth, inner});
    for (float z = kSeatPitch / 2; z < inner; z += kSeatPitch) terrace.Seat(row, at(mid, z), endYaw, endAwayShare);
  }
  auto wall = Paint(Color::Bytes(90, 94, 104));
  const float back = kDepth + 0.3f;
  Vec2 sideWall = at((back + 0.3f) / 2, back);
  Block(scene, "BackWall", wall, {sideWall.x, kBackWallHeight / 2, sideWall.y}, {back + 0.3f, kBackWallHeight, 0.6f}, c);
  Vec2 endWall = at(back, (back + 0.3f) / 2);
  Block(scene, "BackWall", wall, {endWall.x, kBackWallHeight / 2, endWall.y}, {0.6f, kBackWallHeight, back + 0.3f}, c);
}

/// The low wall that closes the near side of the floor: the near stand stands well back from it,
/// out of the match camera's view, with a walkway between.
void AddSouthWall(Scene& scene) {
  GameObject& wall = Block(scene, "PerimeterWall", Paint(Color::Bytes(40, 52, 92)), {0, 0.6f, kSouthWall - 0.3f},
                           {2 * kStandFrontX + 1, 1.2f, 0.6f});
  wall.AddComponent<BoxCollider>();
}

/// A team's dugout behind the near wall: a bench under a shell, the substitutes in their kit.
void Dugout(Scene& scene, float x, Color kit) {
  static const std::shared_ptr<Material> shell = Paint(Color::Bytes(200, 204, 212));
  static const std::shared_ptr<Material> roof = Paint(Color::Bytes(60, 70, 96));
  static const std::shared_ptr<Material> bench = Paint(Color::Bytes(30, 34, 44));
  GameObject& dugout = scene.CreateObject("Dugout");
  dugout.transform().localPosition = {x, 0, kSouthWall - 3};
  Transform* d = &dugout.transform();
  Block(scene, "Back", shell, {0, 1.2f, -1.4f}, {12, 2.4f, 0.15f}, d);
  Block(scene, "Roof", roof, {0, 2.45f, -0.3f}, {12.2f, 0.12f, 2.5f}, d);
  for (float side : {-6.0f, 6.0f}) Block(scene, "Side", shell, {side, 1.2f, -0.3f}, {0.12f, 2.4f, 2.3f}, d);
  Block(scene, "Bench", bench, {0, 0.45f, -0.9f}, {11.4f, 0.9f, 0.6f}, d);
  // The substitutes sit on the bench like fans on a step.
  Terrace subs(scene, d);
  for (int i = 0; i < 8; ++i) {
    const Vec3 seat{-4.9f + 1.4f * static_cast<float>(i), 0.9f, -0.9f};
    subs.bodies->Add({seat, {}, {1, 1, 1}, kit});
    subs.heads->Add({seat, {}, {1, 1, 1}, kSkins[i % 4]});
  }
}

}  // namespace

void AddStands(Scene& scene) {
  const float sideLength = 2 * kStandFrontX;
  const float endLength = kStandFrontNorth - kStandFrontSouth;
  const float endCentre = (kStandFrontNorth + kStandFrontSouth) / 2;
  // Only the far stand has a roof: the camera looks over the others, whose roofs would hide the
  // pitch or fill the view with their tops.
  Stand(scene, "StandNorth", {0, 0, kStandFrontNorth}, 0, sideLength, 0.15f, true);
  Stand(scene, "StandSouth", {0, 0, kStandFrontSouth}, 180, sideLength, 0.15f, false);
  Stand(scene, "StandEast", {kStandFrontX, 0, endCentre}, 90, endLength, 0.9f, false);
  Stand(scene, "StandWest", {-kStandFrontX, 0, endCentre}, -90, endLength, 0.05f, false);
  for (float x : {-1.0f, 1.0f})
    for (float z : {-1.0f, 1.0f}) {
      const float cornerZ = z > 0 ? kStandFrontNorth : kStandFrontSouth;
      CornerStand(scene, {x * kStandFrontX, cornerZ}, {x, z}, 0.15f, x > 0 ? 0.9f : 0.05f);
    }
  AddSouthWall(scene);
  Dugout(scene, -14, kHome.shirt);
  Dugout(scene, 14, kAway.shirt);
}

void AddFloodlights(Scene& scene) {
  auto steel = Paint(Color::Bytes(185, 188, 195));
  auto lamp = Material::Make(Color{1, 1, 0.92f});
  lamp->unlit = true;
  for (float x : {-1.0f, 1.0f})
    for (float z : {-1.0f, 1.0f}) {
      GameObject& tower = scene.CreateObject("Floodlight");
      // Behind the corners of the bowl.
      const float cornerZ = z > 0 ? kStandFrontNorth + kDepth : kStandFrontSouth - kDepth;
      tower.transform().localPosition = {x * (kStandFrontX + kDepth + 3), 0, cornerZ + z * 3};
      // Turn the lamp head towards the centre spot.
      tower.transform().LookAt({0, 0, 0});
      Transform* t = &tower.transform();
      // Beyond the stands, never near a camera: a mast a few pixels wide.
      Solid(scene, "Mast", Mesh::Cylinder(8), steel, {0, 19, 0}, {0.9f, 19, 0.9f}, t);
      GameObject& head = Block(scene, "LampFrame", steel, {0, 38.5f, 0.6f}, {9, 5, 0.5f}, t);
      head.transform().SetLocalEulerAngles({28, 0, 0});
      for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 3; ++j) {
          Block(scene, "Lamp", lamp, {-3.4f + 2.27f * i, -1.5f + 1.5f * j, 0.3f}, {1.8f, 1.1f, 0.2f}, &head.transform());
        }
    }
}

void AddScoreboard(Scene& scene) {
  GameObject& board = scene.CreateObject("Scoreboard");
  // Low on the track behind the far boards, off the centre line: the match camera keeps it in
  // sight over the far touchline from anywhere on the pitch.
  board.transform().localPosition = {-36, 3.4f, kHalfWidth + 7.5f};
  Transform* b = &board.transform();
  Block(scene, "Frame", Paint(Color::Bytes(40, 42, 48)), {0, 0, 0.3f}, {15, 5, 0.6f}, b);
  auto screen = Material::Make(Color::Bytes(8, 10, 16));
  screen->unlit = true;
  Block(scene, "Screen", screen, {0, 0, -0.05f}, {14.4f, 4.4f, 0.1f}, b);
  for (float x : {-5.5f, 5.5f}) Block(scene, "Leg", Paint(Color::Bytes(60, 62, 70)), {x, -2.9f, 0.4f}, {0.5f, 1.2f, 0.5f}, b);
  auto text = [&](const char* name, const char* what, Vec3 at, float size, Color color) -> Text3D& {
    GameObject& o = scene.CreateObject(name, b);
    o.transform().localPosition = at;
    auto& t = o.AddComponent<Text3D>();
    t.text = what;
    t.characterSize = size;
    t.color = color;
    return t;
  };
  text("HomeName", "REDS", {-4.6f, 1.15f, -0.15f}, 1.3f, Color::Bytes(255, 80, 80));
  text("AwayName", "BLUES", {4.6f, 1.15f, -0.15f}, 1.3f, Color::Bytes(110, 170, 255));
  Text3D& clock = text("Clock", "00:00", {0, 1.15f, -0.15f}, 1.2f, Color::Bytes(240, 240, 240));
  Text3D& home = text("Score1", "0", {-2.2f, -0.9f, -0.15f}, 2.6f, Color::Bytes(255, 210, 60));
  text("Dash", ":", {0, -0.9f, -0.15f}, 2.6f, Color::Bytes(255, 210, 60));
  Text3D& away = text("Score2", "0", {2.2f, -0.9f, -0.15f}, 2.6f, Color::Bytes(255, 210, 60));
  // Shown beside the board when the clock stops at half or full time.
  GameObject& added = scene.CreateObject("AddedTime", b);
  added.transform().localPosition = {9.2f, 1.1f, -0.05f};
  Block(scene, "Panel", screen, {0, 0, 0}, {2.8f, 1.8f, 0.1f}, &added.transform());
  GameObject& label = scene.CreateObject("Minutes", &added.transform());
  label.transform().localPosition = {0, 0, -0.1f};
  auto& minutes = label.AddComponent<Text3D>();
  minutes.text = "+4";
  minutes.characterSize = 1.3f;
  minutes.color = Color::Bytes(90, 230, 90);
  added.SetActive(false);
  auto& tv = board.AddComponent<ScoreTv>();
  tv.time = &clock;
  tv.scr1 = &home;
  tv.scr2 = &away;
  tv.addtime = &added;
}

}  // namespace pr::scenes
