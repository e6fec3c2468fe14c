/*
 * Turns each view of the match into a move by asking a list of wants that share one Mind. Decide
 * counts a frame per call: on thinking frames Choose lets the wants look, takes the cheapest
 * direction and has them bend it; on the frames between, that direction stands while the wants
 * still act.
 */
#include "bot/AutoplayBrain.h"

#include <cmath>
#include <utility>

#include "bot/Wants.h"

namespace pr::bot {
namespace {

constexpr int kWays = 24;  // ways weighed at each change of mind, evenly round

}  // namespace

AutoplayBrain::AutoplayBrain() : AutoplayBrain(DefaultWants()) {}

AutoplayBrain::AutoplayBrain(std::vector<std::unique_ptr<Want>> wants) : wants_(std::move(wants)) {}

void AutoplayBrain::LookAll(const AutoplayView& view) {
  for (auto& want : wants_) want->Look(view, mind_);
}

float AutoplayBrain::Weigh(Vec3 way) const {
  float cost = 0;
  for (const auto& want : wants_) want->Weigh(way, cost);
  return cost;
}

float AutoplayBrain::Cost(const AutoplayView& view, Vec3 way) {
  LookAll(view);
  return Weigh(way);
}

Vec3 AutoplayBrain::Choose(const AutoplayView& view) {
  LookAll(view);
  // The present direction is weighed first and a candidate must be strictly cheaper, so a tie
  // keeps the course.
  Vec3 way = mind_.direction;
  float best = Weigh(way);
  for (int i = 0; i < kWays; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / kWays;
    const Vec3 candidate{std::sin(a), 0, std::cos(a)};
    const float c = Weigh(candidate);
    if (c < best) {
      best = c;
      way = candidate;
    }
  }
  for (const auto& want : wants_) way = want->Bend(view, way);
  return way;
}

AutoplayMove AutoplayBrain::Decide(const AutoplayView& view) {
  ++mind_.frame;
  AutoplayMove move;
  if (view.runOver) {
    for (auto& want : wants_) want->Rest();
    return move;
  }
  // The counter has already gone up, so thinking falls on counts 1, 7, 13 and so on.
  if (mind_.frame % kThinkEvery == 1) {
    mind_.direction = Choose(view);
    for (auto& want : wants_) want->Think(view, mind_);
  }
  for (auto& want : wants_) want->Act(view, mind_, move);
  if (!mind_.standStill || move.hold) move.stick = {mind_.direction.x, mind_.direction.z};
  return move;
}

bool AutoplayBrain::Leave(const AutoplayView& view) {
  bool leave = false;
  // The call comes before the ||, so every want is asked even after one has agreed.
  for (auto& want : wants_) leave = want->Leave(view) || leave;
  return leave;
}

}  // namespace pr::bot
