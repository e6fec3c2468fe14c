#include "scenes/Scenes.h"

namespace pr::scenes {

void BuildStudy1(Scene& scene) { BuildPlaceholder(scene, "Study1"); }
void BuildStudy2(Scene& scene) { BuildPlaceholder(scene, "Study2"); }
void BuildStudy3(Scene& scene) { BuildPlaceholder(scene, "Study3"); }
void BuildStudy4(Scene& scene) { BuildPlaceholder(scene, "Study4"); }

}  // namespace pr::scenes
