/*
 * Checks the intro that runs the player through a chain of waypoints and then hands the match
 * over, and the hall that stops him on a mark. The intro's phase counts the finished legs; after
 * the fourth it starts the spawner, shows the controls, adds opening points and clears the static
 * cinematic_on. Tests either step frames or call RunLegs with a long time of their own. The hall's
 * trigger is called by hand.
 */
#include "run/StartCinematic.h"

#include "pitch/MoneyMaddnessScale.h"
#include "platform/physics/BoxCollider.h"
#include "run/EnemyGenerator.h"
#include "run/Hall.h"
#include "run/CameraMove.h"
#include "run/StewardFixture.h"

namespace pr::test {
namespace {

class Intro : public StewardFixture {
 protected:
  void TearDown() override {
    MoneyMaddnessScale::values.clear();
    StartCinematic::cinematic_on = true;
    StewardFixture::TearDown();
  }

  void BuildIntro(bool tutorial) {
    Build(0, [tutorial](Scene& scene) {
      GameObject& rig = scene.CreateObject("rig");
      StartCinematic& intro = rig.AddComponent<StartCinematic>();
      intro.lrnlvl = tutorial;
      intro.Player = scene.Find("Player");
      // The waypoints are children of the rig, which stays at the origin, so their local positions
      // are also world positions.
      auto point = [&](const char* name, Vec3 at) {
        GameObject& p = scene.CreateObject(name, &rig.transform());
        p.transform().localPosition = at;
        return Ref<GameObject>(&p);
      };
      intro.runpoint = point("run", {0, 0, 3});
      intro.jumppoint = point("jump", {0, 0, 8});
      intro.runpoint1 = point("sprint", {0, 0, 24});
      intro.runpoint2 = point("on", {4, 0, 27});
      GameObject& spawner = scene.CreateObject("spawner");
      // Stopped here, with the controls hidden below, so both have to change before handedOver
      // reports true.
      spawner.AddComponent<EnemyGenerator>().stop = true;
      intro.enemyGen = spawner.GetComponent<EnemyGenerator>();
      GameObject& controls = scene.CreateObject("controls");
      controls.SetActive(false);
      intro.controls = &controls;
    });
    intro = scene().FindObjectOfType<StartCinematic>();
  }
  Vec3 runner() const { return intro->Player->transform().position(); }
  bool handedOver() const { return !intro->enemyGen->stop && intro->controls->activeSelf(); }

