#pragma once
// Demonstrations of the platform, for developers: reachable with --scene, never in the build list
// the game walks.
#include <vector>

#include "platform/scene/Engine.h"

namespace pr::scenes {

/// Shows each platform capability at once (--scene Demo).
void BuildDemo(Scene& scene);
/// The interface half of the demonstration: panel, texts, slider, buttons, joystick.
void BuildDemoInterface(Scene& scene);
/// Agents, triggers and a ball on a pitch (--scene PhysicsDemo).
void BuildPhysicsDemo(Scene& scene);

/// The demonstrations by name: "Demo", "PhysicsDemo".
std::vector<SceneEntry> DevScenes();

}  // namespace pr::scenes
