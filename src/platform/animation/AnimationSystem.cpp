/*
 * Holds the lists of animators and figures that are stepped once a frame. Animators enter and
 * leave through their own OnEnable and OnDisable. AfterLateUpdate finishes the animators before it
 * poses the figures, so a pose sees this frame's state and not the last one's.
 */
#include "platform/animation/AnimationSystem.h"

#include <algorithm>

#include "platform/animation/Animator.h"
#include "platform/animation/HumanoidFigure.h"

namespace pr {
namespace {

// A second Add of the same item is ignored; a duplicate entry would be advanced twice a frame.
template <class T> void AddOnce(std::vector<Ref<T>>& list, T& item) {
  for (const Ref<T>& r : list)
    if (r.get() == &item) return;
  list.push_back(Ref<T>(item));
}

// Sweeps out dead handles on the same pass, so they do not pile up between scene changes.
template <class T> void RemoveFrom(std::vector<Ref<T>>& list, T& item) {
  std::erase_if(list, [&](const Ref<T>& r) { return r.get() == &item || !r; });
}

}  // namespace

void AnimationSystem::Add(Animator& animator) { AddOnce(animators_, animator); }
void AnimationSystem::Remove(Animator& animator) { RemoveFrom(animators_, animator); }
void AnimationSystem::Add(HumanoidFigure& figure) { AddOnce(figures_, figure); }
void AnimationSystem::Remove(HumanoidFigure& figure) { RemoveFrom(figures_, figure); }

void AnimationSystem::AfterLateUpdate(float seconds) {
  // Index loops: a pose never adds figures, but stale handles are skipped rather than trusted.
  for (std::size_t i = 0; i < animators_.size(); ++i)
    if (Animator* a = animators_[i].get()) a->Advance(seconds);
  for (std::size_t i = 0; i < figures_.size(); ++i)
    if (HumanoidFigure* f = figures_[i].get()) f->ApplyPose(seconds);
}

// Drops only handles whose object is gone; those still alive stay registered.
void AnimationSystem::SceneUnloading() {
  std::erase_if(animators_, [](const Ref<Animator>& r) { return !r; });
  std::erase_if(figures_, [](const Ref<HumanoidFigure>& r) { return !r; });
}

}  // namespace pr
