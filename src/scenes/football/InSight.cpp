// The invader kept in sight: his silhouette where stewards, footballers or a goal stand between
// him and the camera (held, or falling at the end, too), and a ring on the grass under his feet.
#include <cmath>

#include "platform/render/MeshRenderer.h"
#include "player/GroundMarker.h"
#include "player/Player.h"
#include "scenes/football/FootballAreas.h"
#include "scenes/stadium/StadiumProps.h"

namespace pr::scenes {
namespace {

// Cool against the green and the stewards' jackets, and half see-through: marked, not shouted.
constexpr Color kSilhouette{0.55f, 0.85f, 1.0f, 0.7f};
constexpr Color kRing{1.0f, 1.0f, 1.0f, 0.6f};
constexpr float kRingOuter = 0.7f;  // metres
constexpr float kRingBand = 0.25f;  // metres

/// A flat ring facing up, `outer` metres in radius, its band `band` metres wide.
std::shared_ptr<const Mesh> RingMesh(float outer, float band) {
  constexpr int kSegments = 32;
  MeshBuilder b;
  const float inner = outer - band;
  for (int i = 0; i <= kSegments; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / kSegments;
    const Vec3 dir{std::cos(a), 0, std::sin(a)};
    b.AddVertex(dir * inner, {0, 1, 0});
    b.AddVertex(dir * outer, {0, 1, 0});
  }
  for (std::uint32_t i = 0; i < kSegments; ++i) b.AddQuad(2 * i, 2 * i + 2, 2 * i + 3, 2 * i + 1);
  return b.Build();
}

}  // namespace

void KeepInSight(Scene& scene, Player& player) {
  if (player.body) ShowThrough(*player.body, kSilhouette);

  auto ring = Material::Make(kRing);
  ring->unlit = true;
  ring->blend = BlendMode::Transparent;
  GameObject& o = Solid(scene, "GroundRing", RingMesh(kRingOuter, kRingBand), ring, {0, 0.03f, 0}, Vec3::One(),
                        &player.transform());
  o.GetComponent<MeshRenderer>()->castShadows = false;
  o.AddComponent<GroundMarker>().bandMetres = kRingBand;
}

}  // namespace pr::scenes
