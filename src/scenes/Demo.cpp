/*
 * Builds the Demo scene as a placeholder, then adds its interface.
 */
#include "scenes/Scenes.h"

namespace pr::scenes {

void BuildDemo(Scene& scene) {
  BuildPlaceholder(scene, "Demo");
  BuildDemoInterface(scene);
}

}  // namespace pr::scenes
