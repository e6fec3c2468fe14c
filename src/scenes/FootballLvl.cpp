#include "scenes/Scenes.h"

namespace pr::scenes {

void BuildFootballLvl(Scene& scene) {
  BuildPlaceholder(scene, "FootballLvl");
  AddRunRecords(scene);
  AddStewards(scene);
}

}  // namespace pr::scenes
