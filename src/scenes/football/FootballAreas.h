#pragma once
// The areas of the match scene, one builder each, in the order BuildFootballLvl calls them. A new
// area of the match is a file of its own in this folder, declared here and called from there.
#include "platform/scene/Scene.h"

namespace pr {
class CameraMove;
class Player;
}  // namespace pr

namespace pr::scenes {

/// Sky, sun and the walked ground, the stadium's props in place, the crowd's sound, the ball.
void AddMatchStadium(Scene& scene);
/// The pitch invader "Player" with his body, carried flag and ball, flash and effects.
Player& AddInvader(Scene& scene);
/// "Main Camera", following the invader.
CameraMove& AddMatchCamera(Scene& scene, Player& player);
/// "GameController" with the touch controls and the controls panel the camera shows and hides.
void AddControls(Scene& scene, Player& player, CameraMove& follow);
/// The run's shared records: the dictionary and the tally, and every run record reset.
void AddRunRecords(Scene& scene);
/// The stewards: pools, spawner, tacklers, the capture registry and what it shows.
void AddStewards(Scene& scene);
/// The end of a run: the results component on the capture bar with its timer, the results panel,
/// the camera that takes the picture to share, the leaderboard and its panel.
void AddResults(Scene& scene);

}  // namespace pr::scenes
