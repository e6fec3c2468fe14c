#pragma once
// The areas of the match scene, one builder each, in the order BuildFootballLvl calls them. A new
// area of the match is a file of its own in this folder, declared here and called from there.
#include "platform/scene/Scene.h"

namespace pr {
class CameraMove;
class FootballPLayer;
class Player;
}  // namespace pr

namespace pr::scenes {

/// Sky, sun and the walked ground, the stadium's props in place, the crowd's sound, the ball.
void AddMatchStadium(Scene& scene);
/// "BonusSpawnSystem" with its four pools of bonuses, built from the models of the four kinds.
void AddBonuses(Scene& scene);
/// The pitch invader "Player" with his body, carried flag and ball, flash and effects.
Player& AddInvader(Scene& scene);
/// His silhouette through whatever hides him, and the ring on the grass under his feet.
void KeepInSight(Scene& scene, Player& player);
/// "Main Camera", following the invader.
CameraMove& AddMatchCamera(Scene& scene, Player& player);
/// "GameController" with the touch controls and the controls panel the camera shows and hides.
void AddControls(Scene& scene, Player& player, CameraMove& follow);
/// The run's shared records: the dictionary and the tally, and every run record reset.
void AddRunRecords(Scene& scene);
/// The stewards: pools, spawner, tacklers, the capture registry and what it shows.
void AddStewards(Scene& scene);
/// The run stages with the money-madness overlay and gauge, and the intro path onto the pitch.
void AddRunStages(Scene& scene, Player& player, CameraMove& follow);
/// The ball held at the invader's feet and facing his way, every kicked ball the same; the goals
/// counting on the scoreboard.
void AddBallAndGoals(Scene& scene, Player& player);
/// The sparkle a photographed footballer's star goes out in.
void AddFootballerStars(Scene& scene);
/// The commentary display and its line template.
void AddCommentary(Scene& scene);

/// Metres above a footballer's feet that his star hangs.
inline constexpr float kStarHeight = 2.6f;
/// The star a footballer carries (a template for the run set-up).
GameObject& StarMarker(Scene& scene);
/// Hangs a new star over `footballer`.
GameObject& HangStar(Scene& scene, FootballPLayer& footballer);
/// The end of a run: the results component on the capture bar with its timer, the results panel,
/// the camera that takes the picture to share, the leaderboard and its panel.
void AddResults(Scene& scene);
/// The marker over the invader, his spotlight, the see-through big screen and the turning signs.
void AddScenery(Scene& scene, Player& player, CameraMove& follow);
/// The pause: Escape, Start or a lost focus stop the run behind a panel.
void AddPausePanel(Scene& scene);
/// With --dev only: the pause and clear-the-pitch keys, the distance log, the frame time.
void AddDevAids(Scene& scene);

}  // namespace pr::scenes
