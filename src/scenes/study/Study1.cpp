// The first lesson: run. The invader starts near a corner; the corner flag waits at its tip, a
// fence of cones behind him marks the wrong way, and his ghost runs to the flag beside him.
#include "core/PitchGeometry.h"
#include "scenes/Scenes.h"
#include "scenes/stadium/StadiumProps.h"
#include "scenes/study/Lesson.h"
#include "tutorial/GhostSudy1.h"

namespace pr::scenes {

void BuildStudy1(Scene& scene) {
  AddLesson(scene, {0, {30, 0, 12}, 45, 1});
  PlaceLooseFlag(scene, {kHalfLength, 0, kHalfWidth}, true);
  for (float x = 16; x <= 44; x += 4) PlaceCone(scene, {x, 0, 4});
  for (float z = 8; z <= 32; z += 4) PlaceCone(scene, {16, 0, z});

  GameObject& ghost = AddGhostBody(scene, {34, 0, 10});
  auto& run = ghost.AddComponent<GhostSudy1>();
  run.speed = 5;
  run.points = {&Waypoint(scene, "p1", {34, 0, 10}), &Waypoint(scene, "p2", {42, 0, 22}),
                &Waypoint(scene, "p3", {51, 0, 32.5f})};
}

}  // namespace pr::scenes
