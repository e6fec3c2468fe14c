#include "bot/AutoplaySystem.h"

#include <array>
#include <cmath>
#include <string>

#include "bot/AutoplayBrain.h"
#include "bot/Playfield.h"
#include "bot/RoadPlayer.h"
#include "core/PointCounter.h"
#include "core/SceneNames.h"
#include "pitch/PrisonBar.h"
#include "pitch/FootballPLayer.h"
#include "platform/animation/HumanoidFigure.h"
#include "platform/input/VirtualController.h"
#include "platform/math/Random.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/scene/Subsystem.h"
#include "platform/time/Time.h"
#include "player/Player.h"
#include "run/EnemyCount.h"
#include "run/EnemyMove.h"
#include "run/HoldToBreakFree.h"
#include "run/StartCinematic.h"
#include "tutorial/LearnLvl.h"

namespace pr::bot {
namespace {

constexpr int kPrizeSearchEvery = 30;  // frames
constexpr float kChest = 1.2f;         // metres: the height at which a figure is looked for on screen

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

long long g_finishedRuns = 0;

class AutoplaySystem : public Subsystem {
 public:
  AutoplaySystem(bool headless, AutoplayRoad road)
      : headless_(headless), road_(road), roadPlayer_(Random::CurrentSeed() ^ 0x9e3779b97f4a7c15ULL) {}

  /// What the match shows, gathered once per scene: the player, the registry's prompts, every
  /// steward figure (pooled ones too) and the hurdles.
  void SceneBuilt() override {
    frames_ = 0;
    holding_ = false;
    tapHeld_ = false;
    counted_ = false;
    nextLeaveAt_ = 0;
    Scene& scene = Engine::Current().scene();
    roadPlayer_.SceneBuilt(scene.name());
    player_ = scene.FindIncludingInactive(names::Player);
    registry_ = scene.FindObjectOfType<EnemyCount>(true);
    stewards_.clear();
    for (EnemyMove* e : scene.FindObjectsOfType<EnemyMove>(true)) stewards_.emplace_back(&e->gameObject());
    hurdles_.clear();
    for (GameObject* h : scene.FindAllWithTag(tags::TrapY)) hurdles_.emplace_back(h);
    // In a lesson a cone marks the wrong way: the bot steers round it as round a figure.
    const LearnLvl* lesson = scene.FindObjectOfType<LearnLvl>(true);
    lesson_ = lesson ? lesson->lvl : -1;
    figures_.clear();
    if (lesson_ >= 0)
      for (GameObject* c : scene.FindAllWithTag(tags::Cone)) figures_.emplace_back(c);
    for (HumanoidFigure* f : scene.FindObjectsOfType<HumanoidFigure>(true)) {
      const std::string& name = f->gameObject().name;
      if (name == names::HomePlayer || name == names::AwayPlayer || name == names::Referee) figures_.emplace_back(&f->gameObject());
    }
  }

  void AfterLateUpdate(float) override {
    GameObject* player = player_.get();
    EnemyCount* registry = registry_.get();
    if (!player || !registry) {
      // Not the match: on the road the bot goes on through the menus, else it waits.
      if (road_.road && roadPlayer_.Step(g_finishedRuns, road_.runs)) Engine::Current().RequestQuit();
      return;
    }
    // A kicked or lost ball is a new object: look round for prizes about once a second.
    if (++frames_ % kPrizeSearchEvery == 1) FindPrizes(player->scene());
    AutoplayView view = Look(*player, *registry);
    if (view.runOver) {
      VirtualController::ReleaseAll();
      holding_ = false;
      tapHeld_ = false;
      if (!counted_) {
        counted_ = true;
        ++g_finishedRuns;
      }
      brain_.Decide(view);
      // On the road the bot reads the results and goes on to the menu (the way back, not "Play
      // again", which the tap would take). Otherwise, headless, the run is done once its results
      // are paid and revealed; in a window the bot reads them and goes on as a person would.
      // One press, then a wait: a second one would reach the menu and ask to quit.
      const bool leave = brain_.Leave(view) && frames_ >= nextLeaveAt_;
      if (leave) nextLeaveAt_ = frames_ + kLeaveAgainAfter;
      if (road_.road) {
        if (leave) VirtualController::Back();
      } else if (headless_ && view.resultsRevealed) {
        Engine::Current().RequestQuit();
      } else if (leave) {
        VirtualController::Back();
      }
      return;
    }
    AutoplayMove move = brain_.Decide(view);
    if (move.hold != holding_) {
      if (move.hold) VirtualController::HoldDown();
      else VirtualController::HoldUp();
      holding_ = move.hold;
    }
    VirtualController::SetJoystick(move.stick);
    if (move.tapHeld != tapHeld_) {
      if (move.tapHeld) VirtualController::KeyDown(Key::Space);
      else VirtualController::KeyUp(Key::Space);
      tapHeld_ = move.tapHeld;
    }
    if (move.tap && !tapHeld_) VirtualController::Tap();
  }

  int Order() const override { return 1000; }

