#include "app/Autoplay.h"

#include "platform/input/VirtualController.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Subsystem.h"
#include "run/EnemyCount.h"
#include "run/EnemyMove.h"

namespace pr::app {
namespace {

constexpr float kHurdleReach = 5;     // metres: a hurdle this near is worth aiming at
constexpr float kHurdleCone = 60;     // degrees off the chosen way that still bends onto it
constexpr float kQuitAfterRun = 2;    // seconds of the run-over panel before a headless bot quits

Vec3 Flee(const AutoplayView& view) {
  Vec3 away;
  for (Vec3 s : view.stewards) {
    Vec3 d = (view.player - s).Flat();
    float dist = d.Length();
    if (dist > AutoplayBrain::kSight || dist < 1e-3f) continue;
    away += d.Normalized() * (1.0f / (dist * dist));
  }
  return away;
}

/// Pushes back from the pitch edges, growing as the player nears them.
Vec3 Edges(Vec3 p) {
  auto push = [](float pos, float half) {
    float margin = 10;
    if (pos > half - margin) return -(pos - (half - margin)) / margin;
    if (pos < -half + margin) return (-half + margin - pos) / margin;
    return 0.0f;
  };
  return {push(p.x, AutoplayBrain::kHalfLength), 0, push(p.z, AutoplayBrain::kHalfWidth)};
}

}  // namespace

AutoplayMove AutoplayBrain::Decide(const AutoplayView& view) {
  ++frame_;
  AutoplayMove move;
  if (view.runOver) return move;
  Vec3 way = Flee(view) * 40.0f + Edges(view.player) * 0.6f;
  if (way.Length() < 0.05f) way = lastDirection_ + Edges(view.player);  // nobody near: keep going
  way = way.Flat().Normalized();
  if (way.SqrLength() == 0) way = {0, 0, 1};
  // A hurdle close ahead is taken straight on: the player vaults it and the stewards must too.
  for (Vec3 h : view.hurdles) {
    Vec3 to = (h - view.player).Flat();
    if (to.Length() > kHurdleReach || to.Length() < 0.2f) continue;
    if (AngleDegrees(to, way) <= kHurdleCone) {
      way = to.Normalized();
      break;
    }
  }
  lastDirection_ = way;
  move.stick = {way.x, way.z};
  move.tap = view.held && frame_ % kTapEvery == 0;
  return move;
}

namespace {

class AutoplaySystem : public Subsystem {
 public:
  explicit AutoplaySystem(bool headless) : headless_(headless) {}

  /// What the match shows, gathered once per scene: the player, the registry's prompts, every
  /// steward figure (pooled ones too) and the hurdles.
  void SceneBuilt() override {
    overFor_ = 0;
    Scene& scene = Engine::Current().scene();
    player_ = scene.FindIncludingInactive("Player");
    registry_ = scene.FindObjectOfType<EnemyCount>(true);
    stewards_.clear();
    for (EnemyMove* e : scene.FindObjectsOfType<EnemyMove>(true)) stewards_.emplace_back(&e->gameObject());
    hurdles_.clear();
    for (GameObject* h : scene.FindAllWithTag("TrapY")) hurdles_.emplace_back(h);
  }

  void AfterLateUpdate(float) override {
    GameObject* player = player_.get();
    EnemyCount* registry = registry_.get();
    if (!player || !registry) return;  // not the match: the bot waits
    AutoplayView view = Look(*player, *registry);
    if (view.runOver) {
      VirtualController::ReleaseAll();
      overFor_ += Time::UnscaledDelta();
      if (headless_ && overFor_ >= kQuitAfterRun) Engine::Current().RequestQuit();
      return;
    }
    AutoplayMove move = brain_.Decide(view);
    VirtualController::SetJoystick(move.stick);
    if (move.tap) VirtualController::Tap();
  }

  int Order() const override { return 1000; }

 private:
  AutoplayView Look(GameObject& player, const EnemyCount& registry) const {
    AutoplayView view;
    view.player = player.transform().position();
    view.facing = player.transform().forward();
    for (const Ref<GameObject>& s : stewards_)
      if (GameObject* g = s.get(); g && g->activeInHierarchy()) view.stewards.push_back(g->transform().position());
    for (const Ref<GameObject>& h : hurdles_) {
      GameObject* g = h.get();
      if (!g || !g->activeInHierarchy()) continue;
      Collider* c = g->GetComponent<Collider>();
      view.hurdles.push_back(c ? c->ClosestPoint(view.player) : g->transform().position());
    }
    view.held = registry.held();       // the escape prompt is on screen
    view.runOver = registry.end;       // the run-over panel is on screen
    return view;
  }

  AutoplayBrain brain_;
  bool headless_;
  float overFor_ = 0;
  Ref<GameObject> player_;
  Ref<EnemyCount> registry_;
  std::vector<Ref<GameObject>> stewards_;
  std::vector<Ref<GameObject>> hurdles_;
};

}  // namespace

void InstallAutoplay(Engine& engine, const Options& options) {
  engine.AddSystem(std::make_unique<AutoplaySystem>(options.headless));
}

}  // namespace pr::app
