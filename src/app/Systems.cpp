#include "app/Systems.h"

#include "app/Setup.h"

namespace pr::app {

bool InstallSystems(Engine& engine, const Options& options, std::string* why, SetupFailure* failure) {
  // The interface first: a bad input script stops the run before a window opens. It finds the
  // window and renderer when it needs them.
  if (!InstallInterface(engine, options, why)) {
    if (failure) *failure = SetupFailure::Usage;
    return false;
  }
  if (!InstallRender(engine, options, why)) {
    if (failure) *failure = SetupFailure::Environment;
    return false;
  }
  InstallSimulation(engine, options);
  return true;
}

}  // namespace pr::app
