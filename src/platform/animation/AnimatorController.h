#pragma once
// The declared half of an animation controller: parameters with defaults, states (each drawn as a
// procedural pose) and the transitions between them. A scene builder declares one and shares it
// between every Animator of a kind, as many stewards share one steward controller.
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/animation/Pose.h"

namespace pr {

enum class AnimatorParameterType { Bool, Trigger, Float };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Bool;
  float defaultValue = 0;  // 0 or 1 for booleans and triggers
};

enum class ConditionMode {
  IsTrue,   // a boolean is true, or a trigger is set (and is then consumed)
  IsFalse,  // a boolean is false
  Greater,  // a float is above the threshold
  Less,     // a float is below the threshold
};

struct AnimatorCondition {
  std::string parameter;
  ConditionMode mode = ConditionMode::IsTrue;
  float threshold = 0;
};

struct AnimatorState {
  std::string name;
  Pose pose = Pose::Idle;
  /// Seconds of one play of the state; normalized time 1 is reached after this long.
  float length = 1;
  /// Float parameter that scales how fast the state plays (empty: always 1).
  std::string speedParameter;
};

/// A transition from one state (or from any state) to another. It fires when every condition
/// holds and, with an exit time, once the source state has played that far.
struct AnimatorTransition {
  std::string from;  // empty: from any state
  std::string to;
  std::vector<AnimatorCondition> conditions;
  /// Normalized time of the source state (1 = one whole play) before the transition may fire.
  std::optional<float> exitTime;
  /// Seconds over which the pose blends from the old state into the new one.
  float blendSeconds = 0.12f;
  /// Only for any-state transitions: may it re-enter the state it leads to?
  bool canTransitionToSelf = false;

  AnimatorTransition& When(std::string parameter);     // boolean true or trigger set
  AnimatorTransition& WhenNot(std::string parameter);  // boolean false
  AnimatorTransition& WhenGreater(std::string parameter, float threshold);
  AnimatorTransition& WhenLess(std::string parameter, float threshold);
  AnimatorTransition& AfterExitTime(float normalizedTime);
  AnimatorTransition& Blend(float seconds);
  AnimatorTransition& ToSelf(bool allowed = true);
};

class AnimatorController {
 public:
  AnimatorController& AddBool(std::string name, bool initial = false);
  AnimatorController& AddTrigger(std::string name);
  AnimatorController& AddFloat(std::string name, float initial = 0);
  /// The first state added is the entry state.
  AnimatorState& AddState(std::string name, Pose pose, float lengthSeconds = 1);
  AnimatorTransition& AddTransition(std::string from, std::string to);
  AnimatorTransition& AddAnyStateTransition(std::string to);

  const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
  const std::deque<AnimatorState>& states() const { return states_; }
  const std::deque<AnimatorTransition>& transitions() const { return transitions_; }
  /// Index of a parameter or state by name, or -1.
  int ParameterIndex(const std::string& name) const;
  int StateIndex(const std::string& name) const;

 private:
  std::vector<AnimatorParameter> parameters_;
  // Deques so references handed to the builder stay valid while it declares more.
  std::deque<AnimatorState> states_;
  std::deque<AnimatorTransition> transitions_;
};

}  // namespace pr
