#include "core/Diction.h"
#include "core/PointCounter.h"
#include "run/RunRecords.h"
#include "scenes/football/FootballAreas.h"

namespace pr::scenes {

// Diction comes first: its creation loads the stored language before anything of the run starts,
// so the welcome line 1 s in and every later lookup find their texts.
void AddRunRecords(Scene& scene) {
  // A new run; the menu's boosters carry into it. The intro's StartCinematic raises the intro flag
  // again when the scene starts.
  ResetRunRecords(KeepBoosters::Yes);
  GameObject& records = scene.CreateObject("RunRecords");
  records.AddComponent<Diction>();
  records.AddComponent<PointCounter>();
}

}  // namespace pr::scenes
