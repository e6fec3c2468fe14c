// The match's stadium: sky, sun and the walked ground, then the props in place, the crowd's
// sound and the ball on the centre spot.
#include "platform/audio/AudioSource.h"
#include "platform/audio/Clips.h"
#include "platform/navigation/NavMeshArea.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Environment.h"
#include "platform/render/Light.h"
#include "scenes/football/FootballAreas.h"
#include "scenes/stadium/StadiumProps.h"

namespace pr::scenes {
namespace {

void AddSky(Scene& scene) {
  GameObject& env = scene.CreateObject("Environment");
  auto& e = env.AddComponent<Environment>();
  e.skyTop = Color::Bytes(40, 80, 150);
  e.skyHorizon = Color::Bytes(170, 195, 225);
  // Over the top of a stand the camera sees past the bowl, below the horizon: haze, not ground.
  e.skyGround = Color::Bytes(180, 200, 226);
  e.ambientSky = Color{0.46f, 0.5f, 0.58f};
  e.ambientGround = Color{0.24f, 0.26f, 0.2f};
  GameObject& sun = scene.CreateObject("Sun");
  sun.transform().SetLocalEulerAngles({52, 30, 0});
  auto& light = sun.AddComponent<Light>();
  light.intensity = 1.05f;
  light.shadowDistance = 45;
  // The bowl's floor is flat and the sky fills the view past it. Just above the pitch's lines.
  light.shadowsOnGround = true;
  light.groundHeight = 0.03f;
  GameObject& ground = scene.CreateObject("Ground");
  auto& floor = ground.AddComponent<BoxCollider>();
  floor.size = {300, 1, 300};
  floor.center = {0, -0.5f, 0};
  // Stewards walk the floor of the bowl, out to the stands and the near wall; the spawner's circle
  // never puts one outside it.
  auto& walked = ground.AddComponent<NavMeshArea>();
  walked.size = {2 * kStandFrontX, 10, kStandFrontNorth - kSouthWall};
  walked.center = {0, 0, (kStandFrontNorth + kSouthWall) / 2};
}

/// The stadium's steady babble.
void AddCrowdSound(Scene& scene) {
  auto& murmur = scene.CreateObject("CrowdSound").AddComponent<AudioSource>();
  murmur.clip = Clips::Get("crowd_murmur");
  murmur.loop = true;
  murmur.volume = 0.55f;
  murmur.playOnAwake = true;
}

}  // namespace

void AddSkyAndGround(Scene& scene) { AddSky(scene); }

void AddMatchStadium(Scene& scene) {
  AddSky(scene);
  AddPitch(scene, PitchView::Stadium);
  AddGoals(scene);
  AddCornerFlags(scene);
  AddBoards(scene);
  AddHurdlesAndCones(scene);
  AddStands(scene);
  AddFloodlights(scene);
  AddScoreboard(scene);
  AddFootballers(scene);
  AddCrowdSound(scene);
  PlaceBall(scene, {0, 0, 0});
}

}  // namespace pr::scenes
