#pragma once
// The areas of the match scene, one builder each, in the order BuildFootballLvl calls them. A new
// area of the match is a file of its own in this folder, declared here and called from there.
#include <memory>

#include "platform/math/Math.h"
#include "platform/scene/Scene.h"

namespace pr {
class AnimatorController;
class CameraMove;
class EnemyCount;
class EnemyMove;
class FootballPLayer;
class Player;
}  // namespace pr

namespace pr::scenes {

/// Sky, sun and the walked ground, the stadium's props in place, the crowd's sound, the ball.
void AddMatchStadium(Scene& scene);
/// Sky, sun and the walked ground alone (the lessons bring their own props).
void AddSkyAndGround(Scene& scene);
/// "BonusSpawnSystem" with its four pools of bonuses, built from the models of the four kinds.
void AddBonuses(Scene& scene);
/// The pitch invader "Player" with his body, carried flag and ball, flash and effects.
Player& AddInvader(Scene& scene);
/// How the invader's body plays his flags; a hurdle jump lasts `jumpTime` seconds.
std::shared_ptr<const AnimatorController> InvaderController(float jumpTime);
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
/// The capture registry on "GameController", the catch point and what the registry shows.
EnemyCount& AddCaptureRegistry(Scene& scene);
/// One steward standing at `at`, chasing at `speed` metres per second, never parked.
EnemyMove& PlaceSteward(Scene& scene, Vec3 at, float speed);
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
