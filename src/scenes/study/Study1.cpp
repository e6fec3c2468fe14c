// The first lesson: run. The invader starts near a corner; the corner flag waits at its tip, a
// fence of cones behind him marks the wrong way, and his ghost runs to the flag beside him.
#include "core/PitchGeometry.h"
#include "scenes/Scenes.h"
#include "scenes/stadium/StadiumProps.h"
#include "scenes/study/Lesson.h"
#include "tutorial/GhostSudy1.h"

namespace pr::scenes {

void BuildStudy1(Scene& scene) {
  AddLesson(scene, {0, {42, 0, 25}, 45, 1});
  PlaceLooseFlag(scene, {kHalfLength, 0, kHalfWidth}, true);
  for (float x = 30; x <= 50; x += 4) PlaceCone(scene, {x, 0, 19});
  for (float z = 23; z <= 33; z += 4) PlaceCone(scene, {34, 0, z});

  GameObject& ghost = AddGhostBody(scene, {45, 0, 23});
  auto& run = ghost.AddComponent<GhostSudy1>();
  run.speed = 5;
  run.points = {&Waypoint(scene, "p1", {45, 0, 23}), &Waypoint(scene, "p2", {49, 0, 28}),
                &Waypoint(scene, "p3", {51.6f, 0, 33.1f})};
}

}  // namespace pr::scenes
