// The fourth lesson: dribble and shoot. The ball lies ahead of the invader on his way to the
// goal; a steward starts behind him. His ghost picks up a ball of his own and kicks it.
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "scenes/Scenes.h"
#include "scenes/football/FootballAreas.h"
#include "scenes/stadium/StadiumProps.h"
#include "scenes/study/Lesson.h"
#include "tutorial/GhostStudy4.h"

namespace pr::scenes {
namespace {

/// A see-through ball that no goal counts: it carries no "ball" tag.
GameObject& GhostBall(Scene& scene) {
  GameObject& ball = Solid(scene, "GhostBall", Mesh::Sphere(), Paint(Color::White()), {}, {0.46f, 0.46f, 0.46f});
  MakeSeeThrough(ball);
  ball.AddComponent<SphereCollider>().radius = 0.5f;  // of the scaled sphere: 0.23 m
  auto& body = ball.AddComponent<Rigidbody>();
  body.mass = 1;
  body.drag = 0.3f;
  return ball;
}

}  // namespace

void BuildStudy4(Scene& scene) {
  Lesson lesson = AddLesson(scene, {3, {30, 0, 0}, 90, 1});
  AddGoals(scene);
  PlaceBall(scene, {35, 0, 0});
  AddBallAndGoals(scene, lesson.player);
  AddLessonStewards(scene, lesson, {{16, 0, 0}});
  for (float z = -12; z <= 12; z += 4) PlaceCone(scene, {22, 0, z});

  GameObject& ghost = AddGhostBody(scene, {26, 0, 4});
  auto& run = ghost.AddComponent<GhostStudy4>();
  run.points = {&Waypoint(scene, "p1", {26, 0, 4}), &Waypoint(scene, "p2", {29, 0, 4}),
                &Waypoint(scene, "p3", {31, 0, 4}), &Waypoint(scene, "p4", {37, 0, 4})};
  GameObject& feet = Solid(scene, "GhostFeetBall", Mesh::Sphere(), Paint(Color::White()), {0, 0.23f, 0.8f},
                           {0.46f, 0.46f, 0.46f}, &ghost.transform());
  MakeSeeThrough(feet);
  run.ball = &feet;
  GameObject& from = scene.CreateObject("BallPos", &ghost.transform());
  from.transform().localPosition = {0, 0.23f, 1.0f};
  run.ballPos = &from;
  run.ball_prefab = [](Scene& s) -> GameObject& { return GhostBall(s); };
}

}  // namespace pr::scenes
