#pragma once
// The first lesson's ghost: runs the path to the corner flag, over and over.
#include "tutorial/GhostRun.h"

namespace pr {

class GhostSudy1 : public GhostRun {};

}  // namespace pr
