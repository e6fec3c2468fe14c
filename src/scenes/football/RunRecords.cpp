#include "core/Diction.h"
#include "core/PointCounter.h"
#include "run/StartCinematic.h"
#include "scenes/football/FootballAreas.h"

namespace pr::scenes {

// Diction comes first: its creation loads the stored language before anything of the run starts,
// so the welcome line 1 s in and every later lookup find their texts.
void AddRunRecords(Scene& scene) {
  // There is no intro path in this stadium yet: the match starts in play, the player on the pitch
  // and the controls shown. An intro's StartCinematic sets the flag again when its scene starts.
  StartCinematic::cinematic_on = false;
  GameObject& records = scene.CreateObject("RunRecords");
  records.AddComponent<Diction>();
  records.AddComponent<PointCounter>();
}

}  // namespace pr::scenes
