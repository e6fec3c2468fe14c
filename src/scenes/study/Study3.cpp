// The third lesson: jump and photograph. A hurdle stands in the invader's way and two footballers
// with stars wait past it; his ghost takes a hurdle of his own and photographs a third.
#include "pitch/FootballPLayer.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/Scenes.h"
#include "scenes/football/FootballAreas.h"
#include "scenes/stadium/StadiumProps.h"
#include "scenes/study/Lesson.h"
#include "tutorial/GhostStudy3.h"

namespace pr::scenes {
namespace {

/// The ghost's flash: light only, so it photographs nobody.
GameObject& GhostFlash(Scene& scene) {
  auto light = Material::Make(Color{1, 1, 0.92f, 0.8f});
  light->blend = BlendMode::Additive;
  light->unlit = true;
  GameObject& flash = Solid(scene, "GhostFlash", Mesh::Sphere(), light, {}, {1.6f, 1.6f, 1.6f});
  flash.GetComponent<MeshRenderer>()->castShadows = false;
  scene.Destroy(flash, 0.3f);
  return flash;
}

}  // namespace

void BuildStudy3(Scene& scene) {
  AddLesson(scene, {2, {-20, 0, 0}, 90, 2});
  PlaceHurdle(scene, {-14, 0, 0}, 90);
  for (float z : {-3.0f, 8.0f}) {
    auto& star = *PlaceFootballer(scene, {-4, 0, z}, -90, z < 0 ? 7 : 10, z < 0 ? 0 : 1).GetComponent<FootballPLayer>();
    HangStar(scene, star);
  }
  AddFootballerStars(scene);
  for (float z = -12; z <= 12; z += 4) PlaceCone(scene, {-28, 0, z});

  PlaceHurdle(scene, {-16, 0, 4}, 90);
  PlaceFootballer(scene, {-8, 0, 4}, -90, 9, 1);
  GameObject& ghost = AddGhostBody(scene, {-23, 0, 4});
  auto& run = ghost.AddComponent<GhostStudy3>();
  // The jump is the leg that ends at p2, over the hurdle.
  run.points = {&Waypoint(scene, "start", {-23, 0, 4}), &Waypoint(scene, "p1", {-17.6f, 0, 4}),
                &Waypoint(scene, "p2", {-14.4f, 0, 4}), &Waypoint(scene, "p3", {-11, 0, 4})};
  run.photo = [](Scene& s) -> GameObject& { return GhostFlash(s); };
  GameObject& at = scene.CreateObject("PhotoPos", &ghost.transform());
  at.transform().localPosition = {0, 0, 1.2f};
  run.photoPos = &at;
}

}  // namespace pr::scenes
