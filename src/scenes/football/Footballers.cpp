// The footballers' stars: the gold star a footballer carries over his head, and the sparkle it
// goes out in when his photo is taken.
#include <cmath>
#include <memory>

#include "pitch/FootballPLayer.h"
#include "pitch/StarSpin.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "scenes/football/FootballAreas.h"
#include "scenes/stadium/StadiumProps.h"

namespace pr::scenes {
namespace {

/// A five-pointed star, `depth` thick, in the x-y plane, one metre across its points.
std::shared_ptr<const Mesh> StarMesh() {
  // Built on the first call and kept, so every star shares this one mesh.
  static std::shared_ptr<const Mesh> made = [] {
    constexpr int kPoints = 5;
    constexpr float kOuter = 0.5f, kInner = 0.22f, kHalfDepth = 0.06f;
    MeshBuilder b;
    // Corners step 36° clockwise from straight up, seen from +z: even ones are tips, odd ones the
    // notches between. Corner 0 is (0, 0.5) and corner 1 about (0.13, 0.18); corner 10 comes round
    // to corner 0, so i + 1 needs no wrapping.
    auto corner = [](int i) {
      const float a = kPi * static_cast<float>(i) / kPoints;
      const float r = i % 2 == 0 ? kOuter : kInner;
      return Vec3{r * std::sin(a), r * std::cos(a), 0};
    };
    // Two flat caps at z = ±0.06, each a fan of ten triangles round its own centre. Corners run
    // clockwise seen from +z, so the +z cap swaps them.
    for (float side : {-1.0f, 1.0f}) {
      const Vec3 normal{0, 0, side};
      const std::uint32_t centre = b.AddVertex({0, 0, side * kHalfDepth}, normal);
      for (int i = 0; i < 2 * kPoints; ++i) {
        const Vec3 a = corner(i) + Vec3{0, 0, side * kHalfDepth};
        const Vec3 c = corner(i + 1) + Vec3{0, 0, side * kHalfDepth};
        const std::uint32_t ia = b.AddVertex(a, normal), ic = b.AddVertex(c, normal);
        // Outward faces wind counter-clockwise about their normal.
        if (side > 0) b.AddTriangle(centre, ic, ia);
        else b.AddTriangle(centre, ia, ic);
      }
    }
    // The rim: ten faces joining the caps, wound to look outward.
    for (int i = 0; i < 2 * kPoints; ++i) {
      const Vec3 a = corner(i), c = corner(i + 1);
      const Vec3 front{0, 0, -kHalfDepth}, back{0, 0, kHalfDepth};
      b.AddFace(a + back, c + back, c + front, a + front);
    }
    return std::shared_ptr<const Mesh>(b.Build());
  }();
  return made;
}

}  // namespace

GameObject& StarMarker(Scene& scene) {
  auto gold = Material::Make(Color::Bytes(255, 206, 40));
  gold->emission = Color::Bytes(150, 105, 0);
  GameObject& star = Solid(scene, "Star", StarMesh(), gold, {}, {0.9f, 0.9f, 0.9f});
  star.GetComponent<MeshRenderer>()->castShadows = false;
  star.AddComponent<StarSpin>();
  return star;
}

GameObject& HangStar(Scene& scene, FootballPLayer& footballer) {
  GameObject& star = StarMarker(scene);
  // Parented before it is placed, so the height counts from the footballer's own origin and the
  // star moves with him.
  star.transform().SetParent(&footballer.transform(), false);
  star.transform().localPosition = {0, kStarHeight, 0};
  footballer.GiveStar(star);
  return star;
}

void AddFootballerStars(Scene& scene) {
  GameObject& o = scene.CreateObject("StarSparkle");
  auto& sparkle = o.AddComponent<ParticleSystem>();
  // The preset goes first, so that the values below override it.
  sparkle.ApplyPreset(ParticlePreset::Fireworks);
  sparkle.playOnAwake = false;
  sparkle.looping = false;
  sparkle.burstCount = 90;
  sparkle.speedMin = 2;
  sparkle.speedMax = 4;
  sparkle.sizeStart = 0.22f;
  sparkle.palette = {{1.0f, 0.9f, 0.35f}, {1.0f, 1.0f, 0.8f}, {1.0f, 0.75f, 0.2f}};
  // One sparkle serves all the footballers, inactive ones included. Those created after this call
  // don't get it here, so they must be in the scene already.
  for (FootballPLayer* f : scene.FindObjectsOfType<FootballPLayer>(true)) f->sparkle = &sparkle;
}

}  // namespace pr::scenes
