/*
 * Hands the scene to BuildPlaceholder under the name PhysicsDemo.
 */
#include "scenes/Scenes.h"

namespace pr::scenes {

void BuildPhysicsDemo(Scene& scene) { BuildPlaceholder(scene, "PhysicsDemo"); }

}  // namespace pr::scenes
