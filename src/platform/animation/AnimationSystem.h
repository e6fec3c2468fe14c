#pragma once
// Advances every enabled Animator and poses every humanoid figure, at frame step 7 after all
// LateUpdate calls, with or without a renderer. Components find it through Engine::System.
#include <vector>

#include "platform/scene/Ref.h"
#include "platform/scene/Subsystem.h"

namespace pr {

class Animator;
class HumanoidFigure;

class AnimationSystem : public Subsystem {
 public:
  void Add(Animator& animator);
  void Remove(Animator& animator);
  void Add(HumanoidFigure& figure);
  void Remove(HumanoidFigure& figure);

  /// State machines first, then the poses drawn from them.
  void AfterLateUpdate(float seconds) override;
  void SceneUnloading() override;

 private:
  std::vector<Ref<Animator>> animators_;
  std::vector<Ref<HumanoidFigure>> figures_;
};

}  // namespace pr
