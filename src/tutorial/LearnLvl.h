#pragma once
// A lesson's rules: it watches the run tally until the lesson's goal is met and loads the next
// lesson behind its loading screen; a cone (the wrong way) restarts it a second later with one
// warning line, and in the lessons with stewards being held until the bar runs out restarts it
// at once. Once a lesson change is under way, nothing more is checked.
#include <string>

#include "platform/scene/Component.h"

namespace pr {

class EnemyCount;
class Player;
class Slider;

class LearnLvl : public Component {
 public:
  Ref<Player> player;          // found when the scene starts
  int lvl = 0;                 // scene: the lesson, 0 … 3
  int stage = 0;               // goal progress the panel shows
  Ref<EnemyCount> enemy;       // found when the scene starts
  bool wrongWay = false;       // the warning line of this attempt is posted
  Ref<Slider> slider;          // the loading screen's bar
  Ref<GameObject> loadScreen;
  bool load = false;           // a lesson change is under way

  /// Build place of the last lesson ("Study4").
  static constexpr int kLastLesson = 7;
  /// Seconds from the first cone to the restart.
  static constexpr float kWrongWayDelay = 1;

  /// What the tally and the player say about a lesson in one frame.
  struct Facts {
    bool withflag = false;
    float health = 10;  // the capture registry's bar
    int kills = 0, stars = 0, goals = 0;
  };
  /// What the lesson's rules make of them.
  struct Verdict {
    int stage = 0;
    bool restart = false;
    bool complete = false;
  };
  /// The rules of lesson `lvl` for `facts`, starting from the shown `stage`.
  static Verdict Rules(int lvl, const Facts& facts, int stage);
  /// The scene that follows lesson `lvl` ("Study2" … "MainMenu").
  static std::string NextScene(int lvl);

  /// Reloads the lesson at once.
  void RestartLvl();
  /// The tutorial form of the progress sequence: the loading screen, a second, then the load.
  void LoadLvl(std::string name);

  /// Finds the player and the capture registry.
  void Start() override;
  /// The lesson's rules, unless a lesson change is under way.
  void Update() override;

 private:
  void WrongWay();
};

}  // namespace pr
