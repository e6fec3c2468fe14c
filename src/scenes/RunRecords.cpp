#include "scenes/Scenes.h"

namespace pr::scenes {

void AddRunRecords(Scene&) {}

}  // namespace pr::scenes
