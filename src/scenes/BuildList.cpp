/*
 * Pairs each scene name with the function that builds it. An entry's place is its index, so
 * inserting one shifts the indices after it.
 */
#include "scenes/Scenes.h"

namespace pr::scenes {

std::vector<SceneEntry> BuildList() {
  return {
      {"Boot", BuildBoot},                // 0
      {"MainMenu", BuildMainMenu},        // 1
      {"FootballLvl", BuildFootballLvl},  // 2
      {"Shop", BuildShop},                // 3
      {"Study1", BuildStudy1},            // 4
      {"Study2", BuildStudy2},            // 5
      {"Study3", BuildStudy3},            // 6
      {"Study4", BuildStudy4},            // 7
      {"DreamRoom", BuildDreamRoom},      // 8
  };
}

}  // namespace pr::scenes
