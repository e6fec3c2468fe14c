#pragma once
// What the four lesson scenes share: a corner of the match's pitch with its boards, the real
// invader with his camera and controls, the run's records, the capture registry, the commentary,
// the lesson's rules and panel, and the ghost runner's see-through body. Each lesson's own file
// places its props, stewards and the ghost's path.
#include <string>
#include <vector>

#include "platform/math/Math.h"
#include "platform/scene/Scene.h"

namespace pr {
class CameraMove;
class EnemyCount;
class LearnLvl;
class Player;
class StudyUI;
}  // namespace pr

namespace pr::scenes {

struct LessonSetup {
  int lvl = 0;                 // 0 … 3
  Vec3 playerStart;            // where the invader stands
  float playerYaw = 0;         // and which way he faces, degrees
  int goalLines = 1;           // goal lines on the goals panel (1 or 2)
};

struct Lesson {
  Player& player;
  CameraMove& camera;
  EnemyCount& registry;
  LearnLvl& rules;
  StudyUI& ui;
};

/// The lesson's common parts, in the match's order, then its rules and panel.
Lesson AddLesson(Scene& scene, const LessonSetup& setup);
/// Stewards standing at `at`, idling slowly until the lesson starts.
void AddLessonStewards(Scene& scene, Lesson& lesson, const std::vector<Vec3>& at);
/// A waypoint of a ghost's path.
GameObject& Waypoint(Scene& scene, std::string name, Vec3 at);
/// The ghost runner "Ghost Runner" (tag "ghost"): a see-through invader standing at `at`.
GameObject& AddGhostBody(Scene& scene, Vec3 at);
/// A see-through copy of the look of `scene`'s ghosts on `part` and everything under it.
void MakeSeeThrough(GameObject& part);

}  // namespace pr::scenes
