// The physics and navigation demonstration: sixty stewards chase a runner round a full-size pitch
// with its boards, goals and hurdles, over a field of 400 trigger coins, while the ball rolls about.
#include "scenes/dev/DevScenes.h"

#include <cmath>
#include <memory>

#include "platform/animation/Animator.h"
#include "platform/animation/HumanoidBuilder.h"
#include "platform/math/Random.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Environment.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/stadium/StadiumProps.h"

namespace pr::scenes {
namespace {

constexpr int kChasers = 60;
constexpr int kCoinColumns = 25, kCoinRows = 16;  // 400 triggers

/// Runs a figure of eight over the pitch.
class DemoTarget : public Component {
 public:
  void Update() override {
    float t = static_cast<float>(Time::Now());
    // The z wave runs at twice the rate of the x wave, which draws the eight: 36 m to either side,
    // 21 m up and down the field, once round in about 48 s.
    Vec3 at{36 * std::sin(0.13f * t), 0, 21 * std::sin(0.26f * t)};
    // Has to be taken before SetPosition, or the difference would be zero and the figure would
    // neither turn nor animate.
    Vec3 moved = at - transform().position();
    transform().SetPosition(at);
    // A step under about a millimetre has no dependable direction, so the last heading is kept.
    if (moved.Flat().SqrLength() > 1e-6f) transform().SetRotation(Quat::LookRotation(moved.Flat()));
    // Speed is distance over frame time, with a floor on the time so a zero delta can't divide by
    // zero. Along the eight it swings between about 3.3 and 7.2 m/s, enough to pass through both
    // Run and Sprint.
    if (auto* anim = GetComponent<Animator>()) anim->SetFloat("speed", moved.Length() / std::max(Time::Delta(), 1e-4f));
  }
};

/// Steers its agent at the target every physics step, and runs or stands by its speed.
class DemoChaser : public Component {
 public:
  Ref<GameObject> target;

