/*
 * Builds the match scene and checks it in three ways: the objects, tags and layers it holds, what
 * the intro does before it hands over the controls, and whether long runs and the spawner's points
 * stay on playable ground. The fixture loads the scene and takes one step, so a test begins with
 * the intro still running and one that steers has to play it out first. The intro flag and the
 * virtual stick are static state outside the scene, so the tests that hold the stick let it go at
 * the end.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/animation/Animator.h"
#include "platform/animation/HumanoidFigure.h"
#include "platform/physics/Collider.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/Camera.h"
#include "platform/input/InputSystem.h"
#include "platform/input/VirtualController.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/render/InstancedRenderer.h"
#include "platform/ui/Joystick.h"
#include "player/ActionButton.h"
#include "player/JoystickPlayer.h"
#include "player/Player.h"
#include "run/CameraMove.h"
#include "run/EnemyGenerator.h"
#include "run/StartCinematic.h"
#include "scenes/Scenes.h"
#include "scenes/stadium/StadiumProps.h"
#include "support/EngineFixture.h"

namespace pr {
namespace {

class FootballLvlTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine->AddSystem(std::make_unique<InputSystem>());
    Load(scenes::BuildFootballLvl);
    // One step lets the components start, which fills in what they look up for themselves, such as
    // the player's anim.
    Step();
  }
  /// Steps through the intro until the player has control.
  void PlayThroughIntro() {
    // At most 600 steps. If the intro has not ended by then this returns without failing, so a
    // test that depends on the end checks cinematic_on itself.
    for (int i = 0; i < 30 * 20 && StartCinematic::cinematic_on; ++i) Step();
  }
  int Tagged(const char* tag) { return static_cast<int>(scene().FindAllWithTag(tag).size()); }
};

TEST_F(FootballLvlTest, ThePlayerIsNamedTaggedAndLayeredForTheRestOfTheGame) {
  GameObject* p = scene().Find("Player");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->tag, "Player");
  EXPECT_EQ(p->layer, 12);
  Player* player = p->GetComponent<Player>();
  ASSERT_NE(player, nullptr);
  EXPECT_NE(p->GetComponent<CharacterController>(), nullptr);
  EXPECT_NE(player->anim.get(), nullptr) << "found on the body at start";
  EXPECT_NE(player->joystick.get(), nullptr);
  EXPECT_NE(player->actionButton.get(), nullptr);
  EXPECT_FLOAT_EQ(Player::speed, 8);
  EXPECT_FLOAT_EQ(player->jumpSpeed, 4);
  // A tackling steward clings to the second child.
  ASSERT_GT(p->transform().childCount(), 1);
  // Looked up by index: a child put in front of HangingPoint fails this even though the object is
  // still there.
  EXPECT_EQ(p->transform().GetChild(1)->gameObject().name, "HangingPoint");
}

TEST_F(FootballLvlTest, TheMatchOpensWithTheIntroThenHandsOverTheControls) {
  EXPECT_TRUE(StartCinematic::cinematic_on);
  // Inactive during the intro, so the lookup has to include inactive objects. The pointer is kept
  // and asked again once the intro is over.
  GameObject* controls = scene().FindIncludingInactive("Controls");
  ASSERT_NE(controls, nullptr);
  EXPECT_FALSE(controls->activeInHierarchy()) << "hidden while the intro plays";
  auto* spawner = scene().FindObjectOfType<EnemyGenerator>(true);
  EXPECT_TRUE(spawner->stop) << "nobody chases him during the intro";
  GameObject* p = scene().Find("Player");
  EXPECT_LT(p->transform().position().z, -40) << "he starts off the pitch";
  VirtualController::SetJoystick({1, 0});
  PlayThroughIntro();
  VirtualController::ReleaseAll();
  EXPECT_FALSE(StartCinematic::cinematic_on);
  EXPECT_TRUE(controls->activeInHierarchy());
  EXPECT_FALSE(spawner->stop);
  const Vec3 at = p->transform().position();
  EXPECT_NEAR(at.z, -18, 0.01f) << "on the pitch at the end of the path";
  // The absolute value accepts an entry on either side, x = -22 as well as x = 22.
  EXPECT_GE(std::abs(at.x), 22) << "at the entry point: the stick held all along did not steer him";
  bool pad = false, button = false;
  for (Collider* c : scene().FindObjectsOfType<Collider>()) {
    pad = pad || c->gameObject().layer == JoystickPlayer::kPadLayer;
    button = button || c->gameObject().layer == JoystickPlayer::kTapButtonLayer;
  }
  EXPECT_TRUE(pad);
  EXPECT_TRUE(button);
  auto* touch = scene().FindObjectOfType<JoystickPlayer>();
  ASSERT_NE(touch, nullptr);
  EXPECT_EQ(touch->gameObject().name, "GameController");
  EXPECT_FALSE(touch->mouse);
}

TEST_F(FootballLvlTest, TheCameraFollowsThePlayer) {
  auto* cam = scene().FindObjectOfType<CameraMove>();
  ASSERT_NE(cam, nullptr);
  EXPECT_EQ(cam->target.get(), scene().Find("Player"));
  EXPECT_NE(cam->GetComponent<Camera>(), nullptr);
  EXPECT_EQ(cam->gameObject().tag, "MainCamera");
  EXPECT_FALSE(cam->lrnlvl);
  EXPECT_EQ(cam->controls.get(), scene().FindIncludingInactive("Controls"));
}

TEST_F(FootballLvlTest, ThePitchHoldsWhatThePlayerRunsInto) {
  // Flags and the ball are counted exactly; the other props have a lower bound, so adding more of
  // them does not break the test.
  EXPECT_EQ(Tagged("Flag"), 4);
  EXPECT_GE(Tagged("TrapY"), 4);
  EXPECT_GE(Tagged("Cone"), 6);
  EXPECT_EQ(Tagged("ball"), 1);
  EXPECT_GE(Tagged("Trap"), 20) << "advertising boards";
}

TEST_F(FootballLvlTest, AMatchIsOnInAFullStadium) {
  int figures = 0;
  for (HumanoidFigure* f : scene().FindObjectsOfType<HumanoidFigure>()) {
    const std::string& name = f->gameObject().name;
    figures += name == "HomePlayer" || name == "AwayPlayer" || name == "Referee";
  }
  // Two elevens and a referee: 2 * 11 + 1. The names are added together, so the split between the
  // teams is not checked.
  EXPECT_EQ(figures, 23);
  std::size_t crowd = 0;
  // One renderer draws many spectators, so the instances are added up, not the objects.
  for (InstancedRenderer* r : scene().FindObjectsOfType<InstancedRenderer>())
    if (r->gameObject().name == "Crowd") crowd += r->count();
  EXPECT_GT(crowd, 3000u);
}

TEST_F(FootballLvlTest, ThePlayerNeverLeavesTheBowlWhicheverWayHeRuns) {
  // The intro has to be over before the spawner is stopped: its end clears the stop flag and would
  // undo an earlier setting.
  PlayThroughIntro();
  // Nobody to hold him back: the spawner stays off.
  scene().FindObjectOfType<EnemyGenerator>(true)->stop = true;
  GameObject* p = scene().Find("Player");
  const Vec3 start = p->transform().position();
  struct Case {
    const char* name;
    Vec2 stick;
  };
  for (Case c : {Case{"North", {0, 1}}, Case{"East", {1, 0}}, Case{"South", {0, -1}}, Case{"West", {-1, 0}},
                 Case{"NorthEast", {1, 1}}, Case{"SouthEast", {1, -1}}, Case{"SouthWest", {-1, -1}},
                 Case{"NorthWest", {-1, 1}}}) {
    // Every direction starts from the same point, so the distance measured belongs to this
    // direction alone.
    p->transform().SetPosition(start);
    VirtualController::SetJoystick(c.stick);
    float farthest = 0;
    // The bounds are checked after each of the 750 steps, so slipping through a wall for one frame
    // fails even if he comes back.
    for (int f = 0; f < 30 * 25; ++f) {
      Step();
      const Vec3 at = p->transform().position();
      farthest = std::max(farthest, Distance(at.Flat(), start.Flat()));
      ASSERT_GT(at.x, -kStandFrontX) << c.name;
      ASSERT_LT(at.x, kStandFrontX) << c.name;
      ASSERT_GT(at.z, kSouthWall) << c.name;
      ASSERT_LT(at.z, kStandFrontNorth) << c.name;
    }
    // A player who never moved would pass all the bounds above. The farthest point counts, not the
    // last, since he may slide along a wall.
    EXPECT_GT(farthest, 15) << c.name << ": he did run";
  }
  VirtualController::ReleaseAll();
}

TEST_F(FootballLvlTest, EveryPointTheSpawnerMayChooseIsOnTheStewardsFloor) {
  NavigationSystem& nav = engine->System<NavigationSystem>();
  // Bakes here when loading left no mesh; without one every sample below would fail.
  if (!nav.hasMesh()) {
    ASSERT_EQ(nav.Bake(), BakeResult::Baked);
  }
  // The spawner's rectangle: its corners, its edges' middles and the centre spot.
  for (float x : {-70.0f, 0.0f, 70.0f})
    for (float z : {-50.0f, 2.0f, 54.0f}) {
      Vec3 onMesh;
      EXPECT_TRUE(nav.SamplePosition({x, 0, z}, 1.5f, &onMesh)) << x << ", " << z;
    }
  Vec3 onMesh;
  // Eight units behind the stand's front is more than the 1.5 search distance, so floor that ends
  // at the front cannot answer for this point.
  EXPECT_FALSE(nav.SamplePosition({0, 0, kStandFrontNorth + 8}, 1.5f, &onMesh)) << "no floor in the stand";
}

}  // namespace
}  // namespace pr
