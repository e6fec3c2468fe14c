#pragma once
// Each group of platform systems is set up in its own file.
#include <string>

#include "app/CommandLine.h"
#include "platform/scene/Engine.h"

namespace pr::app {

/// Window and renderer (or the null renderer headless). RenderSetup.cpp.
bool InstallRender(Engine& engine, const Options& options, std::string* why);
/// Input, the user interface and sound. InterfaceSetup.cpp. False with `why` ("FILE:LINE: what
/// is wrong") when the --input script cannot be used.
bool InstallInterface(Engine& engine, const Options& options, std::string* why);
/// Physics, navigation and animation. SimulationSetup.cpp.
void InstallSimulation(Engine& engine, const Options& options);

}  // namespace pr::app
