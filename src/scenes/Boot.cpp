#include "core/PreLoad.h"
#include "scenes/Scenes.h"

namespace pr::scenes {

void BuildBoot(Scene& scene) { scene.CreateObject("PreLoad").AddComponent<PreLoad>(); }

}  // namespace pr::scenes
