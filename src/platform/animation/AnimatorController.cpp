/*
 * Fills an animator controller by chained calls and looks its entries up by name. The parameter
 * adders return the controller, so calls on it can go on, while adding a state or a transition
 * returns the new element, whose own fields and conditions are then filled in place. Transitions
 * and conditions hold plain names that are not resolved here, so they may name a state or
 * parameter that is added later.
 */
#include "platform/animation/AnimatorController.h"

namespace pr {

AnimatorTransition& AnimatorTransition::When(std::string parameter) {
  conditions.push_back({std::move(parameter), ConditionMode::IsTrue, 0});
  return *this;
}
AnimatorTransition& AnimatorTransition::WhenNot(std::string parameter) {
  conditions.push_back({std::move(parameter), ConditionMode::IsFalse, 0});
  return *this;
}
AnimatorTransition& AnimatorTransition::WhenGreater(std::string parameter, float threshold) {
  conditions.push_back({std::move(parameter), ConditionMode::Greater, threshold});
  return *this;
}
AnimatorTransition& AnimatorTransition::WhenLess(std::string parameter, float threshold) {
  conditions.push_back({std::move(parameter), ConditionMode::Less, threshold});
  return *this;
}
AnimatorTransition& AnimatorTransition::AfterExitTime(float normalizedTime) {
  exitTime = normalizedTime;
  return *this;
}
AnimatorTransition& AnimatorTransition::Blend(float seconds) {
  blendSeconds = seconds;
  return *this;
}
AnimatorTransition& AnimatorTransition::ToSelf(bool allowed) {
  canTransitionToSelf = allowed;
  return *this;
}

AnimatorController& AnimatorController::AddBool(std::string name, bool initial) {
  // A boolean is kept as 1 or 0, so that all parameter types share one float default.
  parameters_.push_back({std::move(name), AnimatorParameterType::Bool, initial ? 1.0f : 0.0f});
  return *this;
}
AnimatorController& AnimatorController::AddTrigger(std::string name) {
  parameters_.push_back({std::move(name), AnimatorParameterType::Trigger, 0});
  return *this;
}
AnimatorController& AnimatorController::AddFloat(std::string name, float initial) {
  parameters_.push_back({std::move(name), AnimatorParameterType::Float, initial});
  return *this;
}

AnimatorState& AnimatorController::AddState(std::string name, Pose pose, float lengthSeconds) {
  AnimatorState& state = states_.emplace_back();
  state.name = std::move(name);
  state.pose = pose;
  // Zero, negative and NaN lengths all fail the comparison and become 0.0001 s, so a time divided
  // by the length stays finite.
  state.length = lengthSeconds > 1e-4f ? lengthSeconds : 1e-4f;
  return state;
}

AnimatorTransition& AnimatorController::AddTransition(std::string from, std::string to) {
  AnimatorTransition& t = transitions_.emplace_back();
  t.from = std::move(from);
  t.to = std::move(to);
  return t;
}

AnimatorTransition& AnimatorController::AddAnyStateTransition(std::string to) { return AddTransition("", std::move(to)); }

// Searches in the order of adding, so of two parameters with one name the first is found.
int AnimatorController::ParameterIndex(const std::string& name) const {
  for (std::size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimatorController::StateIndex(const std::string& name) const {
  for (std::size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return static_cast<int>(i);
  return -1;
}

}  // namespace pr
