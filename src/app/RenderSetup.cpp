#include "app/Setup.h"

namespace pr::app {

bool InstallRender(Engine&, const Options&, std::string*) { return true; }

}  // namespace pr::app
