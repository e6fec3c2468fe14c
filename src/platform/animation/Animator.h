#pragma once
// An animation controller on a figure: parameter values set by game code, and the current state of
// the shared AnimatorController it plays. The animation system advances it at frame step 7, after
// every LateUpdate, taking at most one transition per frame (any-state transitions first).
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/scene/Component.h"

namespace pr {

class Animator : public Component {
 public:
  /// What it plays (scene); shared between figures of a kind.
  std::shared_ptr<const AnimatorController> controller;
  /// Multiplies how fast every state plays.
  float speed = 1;

  // Names that the controller does not declare are ignored, and read as false or 0.
  void SetBool(const std::string& name, bool value);
  void SetFloat(const std::string& name, float value);
  /// Stays set until a transition that needs it fires (which consumes it) or ResetTrigger.
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  bool GetBool(const std::string& name) const;
  float GetFloat(const std::string& name) const;
  bool IsTriggerSet(const std::string& name) const;
  bool HasParameter(const std::string& name) const;

  /// Name of the current state; empty without a controller or states.
  const std::string& CurrentStateName() const;
  Pose CurrentPose() const;
  /// Seconds the current state has played, scaled by the state's and this animator's speed.
  float StateTime() const { return stateTime_; }
  /// StateTime over the state's length: 1 after one whole play.
  float NormalizedTime() const;
  /// The state being blended out of (null when no blend is running) and the blend's progress 0 … 1.
  const AnimatorState* BlendingFrom() const;
  float BlendProgress() const;
  float BlendingFromNormalizedTime() const;
  float BlendingFromStateTime() const { return previousTime_; }

  /// Jumps straight to a state by name (no blend). Returns false for an unknown name.
  bool Play(const std::string& stateName);
  /// Runs `seconds` of scaled time: plays the state, then takes at most one transition.
  void Advance(float seconds);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  /// Takes up a newly assigned controller: fresh values, the entry state.
  void Bind();
  void EnsureBound() const;
  int Index(const std::string& name) const;
  bool Holds(const AnimatorTransition& t) const;
  void Take(const AnimatorTransition& t, int to);
  const AnimatorState* State(int index) const;
  float StateSpeed(const AnimatorState& state) const;

  const AnimatorController* bound_ = nullptr;
  std::vector<float> values_;
  int state_ = -1;
  float stateTime_ = 0;
  int previous_ = -1;
  float previousTime_ = 0;
  float blendElapsed_ = 0;
  float blendLength_ = 0;
};

}  // namespace pr
