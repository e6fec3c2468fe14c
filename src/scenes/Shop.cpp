#include "scenes/Scenes.h"

namespace pr::scenes {

void BuildShop(Scene& scene) { BuildPlaceholder(scene, "Shop"); }

}  // namespace pr::scenes
