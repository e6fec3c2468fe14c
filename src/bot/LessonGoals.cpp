// In a lesson the bot does what the lesson asks instead of playing for points: it never stands to
// dance (the first move starts the lesson), it walks into the stewards of the escape lesson to be
// held and tap free, and it heads for the star footballers of the photo lesson.
#include <optional>

#include "bot/Playfield.h"
#include "bot/Wants.h"

namespace pr::bot {
namespace {

constexpr float kPull = 40;        // outweighs fleeing and the wish to run on
constexpr float kFlashReach = 3;   // metres: close enough to a star to stand for the photo
constexpr float kLetThemCome = 12; // metres: a steward this close will grab a runner who stands
constexpr float kShotRange = 18;   // metres from the goal: a tap's kick gets there

enum Lesson { kFlag = 0, kEscape = 1, kPhotos = 2, kGoal = 3 };

class LessonGoals : public Want {
 public:
  void Look(const AutoplayView& view, const Mind&) override {
    toward_.reset();
    posing_ = false;
    if (view.lesson < 0 || view.held) return;
    const Vec3 p = view.player.Flat();
    std::optional<Vec3> goal;
    auto nearest = [&](const std::vector<Vec3>& among) {
      for (Vec3 v : among)
        if (!goal || Distance(v.Flat(), p) < Distance(*goal, p)) goal = v.Flat();
    };
    if (view.lesson == kEscape) {
      // Let them come: standing still, he is held soon enough, then taps free.
      nearest(view.stewards);
      posing_ = goal && Distance(*goal, p) < kLetThemCome;
    }
    if (view.lesson == kGoal) {
      if (view.withBall) goal = NearerGoal(p);
      else nearest(view.balls);
    }
    if (view.lesson == kPhotos) {
      nearest(view.stars);
      posing_ = goal && view.photoReady && Distance(*goal, p) < kFlashReach;
    }
    if (goal && Distance(*goal, p) > 0.3f && !posing_) toward_ = (*goal - p).Normalized();
  }

  void Weigh(Vec3 way, float& cost) const override {
    if (toward_) cost -= kPull * Dot(way, *toward_);
  }

  void Think(const AutoplayView& view, Mind& mind) override {
    if (view.lesson < 0) return;
    mind.standStill = posing_;
  }

  // The goal lesson's shot: in range, face the goal and tap (the match's wants steer clear of
  // the goal mouth, past the playing area's end).
  void Act(const AutoplayView& view, Mind& mind, AutoplayMove& move) override {
    if (view.lesson != kGoal || !view.withBall || view.held) return;
    const Vec3 p = view.player.Flat();
    const Vec3 goal = NearerGoal(p);
    if (Distance(p, goal) > kShotRange) return;
    mind.direction = (goal - p).Normalized();
    move.tap = true;
  }

 private:
  std::optional<Vec3> toward_;
  bool posing_ = false;
};

}  // namespace

std::unique_ptr<Want> FollowLesson() { return std::make_unique<LessonGoals>(); }

}  // namespace pr::bot
