/*
 * Drives objects through trigger colliders and checks which enter and exit callbacks reach which
 * side, how often and in what order. Most cases load a scene through Build, push the runner along
 * z with RunTo, and compare the strings that the ContactSpy components have collected. Contacts
 * come out of the physics step, so a move shows in a spy after a later Step and not at once. The
 * pointers that Build saves lead into the loaded scene, which is why Load comes before anything
 * that uses them. A second, parameterised group places a capsule against a box and checks the
 * overlap test itself at near misses and near touches.
 */
#include <gtest/gtest.h>

#include "PhysicsTestScene.h"
#include "support/EngineFixture.h"

namespace pr::test {
namespace {

// Holds the scene that most trigger cases share. The pointers are borrowed: the scene owns the
// objects, so bonus and bonusSpy must not be used after a test has destroyed the bonus.
class TriggerTest : public EngineFixture {
 protected:
  /// A 1 m trigger sphere at z = 5 and a runner on the ground at the origin.
  void Build(Scene& s) {
    AddGround(s);
    GameObject& b = s.CreateObject("Bonus");
    b.transform().localPosition = {0, 1, 5};
    b.AddComponent<SphereCollider>().isTrigger = true;
    bonus = &b;
    bonusSpy = &b.AddComponent<ContactSpy>();
    GameObject& p = AddMover(s, "Player", {0, 0, 0});
    player = &p;
    // AddMover supplies the CharacterController, and RunTo needs this pointer. A test that builds
    // its own scene has to set mover itself before calling RunTo.
    mover = p.GetComponent<CharacterController>();
    playerSpy = &p.AddComponent<ContactSpy>();
  }
  // Steps first and moves second, so the loop ends on a move that no physics step has seen yet; a
  // test that needs the contacts of that last move takes another Step. The loop has no limit on
  // its frames, so the mover must be able to reach z: something solid in the way, or a speed of
  // zero, would keep it here for good.
  void RunTo(float z, float speed = 6) {
    while (mover->transform().position().z < z) {
      Step();
      mover->Move({0, 0, speed * Time::kHeadlessFrameTime});
    }
  }

