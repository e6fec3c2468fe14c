// The match: the areas of the scene, put together in order.
#include "scenes/Scenes.h"
#include "scenes/football/FootballAreas.h"

namespace pr::scenes {

void BuildFootballLvl(Scene& scene) {
  // The stadium, its props and the ball.
  AddMatchStadium(scene);
  // Bonuses and their pools.
  AddBonuses(scene);
  // The pitch invader.
  Player& player = AddInvader(scene);
  // Always in sight: seen through stewards, footballers and goals, a ring under his feet.
  KeepInSight(scene, player);
  // The camera that follows him.
  CameraMove& follow = AddMatchCamera(scene, player);
  // His touch controls, on the object the capture registry joins.
  AddControls(scene, player, follow);
  // The run's records: the dictionary, the tally, every run record reset.
  AddRunRecords(scene);
  // The stewards and the capture registry.
  AddStewards(scene);
  // The run's stages and money madness, and the intro that runs him onto the pitch.
  AddRunStages(scene, player, follow);
  // The ball and goals, the footballers' stars, the commentary.
  AddBallAndGoals(scene, player);
  AddFootballerStars(scene);
  AddCommentary(scene);
  // The heads-up display comes here, an area of its own.
  // The end of the run: results, payout, the picture to share, the leaderboard.
  AddResults(scene);
  // The scenery round the play.
  AddScenery(scene, player, follow);
  // The pause, over everything.
  AddPausePanel(scene);
  // The development aids, with --dev only.
  AddDevAids(scene);
}

}  // namespace pr::scenes
