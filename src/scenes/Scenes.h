#pragma once
// One builder per scene of the build; each lays out its scene and nothing else does.
#include <vector>

#include "platform/scene/Engine.h"

namespace pr::scenes {

void BuildBoot(Scene& scene);
void BuildMainMenu(Scene& scene);
void BuildFootballLvl(Scene& scene);
void BuildShop(Scene& scene);
void BuildDreamRoom(Scene& scene);
void BuildStudy1(Scene& scene);
void BuildStudy2(Scene& scene);
void BuildStudy3(Scene& scene);
void BuildStudy4(Scene& scene);
/// The build list the game walks: boot 0, "MainMenu" 1, "Study1"–"Study4" 4–7; the rest after.
std::vector<SceneEntry> BuildList();

}  // namespace pr::scenes
