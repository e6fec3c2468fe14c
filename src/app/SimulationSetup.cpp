#include "app/Setup.h"

#include "platform/animation/AnimationSystem.h"
#include "platform/navigation/NavigationSystem.h"

namespace pr::app {

void InstallSimulation(Engine& engine, const Options&) {
  // Installed up front so a scene whose agents all start pooled (inactive) still bakes its mesh
  // while it loads, not at the first spawn.
  engine.System<NavigationSystem>();
  engine.System<AnimationSystem>();
}

}  // namespace pr::app
