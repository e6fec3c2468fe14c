/*
 * Pairs each demonstration's name with the function that builds it.
 */
#include "scenes/dev/DevScenes.h"

namespace pr::scenes {

std::vector<SceneEntry> DevScenes() { return {{"Demo", BuildDemo}, {"PhysicsDemo", BuildPhysicsDemo}}; }

}  // namespace pr::scenes
