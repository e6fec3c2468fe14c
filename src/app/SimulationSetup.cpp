#include "app/Setup.h"

namespace pr::app {

void InstallSimulation(Engine&, const Options&) {}

}  // namespace pr::app
