#include "app/Setup.h"

namespace pr::app {

void InstallInterface(Engine&, const Options&) {}

}  // namespace pr::app
