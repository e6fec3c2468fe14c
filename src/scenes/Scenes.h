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
/// Shows each platform capability at once (--scene Demo).
void BuildDemo(Scene& scene);
/// The interface half of the demonstration: panel, texts, slider, buttons, joystick.
void BuildDemoInterface(Scene& scene);
/// Agents, triggers and a ball on a pitch (--scene PhysicsDemo).
void BuildPhysicsDemo(Scene& scene);

/// The run's shared records in a match or lesson scene: the tally and the dictionary.
void AddRunRecords(Scene& scene);
/// The stewards of the match: pools, spawner, capture registry.
void AddStewards(Scene& scene);

/// The build list: boot 0, "MainMenu" 1, "Study1"–"Study4" 4–7; the rest after.
std::vector<SceneEntry> BuildList();

/// A scene not built yet: an object that says which scene it stands for.
void BuildPlaceholder(Scene& scene, const char* title);

}  // namespace pr::scenes
