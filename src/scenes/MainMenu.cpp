#include "scenes/Scenes.h"

namespace pr::scenes {

void BuildMainMenu(Scene& scene) { BuildPlaceholder(scene, "MainMenu"); }

}  // namespace pr::scenes
