#pragma once
// The capture bar's component: it keeps the run timer, and when the capture completes it runs the
// end of the run: it clears the pitch, cuts to one of two end views, pays the run's income into
// the saved money (one transaction with the best and last results and the leaderboard report),
// reveals the fifteen result lines one by one, and takes the picture to share.
#include <array>
#include <memory>
#include <vector>

#include "pitch/RunPayout.h"
#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace pr {

class AudioSource;
class Camera;
class CameraMove;
class Image;
class ParticleSystem;
class ShareSocial;
class Text;
class Texture;

class PrisonBar : public Component {
 public:
  /// Parts of the capture bar, destroyed at the end of the run.
  Ref<GameObject> outer, inner;
  /// Shows the running timer.
  Ref<Text> score;
  /// The on-screen controls, destroyed at the end of the run.
  Ref<GameObject> touch;
  Ref<GameObject> player;
  /// Seconds of scaled time since the component began counting.
  float sec = 0;
  /// Whole parts of `sec`: minutes modulo 60, seconds of the minute, thousandths.
  float milliseconds = 0, seconds = 0, minutes = 0;
  /// The results panel, shown at the payout.
  Ref<GameObject> points;
  Ref<GameObject> scoreTV;
  int flag_money = 0;
  Ref<AudioSource> audioEnd;
  Ref<CameraMove> cam;
  /// Set by the capture registry to end the run; the end runs at the next Update.
  bool end = false;
  Ref<GameObject> enemyGenerator;
  int money_income = 0;
  /// The result rows, revealed one by one in this order.
  std::vector<Ref<GameObject>> scoreLabels;
  /// The fifteen result texts (see RunPayout).
  std::array<Ref<Text>, RunPayout::kLines> score_logs;
  Ref<Text> mainTimer;
  Ref<GameObject> MoneyMaddnessUI;
  Ref<ShareSocial> share;
  /// The camera that takes the shared picture (its object inactive but while it does), and the
  /// results' image widget that shows it.
  Ref<Camera> playerCamera;
  Ref<Image> screen;
  Ref<ParticleSystem> snow;
  Ref<GameObject> blueWarn;
  /// The games service's best-run leaderboard.
  std::string leaderboardId = "best_run";
  /// The two end views: camera position (metres) and Euler angles (degrees); they fit one stadium.
  struct EndViewPose {
    Vec3 position;
    Vec3 angles;
  };
  EndViewPose endView0{{101.2f, 23.4f, -70.5f}, {13, -70.4f, 0}};
  EndViewPose endView1{{-87, 13.9f, 0}, {22, 90, 0}};
  /// -1: a random view each run; 0 or 1: always that one (pictures of a view, tests).
  int forcedEndView = -1;

  /// Seconds from the capture to the end view, and from the payout to the reveal; the reveal's step.
  static constexpr float kEndDelay = 2;
  static constexpr float kRevealDelay = 1.2f;
  static constexpr float kRevealStep = 0.2f;
  /// The end views' far clip plane (metres), and the second view's field of view (degrees).
  static constexpr float kEndViewFar = 250;
  static constexpr float kEndView1Fov = 40;
  /// The shared picture, in the cache directory.
  static constexpr const char* kSharedImage = "shared img.png";

  /// The picture's lens first draws into a target this small, of the picture's shape.
  static constexpr int kWarmUpWidth = 128, kWarmUpHeight = 72;

  /// Scene start: readies what the picture's lens draws with.
  void Start() override;
  /// The timer, and the end of the run once `end` is set.
  void Update() override;

  /// Sets up a random end view, then pays (scheduled 2 s after the capture).
  void End();
  /// Shows, pays and saves the results.
  void DrawScores();
  /// Raises "BestTime" and "BestScore" when this run beats them (strictly).
  void BestScores();
  /// Starts the reveal.
  void DrawLog();
  Routine SetActive();
  /// Starts the picture to share.
  void TakeScreen();
  Routine TakeScreenshot();
  /// Renders `playerCamera` once, shows the picture in `screen` and returns it (the argument is
  /// not used: it always renders `playerCamera`).
  std::shared_ptr<Texture> RTImage(Camera* camera);

  /// The timer's text for `sec`: "mm:ss:mmm".
  static std::string TimerText(float minutes, float seconds, float milliseconds);

  /// What the last payout paid and showed (the report reads it).
  static RunPayout lastPayout;
  /// Set once the last run's results are paid, and once all rows are revealed.
  static bool paid;
  static bool revealed;
  /// The menu has not counted the daily time of the run before this one (it was played again
  /// from the results): this run's time adds to it instead of replacing it.
  static bool dailyTimeUncounted;

 private:
  void RunTimer();
  void EndSequence();
  void EndView(int r);
  /// Draws both end views once into the picture's target (scene start).
  void PrepareEndViews(Camera& lens);
  /// The two halves of RTImage: `playerCamera` renders into its target; the pixels are read back
  /// and shown in `screen`.
  bool RenderPicture();
  std::shared_ptr<Texture> ShowPicture();
};

}  // namespace pr
