/*
 * The Demo scene's interface step, which adds nothing to the scene.
 */
#include "scenes/Scenes.h"

namespace pr::scenes {

void BuildDemoInterface(Scene&) {}

}  // namespace pr::scenes
