// The second lesson: break free. Three stewards stand round the invader and close in once he
// moves; beside him his ghost, held by a see-through steward on a red ring, taps free and runs.
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/HumanoidBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/Scenes.h"
#include "scenes/stadium/StadiumProps.h"
#include "scenes/study/Lesson.h"
#include "tutorial/GhostStudy2.h"

namespace pr::scenes {
namespace {

/// The demonstration steward: a see-through figure in a steward's jacket named "Ghost".
GameObject& DemoSteward(Scene& scene, Vec3 at) {
  auto c = std::make_shared<AnimatorController>();
  for (const char* b : {"Run", "Catch", "Stun"}) c->AddBool(b);
  c->AddTrigger("GetUp");
  c->AddState("Catch", Pose::Grab);
  c->AddState("Stun", Pose::FallAndLie, 0.8f);
  c->AddState("GetUp", Pose::GetUp, 0.6f);
  c->AddAnyStateTransition("Stun").When("Stun").Blend(0.1f);
  c->AddTransition("Stun", "GetUp").When("GetUp").WhenNot("Stun");
  c->AddTransition("GetUp", "Catch").AfterExitTime(1);
  HumanoidBuilder builder;
  builder.controller = c;
  builder.colors.shirt = Color::Bytes(236, 240, 24);
  HumanoidFigure& figure = builder.Create(scene, "Ghost");
  figure.transform().localPosition = at;
  MakeSeeThrough(figure.gameObject());
  return figure.gameObject();
}

}  // namespace

void BuildStudy2(Scene& scene) {
  Lesson lesson = AddLesson(scene, {1, {0, 0, 0}, 0, 2});
  AddLessonStewards(scene, lesson, {{-7, 0, 1}, {-3, 0, 7}, {2, 0, 8}});
  for (float x = -14; x <= 14; x += 4) PlaceCone(scene, {x, 0, -9});

  GameObject& ghost = AddGhostBody(scene, {5, 0, -1});
  auto& run = ghost.AddComponent<GhostStudy2>();
  // Held on the way to p1, free from the turn towards p2.
  run.points = {&Waypoint(scene, "start", {5, 0, -1}), &Waypoint(scene, "p1", {5, 0, 1.5f}),
                &Waypoint(scene, "p2", {8, 0, 4}), &Waypoint(scene, "p3", {11, 0, 5.5f})};
  GameObject& steward = DemoSteward(scene, {5, 0, -1.7f});
  run.steward = &steward;
  run.stewardAnim = steward.GetComponent<Animator>();
  // The ring a held runner shows, under the pair.
  auto ring = Material::Make(Color{0.95f, 0.1f, 0.1f, 0.55f});
  ring->blend = BlendMode::Transparent;
  GameObject& red = Solid(scene, "Red", Mesh::Cylinder(), ring, {5, 0.02f, -1.3f}, {1.6f, 0.02f, 1.6f});
  red.GetComponent<MeshRenderer>()->castShadows = false;
}

}  // namespace pr::scenes
