#include "core/Diction.h"
#include "core/PointCounter.h"
#include "scenes/Scenes.h"

namespace pr::scenes {

// Diction comes first: its creation loads the stored language before anything of the run starts,
// so the welcome line 1 s in and every later lookup find their texts.
void AddRunRecords(Scene& scene) {
  GameObject& records = scene.CreateObject("RunRecords");
  records.AddComponent<Diction>();
  records.AddComponent<PointCounter>();
}

}  // namespace pr::scenes
