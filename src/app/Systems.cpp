#include "app/Systems.h"

#include "app/Setup.h"

namespace pr::app {

bool InstallSystems(Engine& engine, const Options& options, std::string* why) {
  // The window and renderer first: input and the interface draw into it.
  if (!InstallRender(engine, options, why)) return false;
  InstallInterface(engine, options);
  InstallSimulation(engine, options);
  return true;
}

}  // namespace pr::app
