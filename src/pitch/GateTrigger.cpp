/*
 * Turns an entry into the goal's volume into a counted goal. A ball and a player holding the ball
 * are told apart by tag, and both end in CountGoal, which raises the board's number, copies it to
 * the shared PointCounter and starts the celebration. The board's text itself holds the running
 * count, read back at each goal. For a ball, the scene's player is looked up, because the flag and
 * the kick's position are his.
 */
#include "pitch/GateTrigger.h"

#include <charconv>
#include <string>

#include "core/PointCounter.h"
#include "pitch/GoalCelebration.h"
#include "platform/physics/Collider.h"
#include "platform/render/Text3D.h"
#include "platform/scene/Engine.h"
#include "player/Player.h"

namespace pr {
namespace {

// The board's number; a text that is not one counts as 0.
int Shown(const Text3D* t) {
  if (!t) return 0;
  int n = 0;
  const char* end = t->text.data() + t->text.size();
  // On failure from_chars leaves n alone, so empty or overflowing text gives 0; it stops at the
  // first non-digit, so "3a" gives 3.
  std::from_chars(t->text.data(), end, n);
  return n;
}

const Player* ScenePlayer() {
  GameObject* o = Engine::Current().scene().Find("Player");
  return o ? o->GetComponent<Player>() : nullptr;
}

}  // namespace

bool GateTrigger::FromCentre(Vec2 kickedAt) {
  return kickedAt.x >= -kCentreHalf && kickedAt.x <= kCentreHalf && kickedAt.y >= -kCentreHalf &&
         kickedAt.y <= kCentreHalf;
}

void GateTrigger::OnTriggerEnter(Collider& other) {
  if (PointCounter::madness) return;
  GameObject& thing = other.gameObject();
  if (thing.CompareTag("ball")) {
    const Player* player = ScenePlayer();
    CountGoal(player && player->withflag);
    if (player && FromCentre(player->posWhenKickBall)) PointCounter::goalFromCenter = true;
  }
  if (thing.CompareTag("Player")) {
    const Player* runner = thing.GetComponent<Player>();
    if (runner && runner->withball) CountGoal(runner->withflag);
  }
}

void GateTrigger::CountGoal(bool playerCarriesFlag) {
  Text3D* board = (left ? scr1 : scr2).get();
  const int n = Shown(board) + 1;
  if (board) board->text = std::to_string(n);
  if (left) {
    PointCounter::scr1 = n;
    PointCounter::AddGoalL();
    if (playerCarriesFlag) PointCounter::LWithFlag = true;
  } else {
    PointCounter::scr2 = n;
    PointCounter::AddGoalR();
    if (playerCarriesFlag) PointCounter::RWithFlag = true;
  }
  if (GoalCelebration* c = celebration.get()) c->Celebrate();
}

}  // namespace pr
