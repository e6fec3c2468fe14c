#include "app/Autoplay.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "platform/animation/HumanoidFigure.h"
#include "platform/input/VirtualController.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/scene/Subsystem.h"
#include "player/Player.h"
#include "run/EnemyCount.h"
#include "run/EnemyMove.h"

namespace pr::app {
namespace {

constexpr float kHurdleReach = 5;     // metres: a hurdle this near is worth aiming at
constexpr float kHurdleCone = 45;     // degrees off the chosen way that still bends onto it
constexpr float kQuitAfterRun = 2;    // seconds of the run-over panel before a headless bot quits
constexpr int kWays = 24;             // ways weighed at each change of mind, evenly round
constexpr float kRunSpeed = 8;        // metres a second the bot expects to run
constexpr float kStewardSpeed = 7;    // and a steward to chase
constexpr float kComfort = 7;         // metres: a steward nearer than this is a worry
constexpr float kFigureRoom = 1.3f;   // metres kept from a standing footballer
constexpr float kGreed = 8;           // how much a prize ahead is worth against a worry
constexpr float kGoalLine = 52.5f;    // x of the goal lines
constexpr float kShotCone = 30;       // degrees off the goal a kick is still worth it
constexpr float kDanceFrom = 6;       // metres to the nearest steward seen before standing still to dance
constexpr float kDanceUntil = 3;      // and how near one comes before he runs again
constexpr int kPrizeSearchEvery = 30; // frames
constexpr float kChest = 1.2f;        // metres: the height at which a figure is looked for on screen
constexpr std::array<float, 4> kLookAhead = {0.4f, 0.8f, 1.3f, 1.9f};  // seconds

/// The camera as the bot sees through it for one look: Camera::WorldToScreenPoint's sums with
/// the camera's matrices made once, not once for every figure looked for.
class Lens {
 public:
  explicit Lens(const Camera* camera) : camera_(camera) {
    if (!camera) return;
    size_ = camera->pixelSize();
    projection_ = camera->ProjectionMatrix();
    view_ = camera->ViewMatrix();
    position_ = camera->transform().position();
    forward_ = camera->transform().forward();
  }

  /// A person sees only what the screen shows: a steward off its edges, behind the camera's
  /// view, goes unnoticed until he comes into sight.
  bool OnScreen(Vec3 feet) const {
    if (!camera_) return true;
    const Vec3 at = ToScreen(feet + Vec3{0, kChest, 0});
    return at.z > 0 && at.x >= 0 && at.y >= 0 && at.x <= static_cast<float>(size_.width) &&
           at.y <= static_cast<float>(size_.height);
  }

 private:
  Vec3 ToScreen(Vec3 world) const {
    Vec4 clip = projection_ * (view_ * Vec4{world.x, world.y, world.z, 1});
    float depth = Dot(world - position_, forward_);
    if (std::fabs(clip.w) < 1e-9f) return {0, 0, depth};
    float ndcX = clip.x / clip.w, ndcY = clip.y / clip.w;
    return {(ndcX + 1) * 0.5f * static_cast<float>(size_.width), (1 - ndcY) * 0.5f * static_cast<float>(size_.height),
            depth};
  }

  const Camera* camera_;
  PixelSize size_;
  Mat4 projection_, view_;
  Vec3 position_, forward_;
};

/// How far `q` lies outside the playing area, metres (0 inside).
float Outside(Vec3 q) {
  float x = std::max(std::fabs(q.x) - AutoplayBrain::kHalfLength, 0.0f);
  float z = std::max(std::fabs(q.z) - AutoplayBrain::kHalfWidth, 0.0f);
  return x + z;
}

/// The centre of the goal line nearer to `p`.
Vec3 NearerGoal(Vec3 p) { return {p.x < 0 ? -kGoalLine : kGoalLine, 0, 0}; }

/// Where a steward at `s` who runs straight at `q` gets to in `t` seconds.
Vec3 Chaser(Vec3 s, Vec3 q, float t) {
  Vec3 to = (q - s).Flat();
  float d = to.Length();
  float step = std::min(kStewardSpeed * t, d);
  return d > 1e-4f ? s + to * (step / d) : s;
}

/// What Cost weighs that is the same for every way: worked out once per change of mind, not once
/// for each of the ways weighed. Every value is the one the sums would give in place.
struct Outlook {
  explicit Outlook(const AutoplayView& view) : p(view.player.Flat()) {
    for (Vec3 s : view.stewards)
      if (!(Distance(s.Flat(), p) > AutoplayBrain::kSight)) stewards.push_back(s.Flat());
    for (Vec3 f : view.figures) figures.push_back((f - p).Flat());
    std::optional<Vec3> prize;
    if (view.withBall) prize = NearerGoal(p);
    for (const Vec3& z : view.prizes)
      if (!prize || Distance(z.Flat(), p) < Distance(*prize, p)) prize = z.Flat();
    if (prize && Distance(*prize, p) > 0.3f) toPrize = (*prize - p).Normalized();
    const float edge =
        std::max(std::fabs(p.x) / AutoplayBrain::kHalfLength, std::fabs(p.z) / AutoplayBrain::kHalfWidth);
    if (p.Length() > 1) {
      toMiddle = (p * -1.0f).Normalized();
      pull = 10 * edge * edge;
    }
  }

