#pragma once
// The money-madness gauge. Scoring code never touches it: it appends contributions to `values`,
// which the gauge takes from the front, one at a time, outside madness phases, and animates
// towards each new value. Each hundred it reaches opens the next madness phase.
#include <deque>
#include <string>

#include "core/RunFeeds.h"
#include "platform/scene/Component.h"

namespace pr {

class LevelStart;
class Slider;
class Text;

class MoneyMaddnessScale : public Component {
 public:
  Ref<Text> numValue;        // "+NN", the contribution being added
  Ref<Text> ValueAll;        // the gauge's value
  Ref<Slider> slider;        // its value is the gauge; its range must reach 500
  Ref<GameObject> maddnesUI; // the gauge's panel, shown while contributions are added
  Ref<LevelStart> lvlinfo;

  /// Madness contributions, first in, first out. It exists from program start, so a contribution
  /// made before any gauge has started waits here; a match scene's gauge replaces it with an empty
  /// queue when it starts, so contributions left from an earlier run are dropped.
  static inline std::deque<float>& values = RunFeeds::madness;

  static void AddMaddnessPoints(float f);
  /// Adds one contribution, frame by frame; a threshold reached ends it at once.
  Routine AddMaddness(float value);

  /// A whole number with at least two digits: 5 → "05".
  static std::string Format00(float v);
  /// Where a contribution `v` takes gauge `g`: never past the next hundred.
  static float Target(float g, float v);

  bool busy() const { return busy_; }

  /// Drops contributions left from an earlier run.
  void Start() override;
  /// Takes the next contribution when idle and no phase runs.
  void Update() override;

 private:
  float Gauge() const;
  void SetGauge(float g);
  void ShowPanel(bool shown);
  bool busy_ = false;
};

}  // namespace pr