  void FixedUpdate() override {
    auto* agent = GetComponent<NavMeshAgent>();
    if (agent && target) agent->SetDestination(target->transform().position());
  }
  void Update() override {
    auto* agent = GetComponent<NavMeshAgent>();
    auto* anim = GetComponent<Animator>();
    // Uses the agent's actual velocity, not its speed setting, so a steward who has stopped also
    // stands still in the animation.
    if (agent && anim) anim->SetFloat("speed", agent->velocity().Length());
  }
};

/// A coin that disappears for a few seconds when someone runs through it.
class DemoCoin : public Component {
 public:
  // Any collider that enters counts, whoever it belongs to. Only the child model is hidden; the
  // coin object stays active and keeps its trigger and its timer.
  void OnTriggerEnter(Collider&) override {
    Transform* look = transform().childCount() > 0 ? transform().GetChild(0) : nullptr;
    // A hidden model means the coin is already taken, so a second visitor within the three seconds
    // doesn't schedule another return.
    if (!look || !look->gameObject().activeSelf()) return;
    look->gameObject().SetActive(false);
    Schedule("show", 3, [look = Ref<GameObject>(look->gameObject())] {
      if (look) look->SetActive(true);
    });
  }
};

/// Gives the ball a push every few seconds so it keeps rolling.
class DemoKicker : public Component {
 public:
  void Start() override {
    ScheduleRepeating("kick", 0.5f, 3.5f, [this] {
      auto* body = GetComponent<Rigidbody>();
      if (!body) return;
      // Aims at a random point in the middle 40 by 24 m, so kicks tend to bring the ball back:
      // from x = 45 the push always points towards smaller x. Flat drops the height, keeping the
      // push level.
      Vec3 toCentre = (Vec3{Random::Range(-20.0f, 20.0f), 0, Random::Range(-12.0f, 12.0f)} - transform().position()).Flat();
      // VelocityChange ignores mass, so the random factor is directly the speed added, in m/s.
      body->AddForce(toCentre.Normalized() * Random::Range(6.0f, 11.0f), ForceMode::VelocityChange);
    });
  }
};

// Builds the states driven by the "speed" value that DemoTarget and DemoChaser set. The thresholds
// overlap on purpose: at 5.2 a figure stays in Run or Sprint, whichever it is in, so small changes
// of speed don't make it flicker. Idle reaches Sprint only by way of Run.
std::shared_ptr<const AnimatorController> RunnerController() {
  auto c = std::make_shared<AnimatorController>();
  c->AddFloat("speed");
  c->AddState("Idle", Pose::Idle, 2.4f);
  c->AddState("Run", Pose::Run, 0.7f);
  c->AddState("Sprint", Pose::Sprint, 0.7f);
  c->AddTransition("Idle", "Run").WhenGreater("speed", 0.6f);
  c->AddTransition("Run", "Idle").WhenLess("speed", 0.3f);
  c->AddTransition("Run", "Sprint").WhenGreater("speed", 5.5f);
  c->AddTransition("Sprint", "Run").WhenLess("speed", 5.0f);
  return c;
}

void AddLightAndCamera(Scene& scene) {
  GameObject& env = scene.CreateObject("Environment");
  auto& e = env.AddComponent<Environment>();
  e.skyTop = Color::Bytes(40, 80, 150);
  e.skyHorizon = Color::Bytes(170, 195, 225);
  GameObject& sun = scene.CreateObject("Sun");
  sun.transform().SetLocalEulerAngles({50, 35, 0});
  auto& light = sun.AddComponent<Light>();
  light.intensity = 1.05f;
  light.shadowDistance = 70;
  GameObject& cam = scene.CreateObject(names::MainCamera);
  cam.tag = tags::MainCamera;
  cam.transform().SetPosition({0, 46, -64});
  cam.transform().LookAt({0, 0, 5});
  auto& camera = cam.AddComponent<Camera>();
  camera.fieldOfView = 50;
  camera.farClipPlane = 600;
}

void AddGround(Scene& scene) {
  GameObject& ground = scene.CreateObject("Ground");
  auto& floor = ground.AddComponent<BoxCollider>();
  floor.size = {130, 1, 100};
  // Half the one-metre thickness is sunk, which puts the top face at y = 0, the level the figures
  // and coins are placed on.
  floor.center = {0, -0.5f, 0};
}

void AddCoins(Scene& scene) {
  auto gold = Material::Make(Color::Bytes(255, 200, 40));
  gold->emission = Color{0.25f, 0.18f, 0.02f};
  // All 400 coins share this one material, so they can be drawn in batches.
  gold->enableInstancing = true;
  for (int i = 0; i < kCoinColumns; ++i) {
    for (int j = 0; j < kCoinRows; ++j) {
      GameObject& coin = scene.CreateObject("Coin");
      // The grid is centred: x runs from -48 to 48 and z from -30 to 30, in steps of 4 m.
      coin.transform().localPosition = {-48 + 4.0f * i, 0, -30 + 4.0f * j};
      auto& trigger = coin.AddComponent<BoxCollider>();
      trigger.isTrigger = true;
      trigger.size = {0.9f, 1.2f, 0.9f};
      // Raises the 1.2 m box by half its height, so it reaches from the grass upwards.
      trigger.center = {0, 0.6f, 0};
      coin.AddComponent<DemoCoin>();
      // Must stay the coin's first child, because DemoCoin hides child 0. The quarter turn stands
      // the flat disc on its edge.
      Solid(scene, "CoinLook", Mesh::Cylinder(), gold, {0, 0.35f, 0}, {0.7f, 0.03f, 0.7f}, &coin.transform())
          .transform()
          .SetLocalEulerAngles({90, 0, 0});
    }
  }
}

GameObject& AddRunner(Scene& scene) {
  HumanoidBuilder builder;
  builder.controller = RunnerController();
  builder.colors.shirt = Color::Bytes(210, 30, 40);
  builder.colors.shorts = Color::Bytes(30, 30, 40);
  builder.colors.socks = Color::White();
  HumanoidFigure& figure = builder.Create(scene, "Runner");
  figure.gameObject().AddComponent<DemoTarget>();
  return figure.gameObject();
}

void AddChasers(Scene& scene, GameObject& target) {
  HumanoidBuilder builder;
  builder.controller = RunnerController();
  builder.colors.shirt = Color::Bytes(240, 230, 30);  // high-visibility jackets
  builder.colors.shorts = Color::Bytes(25, 25, 35);
  builder.colors.socks = Color::Bytes(25, 25, 35);
  for (int i = 0; i < kChasers; ++i) {
    HumanoidFigure& figure = builder.Create(scene, "Steward");
    GameObject& o = figure.gameObject();
    float side = i % 2 == 0 ? -1.0f : 1.0f;
    // Even numbers line up on one long side and odd ones on the other. The integer division gives
    // each pair the same x: 0 and 1 stand at -48, 58 and 59 at 47.7.
    o.transform().localPosition = {-48 + 3.3f * static_cast<float>(i / 2), 0, side * 31};
    o.transform().SetLocalEulerAngles({0, side < 0 ? 0.0f : 180.0f, 0});
    auto& agent = o.AddComponent<NavMeshAgent>();
    // The spread of speeds strings the pack out; only agents faster than 5.5 can reach the Sprint
    // state.
    agent.speed = Random::Range(3.8f, 6.2f);
    agent.acceleration = 10;
    agent.angularSpeed = 400;
    agent.radius = 0.45f;
    agent.height = 1.9f;
    agent.stoppingDistance = 1.2f;
    AddPersonBody(o);
    auto& rb = o.AddComponent<Rigidbody>();
    // The agent does the moving, so the body is kinematic and weightless; otherwise the simulation
    // would pull against it.
    rb.isKinematic = true;
    rb.useGravity = false;
    o.AddComponent<DemoChaser>().target = Ref<GameObject>(target);
  }
}

}  // namespace

void BuildPhysicsDemo(Scene& scene) {
  AddLightAndCamera(scene);
  AddGround(scene);
  AddPitch(scene, PitchView::Stadium);
  AddGoals(scene);
  AddBoards(scene);
  AddHurdlesAndCones(scene);
  AddStands(scene);
  AddFloodlights(scene);
  AddCoins(scene);
  // The kicker needs a Rigidbody on the ball and skips its kick when there is none.
  PlaceBall(scene, {3, 0, 2}).AddComponent<DemoKicker>();
  // The runner comes before the chasers, since each of them is given a reference to it.
  GameObject& runner = AddRunner(scene);
  AddChasers(scene, runner);
}

}  // namespace pr::scenes