  Vec3 p;
  std::vector<Vec3> stewards;  // flat, in sight
  std::vector<Vec3> figures;   // flat, from the player
  std::optional<Vec3> toPrize;
  std::optional<Vec3> toMiddle;
  float pull = 0;
};

// A steward farther than this from where the player would be cannot come within kComfort of him
// in `t` seconds: his term is zero, and the square roots are not needed to see it (the metre
// spare is far beyond rounding).
constexpr float Reach(float t) { return (kComfort + kStewardSpeed * t + 1) * (kComfort + kStewardSpeed * t + 1); }

float Weigh(const Outlook& o, Vec3 way, Vec3 lastDirection) {
  const Vec3 p = o.p;
  float cost = 0;
  for (float t : kLookAhead) {
    const Vec3 q = p + way * (kRunSpeed * t);
    const float reach = Reach(t);
    for (Vec3 s : o.stewards) {
      if ((q - s).Flat().SqrLength() > reach) continue;
      const float gap = Distance(q, Chaser(s, q, t));
      if (gap < kComfort) cost += (kComfort - gap) * (kComfort - gap) / t;
    }
    const float out = Outside(q);
    cost += out * out * 4;
  }
  // Footballers are solid: run round them, not into them.
  for (Vec3 to : o.figures) {
    const float along = Dot(to, way);
    if (along <= 0 || along > kRunSpeed * 1.0f) continue;
    const float aside = (to - way * along).Length();
    if (aside < kFigureRoom) cost += 30 * (kFigureRoom - aside);
  }
  // Go for the nearest prize (with the ball, the goal) while nobody is close.
  if (o.toPrize) cost -= kGreed * Dot(way, *o.toPrize);
  // Keep going the same way unless it pays to turn, and lean towards the open middle the nearer an
  // edge is.
  cost -= 6 * Dot(way, lastDirection);
  if (o.toMiddle) cost -= o.pull * Dot(way, *o.toMiddle);
  return cost;
}

}  // namespace

float AutoplayBrain::Cost(const AutoplayView& view, Vec3 way) const {
  return Weigh(Outlook(view), way, lastDirection_);
}

Vec3 AutoplayBrain::Choose(const AutoplayView& view) const {
  const Outlook outlook(view);
  Vec3 way = lastDirection_;
  float best = Weigh(outlook, way, lastDirection_);
  for (int i = 0; i < kWays; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / kWays;
    const Vec3 candidate{std::sin(a), 0, std::cos(a)};
    const float c = Weigh(outlook, candidate, lastDirection_);
    if (c < best) {
      best = c;
      way = candidate;
    }
  }
  // A hurdle close ahead is taken straight on: the player vaults it and the stewards must too.
  for (Vec3 h : view.hurdles) {
    Vec3 to = (h - view.player).Flat();
    if (to.Length() > kHurdleReach || to.Length() < 0.2f) continue;
    if (AngleDegrees(to, way) <= kHurdleCone) return to.Normalized();
  }
  return way;
}

bool AutoplayBrain::ShouldDance(const AutoplayView& view) const {
  if (view.held || view.withBall) return false;
  const Vec3 p = view.player.Flat();
  for (Vec3 s : view.stewards)
    if (Distance(s.Flat(), p) < (dancing_ ? kDanceUntil : kDanceFrom)) return false;
  return true;
}

AutoplayMove AutoplayBrain::Decide(const AutoplayView& view) {
  ++frame_;
  AutoplayMove move;
  if (view.runOver) {
    charging_ = 0;
    return move;
  }
  if (frame_ % kThinkEvery == 1) {
    lastDirection_ = Choose(view);
    dancing_ = ShouldDance(view);
  }
  // With the ball in range and the goal ahead, hold to charge, then let go: that kicks.
  const Vec3 p = view.player.Flat();
  const Vec3 goal = NearerGoal(p);
  const bool shot = view.withBall && !view.held && Distance(p, goal) < kShootingRange &&
                    AngleDegrees(goal - p, lastDirection_) < kShotCone;
  if (charging_ > 0 || shot) {
    if (view.withBall && charging_ < kChargeFrames) {
      ++charging_;
      lastDirection_ = (goal - p).Normalized();
      move.hold = true;
    } else {
      charging_ = 0;
    }
  }
  if (!dancing_ || move.hold) move.stick = {lastDirection_.x, lastDirection_.z};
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
    frames_ = 0;
    holding_ = false;
    Scene& scene = Engine::Current().scene();
    player_ = scene.FindIncludingInactive("Player");
    registry_ = scene.FindObjectOfType<EnemyCount>(true);
    stewards_.clear();
    for (EnemyMove* e : scene.FindObjectsOfType<EnemyMove>(true)) stewards_.emplace_back(&e->gameObject());
    hurdles_.clear();
    for (GameObject* h : scene.FindAllWithTag("TrapY")) hurdles_.emplace_back(h);
    figures_.clear();
    for (HumanoidFigure* f : scene.FindObjectsOfType<HumanoidFigure>(true)) {
      const std::string& name = f->gameObject().name;
      if (name == "HomePlayer" || name == "AwayPlayer" || name == "Referee") figures_.emplace_back(&f->gameObject());
    }
  }