  StartCinematic* intro = nullptr;
};

TEST_F(Intro, RunsItsLegsAtTheirSpeedsAndHandsOverAtTheEnd) {
  BuildIntro(false);
  // Cleared first, so that finding it true after one frame proves the start of the scene set it.
  StartCinematic::cinematic_on = false;
  Step();
  EXPECT_TRUE(StartCinematic::cinematic_on) << "set again when the scene starts";
  EXPECT_NEAR(runner().z, 3.0f / 30, 1e-4f) << "the first leg runs at 3 m/s";
  StepSeconds(1.0f);  // arrives at the run point (1 s) and starts the jump
  EXPECT_EQ(intro->phase, 1);
  EXPECT_FALSE(handedOver());
  std::vector<int> legs;
  // The limit of 600 frames, 20 s, keeps an intro that does not finish from hanging the test. A
  // phase is noted when it differs from the last one, so a skipped or repeated leg shows in the
  // list.
  for (int i = 0; i < 600 && StartCinematic::cinematic_on; ++i) {
    Step();
    if (legs.empty() || legs.back() != intro->phase) legs.push_back(intro->phase);
  }
  EXPECT_EQ(legs, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(runner(), (Vec3{4, 0, 27}));
  EXPECT_TRUE(handedOver());
  ASSERT_EQ(MoneyMaddnessScale::values.size(), 1u);
  EXPECT_GE(MoneyMaddnessScale::values[0], 60);
  EXPECT_LE(MoneyMaddnessScale::values[0], 70);
}

TEST_F(Intro, OneLongFrameRunsEveryLegItCovers) {
  BuildIntro(false);
  Step();
  // Every leg gets the full 1.7 s, not what the one before left over. The first could cover 5.1 m
  // and stops at 3, the second could cover 8.5 m and stops at 8, and the third goes 8 × 1.7 = 13.6
  // m to z 21.6, short of its point at 24.
  intro->RunLegs(1.7f);  // 3 m at 3 m/s, then 5 m at 5 m/s ends on the jump point; 8 m/s runs on
  EXPECT_EQ(intro->phase, 2);
  EXPECT_NEAR(runner().z, 8 + 8 * 1.7f, 1e-3f);
  intro->RunLegs(10);
  EXPECT_EQ(intro->phase, 4);
  EXPECT_EQ(runner(), (Vec3{4, 0, 27})) << "ends exactly on the last waypoint";
  EXPECT_FALSE(StartCinematic::cinematic_on);
  EXPECT_TRUE(handedOver());
  // A further call after the last leg must not add opening points a second time.
  intro->RunLegs(10);
  EXPECT_EQ(MoneyMaddnessScale::values.size(), 1u) << "one hand-over";
}

TEST_F(Intro, TheTutorialHasNoIntroAndNoHandOver) {
  BuildIntro(true);
  // Longer than the whole intro would take, so a late start or hand-over would show as well.
  StepSeconds(12);
  EXPECT_FALSE(StartCinematic::cinematic_on);
  EXPECT_EQ(intro->phase, 0);
  EXPECT_EQ(runner(), (Vec3{}));
  EXPECT_FALSE(handedOver());
  EXPECT_TRUE(intro->enemyGen->stop);
  for (float v : MoneyMaddnessScale::values) EXPECT_LT(v, 60) << "no opening points (a dance may score)";
}

TEST_F(Intro, TheHallFreezesThePlayerOnItsMarkOnce) {
  Build(0, [](Scene& scene) {
    GameObject& cam = scene.CreateObject("cam");
    cam.AddComponent<CameraMove>();
    GameObject& hallObject = scene.CreateObject("hall");
    Hall& hall = hallObject.AddComponent<Hall>();
    hall.h1 = &scene.CreateObject("mark");
    hall.h1->transform().localPosition = {3, 0, 9};
    hall.cam = &cam;
    hall.cam_point = {1, 20, 2};
    for (Ref<GameObject>* block : {&hall.BlockA, &hall.BlockB}) {
      *block = &scene.CreateObject("block");
      (*block)->SetActive(false);
    }
    // Templates are made inactive, and the count below takes active objects alone, so a pickup
    // counts once the hall has switched it on.
    auto pickup = [](const char* name) {
      return [name](Scene& s) -> GameObject& {
        GameObject& g = s.CreateObject(name);
        g.SetActive(false);
        return g;
      };
    };
    hall.health_prefab = pickup("health");
    hall.energy_prefab = pickup("energy");
    scene.Find("Player")->AddComponent<BoxCollider>();
    // A second collider without a Player, to show that touching the trigger is not enough.
    scene.CreateObject("someone").AddComponent<BoxCollider>();
  });
  Hall* hall = scene().FindObjectOfType<Hall>();
  hall->OnTriggerEnter(*scene().Find("someone")->GetComponent<Collider>());
  EXPECT_FALSE(player->dont_move) << "only the player sets it off";
  hall->OnTriggerEnter(*player->GetComponent<Collider>());
  EXPECT_TRUE(player->dont_move);
  // x and z come from the mark, while the height is the hall's own 1.46 and not the mark's 0.
  EXPECT_EQ(player->transform().position(), (Vec3{3, 1.46f, 9}));
  auto count = [&](const char* name) {
    int n = 0;
    for (const auto& o : scene().objects())
      if (o->name == name && o->activeSelf()) ++n;
    return n;
  };
  EXPECT_EQ(count("health"), 2);
  EXPECT_EQ(count("energy"), 2);
  EXPECT_EQ(count("block"), 2);
  CameraMove* glide = scene().Find("cam")->GetComponent<CameraMove>();
  EXPECT_TRUE(glide->move);
  EXPECT_EQ(glide->movepoint, (Vec3{1, 20, 2}));
  hall->OnTriggerEnter(*player->GetComponent<Collider>());
  EXPECT_EQ(count("health"), 2) << "it fires once";
  // The hall is looked up after one more frame, by which time it has to be gone from the scene.
  Step();
  EXPECT_EQ(scene().FindObjectOfType<Hall>(), nullptr);
}

}  // namespace
}  // namespace pr::test