  GameObject* bonus = nullptr;
  GameObject* player = nullptr;
  CharacterController* mover = nullptr;
  ContactSpy* bonusSpy = nullptr;
  ContactSpy* playerSpy = nullptr;
};

TEST_F(TriggerTest, EnterAndExitArriveOnceEachOnBothSides) {
  // The run goes from z = 0 to 12 and the bonus sits at z = 5, so the runner passes right through
  // it. The three extra steps would expose a late repeat of either event.
  Load([&](Scene& s) { Build(s); });
  RunTo(12);
  Step(3);
  EXPECT_EQ(playerSpy->Triggers(), (std::vector<std::string>{"enter:Bonus", "exit:Bonus"}));
  EXPECT_EQ(bonusSpy->events, (std::vector<std::string>{"enter:Player", "exit:Player"}));
}

TEST_F(TriggerTest, StayingInsideRaisesNoMoreEnters) {
  Load([&](Scene& s) { Build(s); });
  RunTo(5);
  Step(30);
  EXPECT_EQ(playerSpy->Triggers(), (std::vector<std::string>{"enter:Bonus"}));
}

// Places the runner inside the bonus by hand, so there is one exact moment before the physics step
// and one after it. The spy must still be empty after SetPosition, and a single frame lasting one
// fixed step must deliver the enter.
TEST_F(TriggerTest, ArrivesAfterThePhysicsStepNotDuringTheMove) {
  Load([&](Scene& s) { Build(s); });
  Step();
  mover->transform().SetPosition({0, 0, 5});
  EXPECT_TRUE(playerSpy->Triggers().empty());
  engine->RunFrame(Time::kFixedStep);
  EXPECT_EQ(playerSpy->Triggers(), (std::vector<std::string>{"enter:Bonus"}));
}

struct GoneCase {
  const char* name;
  // A plain function pointer, which the lambdas below can convert to because they capture nothing.
  void (*takeAway)(GameObject& bonus);
};

class TakenAway : public TriggerTest, public ::testing::WithParamInterface<GoneCase> {};

TEST_P(TakenAway, ARemovedTriggerRaisesNothingMore) {
  Load([&](Scene& s) { Build(s); });
  RunTo(5);
  // The premise of the test: the contact must already exist when the bonus is taken away, or the
  // missing exit would prove nothing. No extra Step is needed, because the sphere is entered
  // before its centre at z = 5.
  ASSERT_EQ(playerSpy->Count("enter:Bonus"), 1);
  GetParam().takeAway(*bonus);
  RunTo(12);
  Step(3);
  EXPECT_EQ(playerSpy->Triggers(), (std::vector<std::string>{"enter:Bonus"})) << "no exit, no second enter";
}

// Three ways for a trigger to leave the world while a runner is inside it. The last one keeps the
// object active and switches off its collider alone, found through the Collider base type.
INSTANTIATE_TEST_SUITE_P(Ways, TakenAway,
                         ::testing::Values(GoneCase{"Destroyed", [](GameObject& b) { Destroy(b); }},
                                           GoneCase{"Deactivated", [](GameObject& b) { b.SetActive(false); }},
                                           GoneCase{
                                               "ColliderDisabled",
                                               [](GameObject& b) { b.GetComponent<Collider>()->SetEnabled(false); }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TriggerTest, ADestroyRequestedInACallbackStopsTheRestOfThatStep) {
  // Two runners reach the bonus in the same step; the first one to hear of it takes it.
  struct Taker : Component {
    void OnTriggerEnter(Collider& other) override {
      if (other.gameObject().name == "Bonus") Destroy(other.gameObject());
    }
  };
  // Counts enters through a pointer to the test's own int, so the number can still be read after
  // the bonus and this component on it are gone.
  struct Heard : Component {
    int* count;
    explicit Heard(int* c) : count(c) {}
    void OnTriggerEnter(Collider&) override { ++*count; }
  };
  int bonusHeard = 0;
  Load([&](Scene& s) {
    Build(s);
    bonus->AddComponent<Heard>(&bonusHeard);
    player->AddComponent<Taker>();
    GameObject& second = AddMover(s, "Second", {0.2f, 0, 0});
    second.AddComponent<Taker>();
  });
  Step();
  // Both runners are put inside the bonus between two steps, so one physics step finds both pairs.
  // Whichever pair is delivered first, its Taker destroys the bonus, and the other pair must then
  // be dropped: the count is 1 in either order.
  mover->transform().SetPosition({0, 0, 5});
  Find("Second")->transform().SetPosition({0.2f, 0, 5});
  Step();
  EXPECT_EQ(bonusHeard, 1) << "the bonus heard of one runner only";
  EXPECT_EQ(Find("Bonus"), nullptr);
}

TEST_F(TriggerTest, ADeactivatedRunnerHearsNothing) {
  Load([&](Scene& s) { Build(s); });
  Step();
  // Deactivated before it is moved, so the overlap arises while the runner is out of the world.
  // Both spies must stay empty through five steps, and the enter comes with the first step after
  // reactivation.
  player->SetActive(false);
  player->transform().SetPosition({0, 0, 5});
  Step(5);
  EXPECT_TRUE(playerSpy->Triggers().empty());
  EXPECT_TRUE(bonusSpy->events.empty());
  player->SetActive(true);
  Step();
  EXPECT_EQ(playerSpy->Triggers(), (std::vector<std::string>{"enter:Bonus"})) << "back in the world, it enters afresh";
}

TEST_F(TriggerTest, AMovingTriggerVolumeSeesStaticSolids) {
  ContactSpy* volumeSpy = nullptr;
  // A steward's trigger volume running into a hurdle.
  Load([&](Scene& s) {
    Build(s);
    AddBox(s, "Hurdle", {0, 0.4f, 8}, {3, 0.8f, 0.2f}).tag = "TrapY";
    GameObject& volume = s.CreateObject("Volume", &player->transform());
    // The volume rides 0.8 m ahead of the runner. With the runner at z = 7.3 its centre is at 8.1,
    // level with the back face of the hurdle, which spans 7.9 to 8.1. The counts ask for two names
    // only, so contacts met earlier on the way do not matter.
    volume.transform().localPosition = {0, 1, 0.8f};
    volume.AddComponent<SphereCollider>().isTrigger = true;
    volumeSpy = &volume.AddComponent<ContactSpy>();
  });
  RunTo(7.3f);
  Step();
  EXPECT_EQ(volumeSpy->Count("enter:Hurdle"), 1);
  EXPECT_EQ(volumeSpy->Count("enter:Player"), 0) << "never with the mover it rides on";
}

TEST_F(TriggerTest, ATriggerVolumeOnTheMoversOwnObjectMovesWithIt) {
  // Added before the mover, so it first joins the world as a static trigger.
  Load([&](Scene& s) {
    AddGround(s);
    AddBox(s, "Hurdle", {0, 0.4f, 4}, {3, 0.8f, 0.2f});
    GameObject& p = s.CreateObject("Player");
    auto& volume = p.AddComponent<SphereCollider>();
    volume.isTrigger = true;
    volume.center = {0, 1, 0};
    volume.radius = 0.8f;
    mover = &p.AddComponent<CharacterController>();
    mover->center = {0, 1, 0};
    playerSpy = &p.AddComponent<ContactSpy>();
  });
  // At z = 3.2 the sphere's centre is 0.7 m short of the hurdle's front face at 3.9 and 0.2 m
  // above its top at 0.8. The nearest edge is about 0.73 m away, inside the radius of 0.8. A
  // volume left behind at the origin would never touch it.
  RunTo(3.2f);
  Step();
  EXPECT_EQ(playerSpy->Triggers(), std::vector<std::string>{"enter:Hurdle"});
}

TEST_F(TriggerTest, StaticTriggersIgnoreStaticSolids) {
  Load([&](Scene& s) {
    AddGround(s).AddComponent<ContactSpy>();
    GameObject& b = s.CreateObject("Bonus");
    b.transform().localPosition = {0, 0, 0};
    // Centred at ground level, so the sphere does overlap the ground. Neither object has a body or
    // a mover, and such a pair must raise nothing.
    b.AddComponent<SphereCollider>().isTrigger = true;
    bonusSpy = &b.AddComponent<ContactSpy>();
  });
  Step(5);
  EXPECT_TRUE(bonusSpy->events.empty());
}

TEST_F(TriggerTest, IgnoredLayersRaiseNoTriggerContacts) {
  Load([&](Scene& s) {
    Build(s);
    bonus->layer = 5;
    player->layer = 12;
  });
  // Set after loading but before the first step, so the pair is already ignored when the runner
  // reaches the bonus.
  Physics::IgnoreLayerCollision(5, 12);
  RunTo(12);
  EXPECT_TRUE(playerSpy->Triggers().empty());
}

TEST_F(TriggerTest, ContactsComeInTheSameOrderEveryRun) {
  auto run = [&]() {
    std::vector<std::string> log;
    // The old engine is destroyed before the new one is built. Assigning straight over it would
    // construct the second while the first was still alive.
    engine.reset();
    engine = std::make_unique<Engine>();
    struct Logger : Component {
      // Points at the log of the current run. An entry reads like "M0>B3": the object that heard,
      // then the one it met.
      std::vector<std::string>* log;
      explicit Logger(std::vector<std::string>* l) : log(l) {}
      void OnTriggerEnter(Collider& o) override { log->push_back(gameObject().name + ">" + o.gameObject().name); }
    };
    Load([&](Scene& s) {
      AddGround(s);
      // Lays out eight columns 0.5 m apart and five rows 0.7 m apart, from z = 1.0 to 3.8; i / 8
      // is meant as whole division. The spheres overlap their neighbours, so a runner meets
      // several in one step and their order matters.
      for (int i = 0; i < 40; ++i) {
        GameObject& b = s.CreateObject("B" + std::to_string(i));
        b.transform().localPosition = {(i % 8) * 0.5f, 1, 1.0f + (i / 8) * 0.7f};
        b.AddComponent<SphereCollider>().isTrigger = true;
        b.AddComponent<Logger>(&log);
      }
      for (int i = 0; i < 6; ++i) AddMover(s, "M" + std::to_string(i), {i * 0.9f, 0, 0}).AddComponent<Logger>(&log);
    });
    // Forty moves of 0.15 m carry the runners 6 m ahead, past the last row, while they drift 0.8 m
    // sideways.
    for (int f = 0; f < 40; ++f) {
      Step();
      for (auto* cc : FindObjectsOfType<CharacterController>()) cc->Move({0.02f, 0, 0.15f});
    }
    return log;
  };
  std::vector<std::string> first = run();
  std::vector<std::string> second = run();
  // Two empty logs would be equal too, so the run must first prove that it produced plenty of
  // contacts.
  EXPECT_GT(first.size(), 40u);
  EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace pr::test

namespace pr::test {
namespace {

struct ShapePairCase {
  const char* name;
  CapsuleAxis axis;
  Vec3 capsuleAt;
  float boxYaw;  // degrees
  bool touches;
};

class CapsuleAgainstBox : public EngineFixture, public ::testing::WithParamInterface<ShapePairCase> {};

TEST_P(CapsuleAgainstBox, TouchesExactlyWhenTheShapesMeet) {
  // A 2 m box at the origin and a trigger capsule (radius 0.5, 3 m long) on a kinematic body.
  const ShapePairCase& c = GetParam();
  ContactSpy* spy = nullptr;
  Load([&](Scene& s) {
    AddBox(s, "Box", {}, {2, 2, 2}, Quat::Euler(0, c.boxYaw, 0));
    GameObject& o = s.CreateObject("Capsule");
    o.transform().localPosition = c.capsuleAt;
    auto& cap = o.AddComponent<CapsuleCollider>();
    cap.isTrigger = true;
    cap.radius = 0.5f;
    cap.height = 3;
    cap.direction = c.axis;
    // The kinematic body makes the capsule a moving object. Without it both shapes would be
    // static, a pair that raises no trigger contact.
    o.AddComponent<Rigidbody>().isKinematic = true;
    spy = &o.AddComponent<ContactSpy>();
  });
  Step();
  EXPECT_EQ(spy->Count("enter:Box"), c.touches ? 1 : 0);
}

// The capsule's axis reaches 1 m either way from its centre, and it touches when the box is within
// 0.5 m of that axis. The edge at (1, 1) is 0.42 m from (1.3, 1.3) and 0.57 m from (1.4, 1.4),
// although a square outline would overlap in both cases. Turned by 45 degrees, the box reaches
// 1.41 m along z, leaving 0.39 m at 1.8 and 0.59 m at 2.0. Upright at y = 2.45, the axis ends at
// 1.45, which is 0.45 m above the top.
INSTANTIATE_TEST_SUITE_P(Placements, CapsuleAgainstBox,
                         ::testing::Values(ShapePairCase{"SideNear", CapsuleAxis::Y, {0, 0, 1.4f}, 0, true},
                                           ShapePairCase{"SideFar", CapsuleAxis::Y, {0, 0, 1.6f}, 0, false},
                                           ShapePairCase{"LyingOnTop", CapsuleAxis::X, {0, 1.45f, 0}, 0, true},
                                           ShapePairCase{"LyingAbove", CapsuleAxis::X, {0, 1.55f, 0}, 0, false},
                                           ShapePairCase{"EdgeNear", CapsuleAxis::Y, {1.3f, 0, 1.3f}, 0, true},
                                           ShapePairCase{"EdgeFar", CapsuleAxis::Y, {1.4f, 0, 1.4f}, 0, false},
                                           ShapePairCase{"TurnedBoxCornerNear", CapsuleAxis::Y, {0, 0, 1.8f}, 45, true},
                                           ShapePairCase{"TurnedBoxCornerFar", CapsuleAxis::Y, {0, 0, 2.0f}, 45, false},
                                           ShapePairCase{"EndCapOverTheTop", CapsuleAxis::Y, {0, 2.45f, 0}, 0, true},
                                           ShapePairCase{"EndCapClear", CapsuleAxis::Y, {0, 2.55f, 0}, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pr::test
