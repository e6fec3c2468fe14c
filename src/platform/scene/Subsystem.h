#pragma once
// A platform service that takes part in the frame: input, physics, navigation, animation, audio,
// rendering. The engine calls these hooks at their places in the frame order.

#include <string>

namespace pr {

class Subsystem {
 public:
  virtual ~Subsystem() = default;
  /// Frame step 1: read window events or the input script.
  virtual void ReadInput() {}
  /// Frame step 2, after a new scene is built and its components created (bake what it needs).
  virtual void SceneBuilt() {}
  /// Frame step 2, before the old scene's objects are destroyed.
  virtual void SceneUnloading() {}
  /// Frame step 2, after the old scene is gone and before the new one (named `name`) is built.
  virtual void SceneBuilding(const std::string& /*name*/) {}
  /// Frame step 4, once per physics step after every FixedUpdate: advance and report contacts.
  virtual void PhysicsStep(float /*seconds*/) {}
  /// Frame step 5, before the per-frame calls (navigation agents move here).
  virtual void BeforeUpdate(float /*seconds*/) {}
  /// Frame step 7, after every after-update call (poses, listener, sound sources).
  virtual void AfterLateUpdate(float /*seconds*/) {}
  /// Frame step 8: draw 3D, then the interface.
  virtual void Render() {}
  /// Lower runs first within a step.
  virtual int Order() const { return 0; }
};

}  // namespace pr
