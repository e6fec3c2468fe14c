// The frame order that game behaviour relies on, pinned with a spy component.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/EngineFixture.h"

namespace pr::test {
namespace {

// Steps an engine holding logging components and a logging system, then compares the calls they
// made with the expected order. Components and systems append to this one list, as "id:hook" or
// "sys:hook", so it shows how their calls interleave. Scenes are built through Load and frames run
// through Step. The list is global and outlives each fixture, so SetUp empties it, and a test
// empties it again when only the later calls matter.
std::vector<std::string> g_calls;

class Spy : public Component {
 public:
  explicit Spy(std::string id) : id_(std::move(id)) {}
  void Awake() override { Log("Awake"); }
  void OnEnable() override { Log("OnEnable"); }
  // The three things begun here surface at different times: the zero-delay call and the first
  // EndOfFrame come in the same frame as Start, the first NextFrame one frame later.
  void Start() override {
    Log("Start");
    StartRoutine(Frames());
    StartRoutine(EndOfFrames());
    Schedule("op", 0.0f, [this] { Log("Scheduled"); });
  }
  void FixedUpdate() override { Log("FixedUpdate"); }
  void Update() override { Log("Update"); }
  void LateUpdate() override { Log("LateUpdate"); }
  void OnDisable() override { Log("OnDisable"); }
  void OnDestroy() override { Log("OnDestroy"); }

 private:
  Routine Frames() {
    for (;;) {
      // Waiting before logging means that a routine started in frame 1 logs for the first time in
      // frame 2, after that frame's Update.
      co_await NextFrame();
      Log("NextFrame");
    }
  }
  Routine EndOfFrames() {
    for (;;) {
      co_await EndOfFrame();
      Log("EndOfFrame");
    }
  }
  void Log(const char* what) { g_calls.push_back(id_ + ":" + what); }
  std::string id_;
};

// Records where the systems' hooks fall among the components' calls.
class SpySystem : public Subsystem {
 public:
  void ReadInput() override { g_calls.push_back("sys:ReadInput"); }
  void PhysicsStep(float) override { g_calls.push_back("sys:PhysicsStep"); }
  void BeforeUpdate(float) override { g_calls.push_back("sys:BeforeUpdate"); }
  void AfterLateUpdate(float) override { g_calls.push_back("sys:AfterLateUpdate"); }
  void Render() override { g_calls.push_back("sys:Render"); }
};

class EngineFrame : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    g_calls.clear();
    // Every test in this fixture therefore has "sys:" entries in its log, and a full comparison
    // has to list them or filter them out.
    engine->AddSystem(std::make_unique<SpySystem>());
  }
};

TEST_F(EngineFrame, CreatesAllComponentsOfABuiltSceneAfterTheBuilderSetTheirFields) {
  Load([](Scene& s) {
    s.CreateObject("a").AddComponent<Spy>("a");
    s.CreateObject("b").AddComponent<Spy>("b");
    EXPECT_TRUE(g_calls.empty()) << "nothing is created while the builder runs";
  });
  // Each component gets Awake and OnEnable as a pair before the next one is created. Start is
  // absent because no frame has run yet.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable"}));
}

TEST_F(EngineFrame, RunsEachStepInTheDocumentedOrder) {
  Load([](Scene& s) { s.CreateObject("a").AddComponent<Spy>("a"); });
  g_calls.clear();
  // The time left over from one frame carries into the next: 0.0333 - 0.02 leaves 0.0133, and
  // 0.0133 + 0.0333 = 0.0467 holds two steps.
  Step(2);
  // 1/30 s holds one whole 0.02 s physics step in the first frame and two in the second.
  std::vector<std::string> expected = {
      "sys:ReadInput", "a:Start", "a:FixedUpdate", "sys:PhysicsStep", "sys:BeforeUpdate", "a:Update",
      "a:Scheduled", "a:LateUpdate", "sys:AfterLateUpdate", "sys:Render", "a:EndOfFrame",
      "sys:ReadInput", "a:FixedUpdate", "sys:PhysicsStep", "a:FixedUpdate", "sys:PhysicsStep",
      "sys:BeforeUpdate", "a:Update", "a:NextFrame", "a:LateUpdate", "sys:AfterLateUpdate", "sys:Render",
      "a:EndOfFrame"};
  EXPECT_EQ(g_calls, expected);
}