  void AfterLateUpdate(float) override {
    GameObject* player = player_.get();
    EnemyCount* registry = registry_.get();
    if (!player || !registry) return;  // not the match: the bot waits
    // A kicked or lost ball is a new object: look round for prizes about once a second.
    if (++frames_ % kPrizeSearchEvery == 1) FindPrizes(player->scene());
    AutoplayView view = Look(*player, *registry);
    if (view.runOver) {
      VirtualController::ReleaseAll();
      holding_ = false;
      overFor_ += Time::UnscaledDelta();
      if (headless_ && overFor_ >= kQuitAfterRun) Engine::Current().RequestQuit();
      return;
    }
    AutoplayMove move = brain_.Decide(view);
    if (move.hold != holding_) {
      if (move.hold) VirtualController::HoldDown();
      else VirtualController::HoldUp();
      holding_ = move.hold;
    }
    VirtualController::SetJoystick(move.stick);
    if (move.tap) VirtualController::Tap();
  }

  int Order() const override { return 1000; }

 private:
  void FindPrizes(const Scene& scene) {
    prizes_.clear();
    for (const char* tag : {"Cone", "ball"})
      for (GameObject* g : scene.FindAllWithTag(tag)) prizes_.emplace_back(g);
  }

  AutoplayView Look(GameObject& player, const EnemyCount& registry) const {
    AutoplayView view;
    view.player = player.transform().position();
    view.facing = player.transform().forward();
    const Lens lens(Camera::main());
    for (const Ref<GameObject>& s : stewards_)
      if (GameObject* g = s.get(); g && g->activeInHierarchy() && lens.OnScreen(g->transform().position()))
        view.stewards.push_back(g->transform().position());
    for (const Ref<GameObject>& h : hurdles_) {
      GameObject* g = h.get();
      if (!g || !g->activeInHierarchy()) continue;
      Collider* c = g->GetComponent<Collider>();
      view.hurdles.push_back(c ? c->ClosestPoint(view.player) : g->transform().position());
    }
    for (const Ref<GameObject>& z : prizes_)
      if (GameObject* g = z.get(); g && g->activeInHierarchy() && Outside(g->transform().position()) == 0 &&
                                   lens.OnScreen(g->transform().position()))
        view.prizes.push_back(g->transform().position());
    for (const Ref<GameObject>& f : figures_)
      if (GameObject* g = f.get(); g && g->activeInHierarchy()) view.figures.push_back(g->transform().position());
    view.held = registry.held();
    if (const Player* p = player.GetComponent<Player>()) view.withBall = p->withball;  // the ball shows at his feet       // the escape prompt is on screen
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
  std::vector<Ref<GameObject>> figures_;
  std::vector<Ref<GameObject>> prizes_;
  long long frames_ = 0;
  bool holding_ = false;
};

}  // namespace

void InstallAutoplay(Engine& engine, const Options& options) {
  engine.AddSystem(std::make_unique<AutoplaySystem>(options.headless));
}

}  // namespace pr::app
