#pragma once
// A lesson's panel and start-up: the instruction panel with the ghost runner's demonstration while
// the stewards idle; the player's first move closes it, hides the ghost, pulls the camera in, shows
// the goals and sets the stewards on him at full speed. The panel's texts name the keys of the
// device used last (the touch controls, the keyboard or a gamepad), and follow a change of it.
#include <string>
#include <vector>

#include "platform/input/InputTypes.h"
#include "platform/scene/Component.h"

namespace pr {

class CameraMove;
class EnemyMove;
class LearnLvl;
class Player;
class Text;

class StudyUI : public Component {
 public:
  Ref<Player> player;                // found when the scene starts
  Ref<CameraMove> cameraMove;        // found when the scene starts
  Ref<GameObject> UI;                // the instruction panel
  Ref<GameObject> UIGoals;           // the goals panel
  std::vector<Ref<Text>> goals;      // line k − 1 turns yellow when `stage` becomes k
  std::vector<Ref<EnemyMove>> enemyMoves;  // the lesson's stewards
  bool opened = true;                // the instruction panel is open
  Ref<LearnLvl> lvlinfo;             // found when the scene starts
  int stage = 0;                     // the last stage shown
  /// The panel's texts and, beside each, its dictionary key. A key with device forms
  /// ("key.touch", "key.keys", "key.pad") shows the one for the device used last.
  std::vector<Ref<Text>> texts;
  std::vector<std::string> textKeys;
  Ref<GameObject> controls;          // the on-screen controls, found by the name "Controls"
  Ref<GameObject> skip;              // the skip button shown during the lesson
  Ref<GameObject> ghost;             // the ghost runner, found by the tag "ghost"

  /// Speed of the stewards once the lesson starts, metres per second.
  static constexpr float kChaseSpeed = 8;
  /// Seconds from the scene's start to the controls showing.
  static constexpr float kControlsDelay = 1;

  /// The suffix of a key's form for `device`: "touch", "keys" or "pad".
  static const char* DeviceForm(InputDevice device);
  /// The text of `key` in `lang` for `device`: its device form when the dictionary has one.
  static std::string TextFor(const std::string& lang, const std::string& key, InputDevice device);

  /// Shows the on-screen controls.
  void OnControl();
  /// Closes the instruction panel and starts the lesson.
  void Touch();
  /// Highlights goal line `stage` − 1.
  void Stage(int stage);
  /// Skips to the next lesson (after the last, the main menu), at once.
  void NextLvl();
  /// Leaves the tutorial for the main menu, at once.
  void LoadMainMenu();
  /// Does nothing (a button that only closes what it sits on).
  void Complete() {}

  /// The panel's texts in the saved language.
  void Awake() override;
  /// Time scale 1; finds what it drives; hides the controls for a second.
  void Start() override;
  /// The first move, the stage shown, the device named, and the panel's keys.
  void Update() override;

 private:
  void WriteTexts();
  void Keys();
  InputDevice shownDevice_ = InputDevice::Pointer;
  std::string lang_;
};

}  // namespace pr
