#include "run/StartCinematic.h"

namespace pr {

bool StartCinematic::cinematic_on = true;

}  // namespace pr