 private:
  void FindPrizes(const Scene& scene) {
    prizes_.clear();
    for (const char* tag : {tags::Cone, tags::ball}) {
      if (lesson_ >= 0 && tag == tags::Cone) continue;
      for (GameObject* g : scene.FindAllWithTag(tag)) prizes_.emplace_back(g);
    }
    bonuses_.clear();
    for (const char* tag : {tags::BonusEnergy, tags::BonusStun, tags::BonusHealth, tags::BonusMoney})
      for (GameObject* g : scene.FindAllWithTag(tag)) bonuses_.emplace_back(g);
    flags_.clear();
    for (GameObject* g : scene.FindAllWithTag(tags::Flag)) flags_.emplace_back(g);
    money_.clear();
    if (PointCounter::madness)
      for (GameObject* g : scene.FindAllWithTag(tags::BonusMoney)) money_.emplace_back(g);
  }

  AutoplayView Look(GameObject& player, const EnemyCount& registry) const {
    AutoplayView view;
    view.player = player.transform().position();
    view.facing = player.transform().forward();
    const Lens lens(Camera::main());
    for (const Ref<GameObject>& s : stewards_)
      if (GameObject* g = s.get(); g && g->activeInHierarchy() && lens.OnScreen(g->transform().position())) {
        view.stewards.push_back(g->transform().position());
        if (const EnemyMove* e = g->GetComponent<EnemyMove>(); e && e->matador)
          view.tacklers.push_back(g->transform().position());
      }
    if (const HoldToBreakFree* h = registry.GetComponent<HoldToBreakFree>()) view.holdToBreakFree = h->on;
    view.madness = PointCounter::madness;  // its overlay is on screen
    if (view.madness)
      for (const Ref<GameObject>& m : money_)
        if (GameObject* g = m.get(); g && g->activeInHierarchy() && Outside(g->transform().position()) == 0 &&
                                     lens.OnScreen(g->transform().position()))
          view.money.push_back(g->transform().position());
    view.introPlaying = StartCinematic::cinematic_on;  // he runs on by himself, the controls hidden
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
    // A bonus is hidden again when picked up or when its time is up: only those still showing, and
    // on the pitch (some fall by the boards or on the track behind them, out of a runner's way).
    for (const Ref<GameObject>& b : bonuses_)
      if (GameObject* g = b.get(); g && g->activeInHierarchy() && OnThePitch(g->transform().position()) &&
                                   lens.OnScreen(g->transform().position()))
        view.bonuses.push_back(g->transform().position());
    for (const Ref<GameObject>& f : figures_)
      if (GameObject* g = f.get(); g && g->activeInHierarchy()) {
        view.figures.push_back(g->transform().position());
        // The star hangs over his head for all to see.
        if (const FootballPLayer* fp = g->GetComponent<FootballPLayer>(); fp && fp->myStar && !fp->pic &&
                                                                         lens.OnScreen(g->transform().position()))
          view.stars.push_back(g->transform().position());
      }
    for (const Ref<GameObject>& z : prizes_)
      if (GameObject* g = z.get(); g && g->CompareTag(tags::ball) && g->activeInHierarchy() &&
                                   Outside(g->transform().position()) == 0 && lens.OnScreen(g->transform().position()))
        view.balls.push_back(g->transform().position());
    for (const Ref<GameObject>& f : flags_)
      if (GameObject* g = f.get(); g && g->activeInHierarchy() && lens.OnScreen(g->transform().position()))
        view.flags.push_back(g->transform().position());
    view.lesson = lesson_;
    view.held = registry.held();
    if (const Player* p = player.GetComponent<Player>()) {
      view.withBall = p->withball;  // the ball shows at his feet
      view.withFlag = p->withflag;  // and the flag in his hand
      view.photoReady = p->photoTimer == 0 && !p->noPhoto;  // the cooldown bar has run out
    }
    view.runOver = registry.end;
    view.resultsPaid = PrisonBar::paid;  // the results panel is on screen
    view.resultsRevealed = PrisonBar::revealed;
    if (view.resultsPaid) view.resultLines.assign(PrisonBar::lastPayout.lines.begin(), PrisonBar::lastPayout.lines.end());
    return view;
  }

  AutoplayBrain brain_;
  bool headless_;
  AutoplayRoad road_;
  RoadPlayer roadPlayer_;
  bool counted_ = false;
  /// Frames before the way back is pressed again, should the first press not have been taken.
  static constexpr long long kLeaveAgainAfter = 60;
  long long nextLeaveAt_ = 0;
  Ref<GameObject> player_;
  Ref<EnemyCount> registry_;
  std::vector<Ref<GameObject>> stewards_;
  std::vector<Ref<GameObject>> hurdles_;
  std::vector<Ref<GameObject>> figures_;
  std::vector<Ref<GameObject>> prizes_;
  std::vector<Ref<GameObject>> bonuses_;
  std::vector<Ref<GameObject>> money_;
  std::vector<Ref<GameObject>> flags_;
  long long frames_ = 0;
  bool holding_ = false;
  int lesson_ = -1;  // the lesson played, or -1
  bool tapHeld_ = false;
};

}  // namespace

void InstallAutoplay(Engine& engine, bool headless, AutoplayRoad road) {
  g_finishedRuns = 0;
  engine.AddSystem(std::make_unique<AutoplaySystem>(headless, road));
}

long long AutoplayFinishedRuns() { return g_finishedRuns; }

}  // namespace pr::bot
