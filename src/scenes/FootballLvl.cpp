#include "scenes/Scenes.h"

namespace pr::scenes {

void BuildFootballLvl(Scene& scene) { BuildPlaceholder(scene, "FootballLvl"); }

}  // namespace pr::scenes
