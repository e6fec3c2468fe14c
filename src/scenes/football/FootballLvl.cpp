// The match: the areas of the scene, put together in order.
#include "scenes/Scenes.h"
#include "scenes/football/FootballAreas.h"

namespace pr::scenes {

void BuildFootballLvl(Scene& scene) {
  // The stadium, its props and the ball.
  AddMatchStadium(scene);
  // Bonuses and their pools come here.
  // The pitch invader.
  Player& player = AddInvader(scene);
  // The camera that follows him.
  CameraMove& follow = AddMatchCamera(scene, player);
  // His touch controls, on the object the capture registry joins.
  AddControls(scene, player, follow);
  // The intro comes here; the match starts in play until then.
  // The run's records: the dictionary, the tally, every run record reset.
  AddRunRecords(scene);
  // The stewards and the capture registry.
  AddStewards(scene);
  // The ball and goals, the footballers, the stages and money madness and the heads-up display
  // come here, each an area of its own.
  // The end of the run: results, payout, the picture to share, the leaderboard.
  AddResults(scene);
}

}  // namespace pr::scenes
