/*
 * Runs a state machine over a shared, read-only controller. Game code sets parameters by name;
 * they are kept in values_, index for index with the controller's parameter list. Advance moves
 * the state's clock, asks Holds about each candidate transition and lets Take carry out the first
 * that passes. Parameter access, Play and Advance go through EnsureBound, so the indices in use
 * belong to the controller now assigned.
 */
#include "platform/animation/Animator.h"

#include "platform/animation/AnimationSystem.h"
#include "platform/scene/Engine.h"

namespace pr {

// Resets what depends on the controller. A state of -1 means none, which is how it stays for a
// null controller or one without states; otherwise the first state listed is the entry.
void Animator::Bind() {
  bound_ = controller.get();
  values_.clear();
  state_ = -1;
  stateTime_ = 0;
  previous_ = -1;
  blendElapsed_ = blendLength_ = 0;
  if (!bound_) return;
  for (const AnimatorParameter& p : bound_->parameters()) values_.push_back(p.defaultValue);
  if (!bound_->states().empty()) state_ = 0;
}

// Swapping the controller discards the current state and all parameter values, so anything set
// before the swap must be set again.
void Animator::EnsureBound() const {
  // A controller assigned after creation is taken up on first use, even from a getter.
  if (bound_ != controller.get()) const_cast<Animator*>(this)->Bind();
}

// Gives -1 for an unknown name or no controller, so callers may use bound_ and values_ only after
// checking for i >= 0.
int Animator::Index(const std::string& name) const {
  EnsureBound();
  return bound_ ? bound_->ParameterIndex(name) : -1;
}

// Bools and triggers are stored as 0 or 1 among the floats. The declared type must match: calling
// this on a trigger or float parameter does nothing.
void Animator::SetBool(const std::string& name, bool value) {
  int i = Index(name);
  if (i >= 0 && bound_->parameters()[static_cast<std::size_t>(i)].type == AnimatorParameterType::Bool)
    values_[static_cast<std::size_t>(i)] = value ? 1.0f : 0.0f;
}

void Animator::SetFloat(const std::string& name, float value) {
  int i = Index(name);
  if (i >= 0 && bound_->parameters()[static_cast<std::size_t>(i)].type == AnimatorParameterType::Float)
    values_[static_cast<std::size_t>(i)] = value;
}

void Animator::SetTrigger(const std::string& name) {
  int i = Index(name);
  if (i >= 0 && bound_->parameters()[static_cast<std::size_t>(i)].type == AnimatorParameterType::Trigger)
    values_[static_cast<std::size_t>(i)] = 1;
}

void Animator::ResetTrigger(const std::string& name) {
  int i = Index(name);
  if (i >= 0 && bound_->parameters()[static_cast<std::size_t>(i)].type == AnimatorParameterType::Trigger)
    values_[static_cast<std::size_t>(i)] = 0;
}

bool Animator::GetBool(const std::string& name) const {
  int i = Index(name);
  return i >= 0 && bound_->parameters()[static_cast<std::size_t>(i)].type == AnimatorParameterType::Bool &&
         values_[static_cast<std::size_t>(i)] != 0;
}

float Animator::GetFloat(const std::string& name) const {
  int i = Index(name);
  if (i < 0 || bound_->parameters()[static_cast<std::size_t>(i)].type != AnimatorParameterType::Float) return 0;
  return values_[static_cast<std::size_t>(i)];
}

bool Animator::IsTriggerSet(const std::string& name) const {
  int i = Index(name);
  return i >= 0 && bound_->parameters()[static_cast<std::size_t>(i)].type == AnimatorParameterType::Trigger &&
         values_[static_cast<std::size_t>(i)] != 0;
}

bool Animator::HasParameter(const std::string& name) const { return Index(name) >= 0; }

// Turns -1 or any index out of range into null, the callers' sign for "no state".
const AnimatorState* Animator::State(int index) const {
  if (!bound_ || index < 0 || index >= static_cast<int>(bound_->states().size())) return nullptr;
  return &bound_->states()[static_cast<std::size_t>(index)];
}

const std::string& Animator::CurrentStateName() const {
  // Static because the name is returned by reference and must outlive the call.
  static const std::string kNone;
  EnsureBound();
  const AnimatorState* s = State(state_);
  return s ? s->name : kNone;
}

Pose Animator::CurrentPose() const {
  EnsureBound();
  const AnimatorState* s = State(state_);
  return s ? s->pose : Pose::Idle;
}

// Keeps growing past 1 as the state repeats: 5 seconds in a state of length 2 give 2.5.
float Animator::NormalizedTime() const {
  EnsureBound();
  const AnimatorState* s = State(state_);
  return s ? stateTime_ / s->length : 0;
}

// A transition with blendSeconds of 0 never shows up here, since 0 < 0 is false.
const AnimatorState* Animator::BlendingFrom() const {
  EnsureBound();
  return blendElapsed_ < blendLength_ ? State(previous_) : nullptr;
}

// Reads 1 when no blend was set, so the current state counts in full; 0.1 s into a 0.25 s blend
// gives 0.4.
float Animator::BlendProgress() const { return blendLength_ > 0 ? Clamp01(blendElapsed_ / blendLength_) : 1; }

float Animator::BlendingFromNormalizedTime() const {
  const AnimatorState* s = State(previous_);
  return s ? previousTime_ / s->length : 0;
}

// Cuts off a running blend and restarts the state even if it is already current. An unknown name
// leaves everything as it was.
bool Animator::Play(const std::string& stateName) {
  EnsureBound();
  int to = bound_ ? bound_->StateIndex(stateName) : -1;
  if (to < 0) return false;
  state_ = to;
  stateTime_ = 0;
  previous_ = -1;
  blendElapsed_ = blendLength_ = 0;
  return true;
}

// A speed parameter the controller does not declare as a float reads as 0 and so freezes the
// state. With speed 2 and a parameter of 0.5, the state plays at 1.
float Animator::StateSpeed(const AnimatorState& state) const {
  float s = speed;
  if (!state.speedParameter.empty()) s *= GetFloat(state.speedParameter);
  return s;
}

// Passes only if the exit time is reached and every condition is met; with neither, it passes at
// once. An exit time of 0.75 on a state of length 2 waits for 1.5 seconds of play.
bool Animator::Holds(const AnimatorTransition& t) const {
  if (t.exitTime && NormalizedTime() < *t.exitTime) return false;
  for (const AnimatorCondition& c : t.conditions) {
    int i = bound_->ParameterIndex(c.parameter);
    // An undeclared parameter blocks the transition, which also lets Take index the same
    // parameters without checking.
    if (i < 0) return false;
    float v = values_[static_cast<std::size_t>(i)];
    switch (c.mode) {
      case ConditionMode::IsTrue: if (v == 0) return false; break;
      case ConditionMode::IsFalse: if (v != 0) return false; break;
      // Both comparisons are strict, so a value equal to the threshold meets neither.
      case ConditionMode::Greater: if (!(v > c.threshold)) return false; break;
      case ConditionMode::Less: if (!(v < c.threshold)) return false; break;
    }
  }
  return true;
}

// Call only after Holds has passed for this transition, with a valid target index.
void Animator::Take(const AnimatorTransition& t, int to) {
  // Consumes the triggers this transition asked for; left set, they could fire it again on a later
  // frame. Other triggers stay set.
  for (const AnimatorCondition& c : t.conditions) {
    int i = bound_->ParameterIndex(c.parameter);
    if (bound_->parameters()[static_cast<std::size_t>(i)].type == AnimatorParameterType::Trigger)
      values_[static_cast<std::size_t>(i)] = 0;
  }
  // The outgoing state and its clock must be saved before they are overwritten, as the blend reads
  // them.
  previous_ = state_;
  previousTime_ = stateTime_;
  state_ = to;
  stateTime_ = 0;
  blendElapsed_ = 0;
  blendLength_ = t.blendSeconds;
}

void Animator::Advance(float seconds) {
  EnsureBound();
  const AnimatorState* current = State(state_);
  if (!current) return;
  stateTime_ += seconds * StateSpeed(*current);
  // The blend itself runs on unscaled `seconds`, while the outgoing state keeps playing at its own
  // speed, so changing speed does not stretch a blend.
  if (blendElapsed_ < blendLength_) {
    blendElapsed_ += seconds;
    if (const AnimatorState* from = State(previous_)) previousTime_ += seconds * StateSpeed(*from);
  }
  // Any-state transitions first, then those from the current state; the first that holds fires.
  for (int pass = 0; pass < 2; ++pass) {
    for (const AnimatorTransition& t : bound_->transitions()) {
      bool any = t.from.empty();
      if (any != (pass == 0)) continue;
      if (!any && t.from != current->name) continue;
      if (!Holds(t)) continue;  // mostly not: before looking the target up by name
      int to = bound_->StateIndex(t.to);
      // Skipped before Take, so its triggers stay set and the search goes on. Without the self
      // check, an any-state transition whose condition stays true would restart its own state
      // every frame.
      if (to < 0 || (any && to == state_ && !t.canTransitionToSelf)) continue;
      Take(t, to);
      // Ends both passes: a chain of two transitions needs two frames, even if both already hold.
      return;
    }
  }
}

void Animator::Awake() { EnsureBound(); }
void Animator::OnEnable() { Engine::Current().System<AnimationSystem>().Add(*this); }
void Animator::OnDisable() {
  // Without a current engine there is no list to leave, so the lookup is skipped.
  if (Engine::HasCurrent()) Engine::Current().System<AnimationSystem>().Remove(*this);
}

}  // namespace pr
