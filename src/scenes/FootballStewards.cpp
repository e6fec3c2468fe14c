#include "scenes/Scenes.h"

namespace pr::scenes {

void AddStewards(Scene&) {}

}  // namespace pr::scenes
