// The pitch: mown stripes, the markings of a full-size pitch and the run-off around it.
#include <algorithm>
#include <cmath>

#include "pitch/InstancingScript.h"
#include "platform/render/InstancedRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/stadium/StadiumProps.h"

namespace pr::scenes {
namespace {

constexpr float kLine = 0.12f;       // marking width, metres
constexpr float kLineLift = 0.012f;  // above the grass, so the paint never flickers into it
constexpr int kTrackLanes = 8;
constexpr float kLaneWidth = 1.22f;
constexpr float kTrackInside = 2;    // metres from the boards to the inside lane
// The mown grass: the field and its margin up to the boards.
constexpr float kPitchHalfLength = 57.5f;
constexpr float kPitchHalfWidth = 39;
constexpr int kStripes = 18;
constexpr float kStripeContrast = 0.14f;  // each stripe this much darker or lighter than the grass

/// Every other mown stripe across the pitch from stripe `first`, flat on the ground: a stripe's
/// plain colour costs a software renderer far less a pixel than a pattern worked out per pixel.
std::shared_ptr<const Mesh> Stripes(int first) {
  MeshBuilder b;
  const float width = 2 * kPitchHalfLength / kStripes;
  auto corner = [&](float x, float z) {
    return b.AddVertex({x, 0, z}, {0, 1, 0},
                       {(x + kPitchHalfLength) / (2 * kPitchHalfLength), (z + kPitchHalfWidth) / (2 * kPitchHalfWidth)});
  };
  for (int k = first; k < kStripes; k += 2) {
    const float x0 = -kPitchHalfLength + static_cast<float>(k) * width, x1 = x0 + width;
    b.AddQuad(corner(x0, -kPitchHalfWidth), corner(x0, kPitchHalfWidth), corner(x1, kPitchHalfWidth),
              corner(x1, -kPitchHalfWidth));
  }
  return b.Build();
}

/// A flat square of floor 10 m across, facing up, in one piece: a plain floor lit the same all
/// over gains nothing from more.
std::shared_ptr<const Mesh> FloorSquare() {
  static const std::shared_ptr<const Mesh> square = [] {
    MeshBuilder b;
    auto corner = [&](float x, float z) { return b.AddVertex({x, 0, z}, {0, 1, 0}, {x / 10 + 0.5f, z / 10 + 0.5f}); };
    b.AddQuad(corner(-5, -5), corner(-5, 5), corner(5, 5), corner(5, -5));
    return std::shared_ptr<const Mesh>(b.Build());
  }();
  return square;
}

/// A straight painted strip from a to b on the ground.
void Strip(MeshBuilder& b, Vec2 a, Vec2 c) {
  const Vec2 d = (c - a).Normalized();
  const Vec2 n{-d.y * kLine * 0.5f, d.x * kLine * 0.5f};
  auto at = [](Vec2 p) { return Vec3{p.x, kLineLift, p.y}; };
  b.AddFace(at(a + n), at(c + n), at(c - n), at(a - n));
}

/// How far a painted arc's chords may stray from the circle: under a pixel from the match camera.
constexpr float kArcChordError = 0.01f;

/// A painted arc about `centre`, from angle a0 to a1 (radians, measured from +x towards +z), in
/// as few straight pieces as keep within kArcChordError of the circle.
void Arc(MeshBuilder& b, Vec2 centre, float radius, float a0, float a1) {
  const float piece = 2 * std::acos(std::max(0.0f, 1 - kArcChordError / radius));
  const int steps = std::max(6, static_cast<int>(std::ceil(std::fabs(a1 - a0) / piece)));
  for (int i = 0; i < steps; ++i) {
    const float t0 = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(steps);
    const float t1 = a0 + (a1 - a0) * static_cast<float>(i + 1) / static_cast<float>(steps);
    auto ring = [&](float t, float r) { return Vec3{centre.x + std::cos(t) * r, kLineLift, centre.y + std::sin(t) * r}; };
    const float ri = radius - kLine * 0.5f, ro = radius + kLine * 0.5f;
    Vec3 p0 = ring(t0, ri), p1 = ring(t0, ro), p2 = ring(t1, ro), p3 = ring(t1, ri);
    // Wind so the face points up whichever way the arc runs.
    if (Cross(p1 - p0, p2 - p0).y > 0) b.AddFace(p0, p1, p2, p3);
    else b.AddFace(p3, p2, p1, p0);
  }
}

void Rectangle(MeshBuilder& b, float x0, float z0, float x1, float z1) {
  Strip(b, {x0, z0}, {x1, z0});
  Strip(b, {x1, z0}, {x1, z1});
  Strip(b, {x1, z1}, {x0, z1});
  Strip(b, {x0, z1}, {x0, z0});
}

std::shared_ptr<Mesh> Markings() {
  MeshBuilder b;
  const float L = kHalfLength, W = kHalfWidth;
  Rectangle(b, -L, -W, L, W);
  Strip(b, {0, -W}, {0, W});
  Arc(b, {0, 0}, 9.15f, 0, 2 * kPi);
  Arc(b, {0, 0}, 0.15f, 0, 2 * kPi);
  for (float side : {-1.0f, 1.0f}) {
    const float goal = side * L;
    Rectangle(b, goal, -20.16f, goal - side * 16.5f, 20.16f);  // penalty area
    Rectangle(b, goal, -9.16f, goal - side * 5.5f, 9.16f);     // goal area
    const Vec2 spot{goal - side * 11, 0};
    Arc(b, spot, 0.15f, 0, 2 * kPi);
    // The arc is the part of the 9.15 m circle round the spot outside the penalty area.
    const float half = std::acos(5.5f / 9.15f);
    const float facing = side > 0 ? kPi : 0;
    Arc(b, spot, 9.15f, facing - half, facing + half);
    for (float end : {-1.0f, 1.0f}) {
      // Quarter circle inside the pitch at each corner.
      const Vec2 corner{goal, end * W};
      const float a0 = std::atan2(-end, -side);
      Arc(b, corner, 1, a0 - kPi / 4, a0 + kPi / 4);
    }
  }
  return b.Build();
}

/// The lane lines of the track that runs round the boards: rounded rectangles, one a lane further
/// out each, their corners turning about the corners of the boards.
std::shared_ptr<Mesh> TrackLanes() {
  MeshBuilder b;
  const float x = kHalfLength + 5, z = kHalfWidth + 4;  // the boards' corners
  for (int lane = 0; lane <= kTrackLanes; ++lane) {
    const float r = kTrackInside + static_cast<float>(lane) * kLaneWidth;
    Strip(b, {-x, z + r}, {x, z + r});
    Strip(b, {-x, -z - r}, {x, -z - r});
    Strip(b, {x + r, -z}, {x + r, z});
    Strip(b, {-x - r, -z}, {-x - r, z});
    Arc(b, {x, z}, r, 0, kPi / 2);
    Arc(b, {-x, z}, r, kPi / 2, kPi);
    Arc(b, {-x, -z}, r, kPi, 1.5f * kPi);
    Arc(b, {x, -z}, r, 1.5f * kPi, 2 * kPi);
  }
  return b.Build();
}

}  // namespace

GameObject& Solid(Scene& scene, std::string name, std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material,
                  Vec3 position, Vec3 scale, Transform* parent) {
  GameObject& o = scene.CreateObject(std::move(name), parent);
  o.transform().localPosition = position;
  o.transform().localScale = scale;
  o.AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
  return o;
}

GameObject& Block(Scene& scene, std::string name, std::shared_ptr<Material> material, Vec3 position, Vec3 size,
                  Transform* parent) {
  return Solid(scene, std::move(name), Mesh::Box(), std::move(material), position, size, parent);
}

std::shared_ptr<Material> Paint(Color color) { return Material::Make(color); }

GameObject& FewerSegmentsFarOff(GameObject& o, std::shared_ptr<const Mesh> far) {
  if (auto* r = o.GetComponent<MeshRenderer>()) {
    r->farMesh = std::move(far);
    r->farDistance = kRoundFarMetres;
  }
  return o;
}

namespace {

/// A tuft of long grass: two blades crossed, 1 m tall before scaling, seen from either side; the
/// first blade's two sides come first, all a far tuft draws.
std::shared_ptr<const Mesh> Tuft() {
  MeshBuilder b;
  const float w = 0.5f;
  for (Vec3 side : {Vec3{w, 0, 0}, Vec3{0, 0, w}}) {
    const Vec3 lo0 = side * -1, lo1 = side, hi0 = side * -0.4f + Vec3{0, 1, 0}, hi1 = side * 0.4f + Vec3{0, 1, 0};
    b.AddFace(lo0, lo1, hi1, hi0);
    b.AddFace(lo1, lo0, hi0, hi1);
  }
  return b.Build();
}

/// A number in 0 … 1 from a whole number, the same on every run (the build's random draws are
/// left to the crowd).
float Scatter(int i) {
  unsigned h = static_cast<unsigned>(i) * 2654435761u;
  h ^= h >> 15;
  h *= 2246822519u;
  h ^= h >> 13;
  return static_cast<float>(h & 0xFFFFu) / 65535.0f;
}

/// Long grass in the verge between the boards and the track, stirring in the wind (its sway is
/// the shader's).
void AddVergeGrass(Scene& scene) {
  GameObject& verge = scene.CreateObject("VergeGrass");
  auto& tufts = verge.AddComponent<InstancedRenderer>(Tuft(), Material::Make(Color::White()));
  tufts.material->matte = true;
  tufts.castShadows = false;
  // Past a few dozen metres a tuft is a few pixels: one blade, both sides, reads the same.
  tufts.farDistance = 25;
  tufts.farTriangles = 4;
  const float boardX = kHalfLength + 5, boardZ = kHalfWidth + 4;
  const float outX = boardX + kTrackInside - 0.1f;
  int i = 0;
  auto tuft = [&](float x, float z) {
    x += 0.5f * Scatter(i++);
    z += 0.5f * Scatter(i++);
    const float size = 0.18f + 0.22f * Scatter(i++);
    const float shade = 0.8f + 0.4f * Scatter(i++);
    const Color green{0.2f * shade, 0.47f * shade, 0.16f * shade, 1};
    tufts.Add({{x, 0, z}, Quat::Euler(0, 180 * Scatter(i++), 0), {size * 0.6f, size, size * 0.6f}, green});
  };
  for (float x = -outX; x <= outX; x += 0.7f)
    for (float z : {boardZ + 0.3f, boardZ + 1.2f, -boardZ - 0.3f, -boardZ - 1.2f}) tuft(x, z);
  for (float z = -boardZ; z <= boardZ; z += 0.7f)
    for (float x : {boardX + 0.3f, boardX + 1.2f, -boardX - 0.3f, -boardX - 1.2f}) tuft(x, z);
  auto& wind = verge.AddComponent<InstancingScript>();
  wind.Color1 = Color::White();
  wind.Color2 = Color{0.85f, 0.92f, 0.8f};
  wind.speed = 3.5f;
  wind.height = 0;
  wind.sway = 0.35f;
}

/// The mown grass. Seen from high up, dark and light stripes in turn from the west end, each shade
/// one plain mesh; close up, one plane whose stripes and grain are worked out per pixel.
void AddGrass(Scene& scene, PitchView view) {
  const Color grass = Color::Bytes(54, 128, 46);
  if (view == PitchView::CloseUp) {
    auto patterned = Material::Make(grass, Pattern::GrassStripes);
    patterned->SetFloat("StripeCount", kStripes);
    patterned->SetFloat("StripeContrast", kStripeContrast);
    patterned->matte = true;
    Solid(scene, "Pitch", Mesh::Plane(), patterned, {}, {kPitchHalfLength / 5, 1, kPitchHalfWidth / 5})
        .GetComponent<MeshRenderer>()->castShadows = false;
    return;
  }
  for (int first : {0, 1}) {
    const float shade = first ? 1 + kStripeContrast : 1 - kStripeContrast;
    auto mown = Material::Make(Color{grass.r * shade, grass.g * shade, grass.b * shade, 1});
    mown->matte = true;
    Solid(scene, "Pitch", Stripes(first), mown, {}, {1, 1, 1}).GetComponent<MeshRenderer>()->castShadows = false;
  }
}

}  // namespace

void AddPitch(Scene& scene, PitchView view) {
  AddGrass(scene, view);

  auto lines = Material::Make(Color{0.96f, 0.97f, 0.95f});
  lines->matte = true;
  GameObject& marks = Solid(scene, "Markings", Markings(), lines, {}, {1, 1, 1});
  marks.GetComponent<MeshRenderer>()->castShadows = false;

  // Grass run-off out to just behind the boards, then a track to the stands' fronts, and the
  // walkway in front of the near stand. Nothing is laid outside the bowl: beyond the stands there is
  // only sky.
  auto flat = [&](const char* name, Color color, float y, float x0, float z0, float x1, float z1) {
    auto ground = Material::Make(color);
    ground->matte = true;
    GameObject& f = Solid(scene, name, FloorSquare(), ground, {(x0 + x1) / 2, y, (z0 + z1) / 2},
                          {(x1 - x0) / 10, 1, (z1 - z0) / 10});
    f.GetComponent<MeshRenderer>()->castShadows = false;
  };
  // Each floor in strips round the one inside it: no pixel is painted twice (on a software
  // renderer a floor costs as much as everything that stands on it). Under stands the floors end
  // just past their front walls, far enough in that no seam opens between the two.
  const float past = view == PitchView::Stadium ? 0.5f : 12.0f;
  const float back = kStandFrontX + past;
  const Color apron = Color::Bytes(48, 110, 44);
  const float apronX = kHalfLength + 5 + kTrackInside, apronZ = kHalfWidth + 4 + kTrackInside;
  flat("Apron", apron, -0.02f, -apronX, kPitchHalfWidth, apronX, apronZ);
  flat("Apron", apron, -0.02f, -apronX, -apronZ, apronX, -kPitchHalfWidth);
  flat("Apron", apron, -0.02f, -apronX, -kPitchHalfWidth, -kPitchHalfLength, kPitchHalfWidth);
  flat("Apron", apron, -0.02f, kPitchHalfLength, -kPitchHalfWidth, apronX, kPitchHalfWidth);
  const Color track = Color::Bytes(150, 72, 56);
  flat("Track", track, -0.03f, -back, apronZ, back, kStandFrontNorth + past);
  flat("Track", track, -0.03f, -back, kSouthWall, back, -apronZ);
  flat("Track", track, -0.03f, -back, -apronZ, -apronX, apronZ);
  flat("Track", track, -0.03f, apronX, -apronZ, back, apronZ);
  GameObject& lanes = Solid(scene, "TrackLanes", TrackLanes(), Paint(Color{0.93f, 0.93f, 0.9f}), {0, -0.03f, 0}, {1, 1, 1});
  lanes.GetComponent<MeshRenderer>()->castShadows = false;
  flat("Walkway", Color::Bytes(64, 70, 86), -0.03f, -back, kStandFrontSouth - past, back, kSouthWall);
  AddVergeGrass(scene);
}

}  // namespace pr::scenes
