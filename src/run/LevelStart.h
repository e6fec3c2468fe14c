#pragma once
// The run's set-up and its course: where the player enters, where the ball lies, which footballers
// carry a star; then the stages, timed for the normal game (0, 2, 4 or 6) and called in by the
// money-madness gauge for the phases (1, 3, 5, 7). A phase clears the pitch, brings on a tackler,
// floods it with money at a multiplier and ends with a burst of stewards.
#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Scene.h"

namespace pr {

class BonusSpawnSystem;
class EnemyGenerator;
class Text;

class LevelStart : public Component {
 public:
  Ref<GameObject> cam;
  Ref<GameObject> player;
  Ref<GameObject> cinematic;        // the intro's rig, moved sideways with the entry point
  float start_position = 0;         // entry x of this run, metres
  Ref<GameObject> ball;
  Prefab star;                      // hung over a footballer, named "Star"
  float time = 0;                   // seconds of scaled time since the run began
  int current_game_stage = -1;      // last stage the timeline applied
  Ref<BonusSpawnSystem> bonus;
  Ref<EnemyGenerator> enemyGenerator;
  Ref<GameObject> UImm;             // the money-madness overlay
  Ref<Text> moneyMaddnesTEXT;       // the phase's running money total
  int moneyMaddness = 0;            // last total shown
  Ref<Text> mmXL, mmXR;             // the overlay's two multiplier labels
  int mstage = 1;                   // the stage the next phase will be
  int nstage = 0;                   // the stage the timeline wants
  Ref<GameObject> matador, matador2, matador3;  // tacklers, inactive until a phase brings them on
  Ref<GameObject> scoreTV;          // the stadium scoreboard, hidden during phases
  bool final = true;                // the late game is stage 6, not 4

  static constexpr float kSecondStageAt = 60;  // seconds of scaled time
  static constexpr float kLateStageAt = 150;
  static constexpr float kStarHeight = 2.6f;   // metres above a footballer's feet

  /// Something that can carry a star: a footballer's `star` flag, its `myStar` and where it stands.
  struct StarCarrier {
    std::function<bool()> hasStar;
    std::function<void(GameObject& star)> give;  // sets `star`, stores `myStar`
    Transform* transform = nullptr;
  };

  /// One money-madness phase of the run, for the report.
  struct Phase {
    int stage = 0;
    float opened = 0;   // seconds of run time
    float closed = -1;  // -1 while open
    int money = 0;      // the phase's money total at its close
  };
  /// The stages applied in this run, with the run time of each, and its phases (run records).
  static std::vector<std::pair<float, int>> stages;
  static std::vector<Phase> phases;

  /// The bonus money lists: the normal game, stage numbers outside 0–7, madness phases.
  static const std::vector<int>& NormalList();
  static const std::vector<int>& LateList();
  static const std::vector<int>& MadnessList();

  /// The entry x for a uniform draw from [−60, 60]: never within 20 m of the centre line.
  static float EntryPoint(float draw);
  /// Hangs `count` stars over carriers without one, in passes of 6-in-100 draws; returns how many
  /// were hung (fewer only when too few carriers are free).
  static int HangStars(std::vector<StarCarrier>& carriers, int count, Scene& scene, const Prefab& star);
  /// The footballers of the scene as star carriers; the scene supplies them until footballers exist.
  std::function<std::vector<StarCarrier>()> footballers;

  /// Applies a stage: the timeline's, a phase's, or the one after a phase.
  void StageChange(int stage);
  /// Ends the current madness phase (also called by the results when the run ends).
  void CloseMoneyMaddnessUI();
  /// The bonus spawner's interval back to 40 s; available to the scene.
  void NormalizeSpawn();

  /// Run set-up.
  void Start() override;
  /// The money total and the timeline.
  void Update() override;

 private:
  void ClearPitch(int stage);
  void OpenPhase(const std::string& label, float length, int bonusCount);
  void BringOnTackler(GameObject* tackler);
  void ShowScoreboard(bool shown);
  void Show(const Ref<GameObject>& object, bool shown);
  void SetLabels(const std::string& label);
  void RecordPhaseOpened(int stage);
};

}  // namespace pr
