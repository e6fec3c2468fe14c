#include "scenes/Scenes.h"

namespace pr::scenes {

void BuildDreamRoom(Scene& scene) { BuildPlaceholder(scene, "DreamRoom"); }

}  // namespace pr::scenes
