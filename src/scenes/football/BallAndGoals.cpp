// The match ball's ties to the invader (where he holds it, which way it faces) for the ball on the
// pitch and every ball his kicks put there, and the goals' ties to the scoreboard's counts.
#include "core/SceneNames.h"
#include "pitch/Ball.h"
#include "pitch/GateTrigger.h"
#include "pitch/ScoreTv.h"
#include "player/Player.h"
#include "scenes/football/FootballAreas.h"

namespace pr::scenes {

void AddBallAndGoals(Scene& scene, Player& player) {
  Transform& p = player.transform();
  GameObject& carry = scene.CreateObject("BallCarry", &p);
  carry.transform().localPosition = {0, 0.23f, 0.8f};
  GameObject& ahead = scene.CreateObject("BallShadow", &p);
  ahead.transform().localPosition = {0, 0.23f, 4};
  Ref<GameObject> runner = &player.gameObject(), place = &carry, shadow = &ahead;
  auto tie = [runner, place, shadow](GameObject& ball) {
    if (Ball* b = ball.GetComponent<Ball>()) {
      b->player = runner;
      b->place = place;
      b->shadow = shadow;
    }
  };
  if (GameObject* ball = scene.FindWithTag(tags::ball)) tie(*ball);
  player.ballPrefab = [made = player.ballPrefab, tie](Scene& s) -> GameObject& {
    GameObject& ball = made(s);
    tie(ball);
    return ball;
  };

  ScoreTv* board = scene.FindObjectOfType<ScoreTv>(true);
  for (GateTrigger* gate : scene.FindObjectsOfType<GateTrigger>(true)) {
    gate->scr1 = board ? board->scr1 : Ref<Text3D>{};
    gate->scr2 = board ? board->scr2 : Ref<Text3D>{};
  }
}

}  // namespace pr::scenes