TEST_F(EngineFrame, StartsEveryComponentBeforeAnyPerFrameCall) {
  Load([](Scene& s) {
    s.CreateObject("a").AddComponent<Spy>("a");
    s.CreateObject("b").AddComponent<Spy>("b");
  });
  g_calls.clear();
  Step();
  // Gives the index of the first matching entry, or the list's size when there is none, so a
  // missing "b:Start" fails the comparison instead of passing.
  auto pos = [](const std::string& call) { return std::find(g_calls.begin(), g_calls.end(), call) - g_calls.begin(); };
  EXPECT_LT(pos("b:Start"), pos("a:FixedUpdate"));
}

TEST_F(EngineFrame, DeactivatingDisablesAndReactivatingEnablesWithoutANewStart) {
  GameObject* object = nullptr;
  Load([&](Scene& s) { object = &s.CreateObject("a"); object->AddComponent<Spy>("a"); });
  Step();
  g_calls.clear();
  // OnDisable is logged at once, before the next frame's ReadInput. The routines begun in Start
  // fall silent too: the expected list has no NextFrame or EndOfFrame entry.
  object->SetActive(false);
  Step();
  object->SetActive(true);
  // No per-frame call while inactive; no second Awake or Start after.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a:OnDisable", "sys:ReadInput", "sys:PhysicsStep", "sys:PhysicsStep",
                                               "sys:BeforeUpdate", "sys:AfterLateUpdate", "sys:Render", "a:OnEnable"}));
}

TEST_F(EngineFrame, AnInactiveObjectIsCreatedWhenItFirstBecomesActive) {
  GameObject* object = nullptr;
  Load([&](Scene& s) {
    object = &s.CreateObject("late");
    object->AddComponent<Spy>("late");
    // Switched off while the builder still runs, so the component has not been created yet. The
    // log is not cleared after Load, so the count of 0 below covers the load as well as the frame.
    object->SetActive(false);
  });
  Step();
  EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "late:Awake"), 0);
  // Creation happens inside this call; no frame runs before the count is taken again.
  object->SetActive(true);
  EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "late:Awake"), 1);
}

TEST_F(EngineFrame, DestroyTakesEffectAtTheEndOfTheFrame) {
  GameObject* object = nullptr;
  Load([&](Scene& s) { object = &s.CreateObject("a"); object->AddComponent<Spy>("a"); });
  Step();
  g_calls.clear();
  Ref<GameObject> ref(object);
  scene().Destroy(*object);
  EXPECT_TRUE(ref) << "still there until the frame ends";
  Step();
  EXPECT_FALSE(ref);
  // Guards the index below: size() is unsigned, so subtracting 2 from a shorter list would wrap
  // around. Only the last two entries are compared, which places the removal after Render and
  // everything else in the frame.
  ASSERT_GE(g_calls.size(), 2u);
  EXPECT_EQ(g_calls[g_calls.size() - 2], "a:OnDisable");
  EXPECT_EQ(g_calls.back(), "a:OnDestroy");
}

// Components of types that override only some per-frame hooks, to check which get called and when.
class UpdateOnly : public Component {
 public:
  explicit UpdateOnly(std::string id) : id_(std::move(id)) {}
  void Update() override {
    g_calls.push_back(id_ + ":Update");
    if (spawnOnUpdate) {
      // Cleared before the spawn so that one request makes one object. The new component begins
      // with its own flag false and does not spawn in turn.
      spawnOnUpdate = false;
      gameObject().scene().CreateObject("spawned").AddComponent<UpdateOnly>("spawned");
    }
  }
  bool spawnOnUpdate = false;

 private:
  std::string id_;
};
// Gets its Update only by inheritance, so the order test also shows that a hook overridden in a
// base class is still called.
class LateOnly : public UpdateOnly {
 public:
  using UpdateOnly::UpdateOnly;
  void LateUpdate() override { g_calls.push_back("late-only:LateUpdate"); }
};
// Has a Start but no per-frame hook; placed between other components, it must not disturb their
// order.
class NoFrameHooks : public Component {
 public:
  void Start() override { g_calls.push_back("none:Start"); }
};

