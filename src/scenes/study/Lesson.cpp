// The common parts of a lesson: the ground, the pitch's corner, the invader and what he needs,
// the records, the registry, the commentary, the lesson's rules and panel.
#include "scenes/study/Lesson.h"

#include "core/SceneNames.h"
#include "platform/animation/HumanoidBuilder.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "player/Player.h"
#include "run/CameraMove.h"
#include "run/EnemyCount.h"
#include "run/EnemyMove.h"
#include "run/StartCinematic.h"
#include "scenes/football/FootballAreas.h"
#include "scenes/stadium/StadiumProps.h"
#include "scenes/study/LessonPanel.h"
#include "tutorial/LearnLvl.h"
#include "tutorial/StudyUI.h"

namespace pr::scenes {
namespace {

/// Chasing speed of a steward while the panel is open, metres per second: they drift, not run.
constexpr float kIdleSpeed = 0.3f;
/// The camera's offset from the invader while the panel is open, metres up and back.
constexpr float kDemoHeight = 12;
constexpr float kDemoBack = -15;
/// Metres from the camera that shadows are drawn.
constexpr float kShadowReach = 30;

/// The see-through look: a pale blue that reads against striped grass, lit so it keeps its form.
std::shared_ptr<Material> GhostMaterial() {
  static std::shared_ptr<Material> made = [] {
    auto m = Material::Make(Color{0.75f, 0.9f, 1.0f, 0.45f});
    m->blend = BlendMode::Transparent;
    m->emission = Color{0.25f, 0.35f, 0.45f};
    return m;
  }();
  return made;
}

}  // namespace

void MakeSeeThrough(GameObject& part) {
  for (MeshRenderer* r : part.GetComponentsInChildren<MeshRenderer>(true)) {
    r->material = GhostMaterial();
    r->castShadows = false;
  }
}

Lesson AddLesson(Scene& scene, const LessonSetup& setup) {
  AddSkyAndGround(scene);
  // The lesson is played close up: shadows only as far as the view reaches.
  if (Light* sun = scene.FindObjectOfType<Light>()) sun->shadowDistance = kShadowReach;
  AddPitch(scene, PitchView::CloseUp);
  AddBoards(scene);
  Player& player = AddInvader(scene);
  player.transform().localPosition = setup.playerStart;
  player.transform().SetLocalEulerAngles({0, setup.playerYaw, 0});
  // Photos wait for the lessons that teach them.
  player.noPhoto = true;
  KeepInSight(scene, player);
  CameraMove& camera = AddMatchCamera(scene, player);
  // Close while the ghost shows the way; the first move draws it back to the match's view.
  camera.lrnlvl = true;
  camera.yOffset = kDemoHeight;
  camera.zOffset = kDemoBack;
  camera.transform().localPosition = setup.playerStart + Vec3{0, kDemoHeight, kDemoBack};
  AddControls(scene, player, camera);
  AddRunRecords(scene);
  EnemyCount& registry = AddCaptureRegistry(scene);
  // The intro's own flag: no run onto the pitch in a lesson.
  scene.CreateObject("Intro").AddComponent<StartCinematic>().lrnlvl = true;
  AddCommentary(scene);

  GameObject& lessonObject = scene.CreateObject("Lesson");
  LearnLvl& rules = lessonObject.AddComponent<LearnLvl>();
  rules.lvl = setup.lvl;
  StudyUI& ui = lessonObject.AddComponent<StudyUI>();
  AddLessonPanel(scene, rules, ui, setup.lvl, setup.goalLines);
  return {player, camera, registry, rules, ui};
}

void AddLessonStewards(Scene& scene, Lesson& lesson, const std::vector<Vec3>& at) {
  for (Vec3 spot : at) lesson.ui.enemyMoves.emplace_back(&PlaceSteward(scene, spot, kIdleSpeed));
}

GameObject& Waypoint(Scene& scene, std::string name, Vec3 at) {
  GameObject& p = scene.CreateObject(std::move(name));
  p.transform().localPosition = at;
  return p;
}

GameObject& AddGhostBody(Scene& scene, Vec3 at) {
  GameObject& ghost = scene.CreateObject("Ghost Runner");
  ghost.tag = tags::ghost;
  ghost.transform().localPosition = at;
  HumanoidBuilder builder;
  builder.controller = InvaderController(0.55f);
  builder.Create(scene, "Body", &ghost.transform());
  MakeSeeThrough(ghost);
  return ghost;
}

}  // namespace pr::scenes