TEST_F(EngineFrame, PerFrameHooksRunInCreationOrderAcrossComponentTypes) {
  Load([](Scene& s) {
    s.CreateObject("a").AddComponent<Spy>("a");
    s.CreateObject("none").AddComponent<NoFrameHooks>();
    s.CreateObject("b").AddComponent<UpdateOnly>("b");
    s.CreateObject("c").AddComponent<LateOnly>("c");  // inherits b's Update
    s.CreateObject("d").AddComponent<Spy>("d");
  });
  Step();
  std::vector<std::string> hooks;
  // The prefix test is needed because "sys:BeforeUpdate" and "sys:AfterLateUpdate" also end in
  // "Update". The suffix tests drop the Awake and OnEnable calls left from Load, along with the
  // routine and scheduled entries.
  for (const auto& call : g_calls)
    if (!call.starts_with("sys:") && (call.ends_with("Update") || call.ends_with("Start"))) hooks.push_back(call);
  EXPECT_EQ(hooks, (std::vector<std::string>{"a:Start", "none:Start", "d:Start", "a:FixedUpdate", "d:FixedUpdate",
                                             "a:Update", "b:Update", "c:Update", "d:Update", "a:LateUpdate",
                                             "late-only:LateUpdate", "d:LateUpdate"}));
}

TEST_F(EngineFrame, AComponentAddedDuringUpdatesRunsFromTheNextFrameAndAGoneOneStops) {
  UpdateOnly* spawner = nullptr;
  GameObject* doomed = nullptr;
  Load([&](Scene& s) {
    spawner = &s.CreateObject("spawner").AddComponent<UpdateOnly>("spawner");
    doomed = &s.CreateObject("doomed");
    doomed->AddComponent<UpdateOnly>("doomed");
  });
  // The spawn happens in the middle of the frame's Update calls. "doomed" still gets its call
  // after it, and "spawned" gets none until a later frame.
  spawner->spawnOnUpdate = true;
  Step();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"sys:ReadInput", "sys:PhysicsStep", "sys:BeforeUpdate",
                                               "spawner:Update", "doomed:Update", "sys:AfterLateUpdate",
                                               "sys:Render"}));
  g_calls.clear();
  scene().Destroy(*doomed);
  Step();
  // The frame in which "doomed" goes away is not compared; the next one must run without it and
  // with the spawned component last.
  g_calls.clear();
  Step();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"sys:ReadInput", "sys:PhysicsStep", "sys:PhysicsStep",
                                               "sys:BeforeUpdate", "spawner:Update", "spawned:Update",
                                               "sys:AfterLateUpdate", "sys:Render"}));
}

// A system made on first use inside another system's hook joins from the next walk on.
class LateSystem : public Subsystem {
 public:
  void Render() override { g_calls.push_back("late:Render"); }
};
class MakesASystem : public Subsystem {
 public:
  // Asked for in every frame, though only the first request makes the system.
  void BeforeUpdate(float) override { Engine::Current().System<LateSystem>(); }
};

TEST_F(EngineFrame, ASystemAddedDuringAHookJoinsSafely) {
  engine->AddSystem(std::make_unique<MakesASystem>());
  Load([](Scene&) {});
  Step(2);
  // Two frames give two calls: the system joins in time for the first frame's Render, which comes
  // after BeforeUpdate, and the second request adds no duplicate.
  EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "late:Render"), 2);
}

TEST_F(EngineFrame, TimeScaleSlowsGameTimeButNotRealTime) {
  Load([](Scene&) {});
  Time::SetScale(0.5f);
  Step(30);
  // Thirty frames of 1/30 s add up to 1 s of real time and, at half scale, 0.5 s of game time; the
  // tolerance absorbs the rounding of the sums.
  EXPECT_NEAR(Time::Now(), 0.5, 1e-4);
  EXPECT_NEAR(Time::UnscaledNow(), 1.0, 1e-4);
}

}  // namespace
}  // namespace pr::test
