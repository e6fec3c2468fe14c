/*
 * Shows the star total, then moves each pending level from PreLoad::newAchive into
 * PreLoad::achives and plays its stars on the matching tile.
 */
#include "meta/DreamRoom.h"

#include "core/Achievements.h"
#include "core/PreLoad.h"
#include "meta/ArchiveDisplay.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Text.h"

namespace pr {

void DreamRoom::Start() {
  if (Text* t = starCounter.get()) t->text = std::to_string(achievements::StarTotal()) + "/36";
  StartRoutine(AddNewStars(), "AddNewStars");
}

Routine DreamRoom::AddNewStars() {
  for (std::size_t i = 0; i < PreLoad::newAchive.size(); ++i) {
    const int n = PreLoad::newAchive[i];
    if (n == 0) continue;
    const int old = PreLoad::achives[i];
    // Both writes come before the first star: AddStar reads the stored level, and a gallery left
    // halfway does not award it twice.
    PreLoad::achives[i] = n;
    PreLoad::newAchive[i] = 0;
    for (int k = old + 1; k <= n; ++k) {
      if (AudioSource* s = spark.get()) s->Play();
      ArchiveDisplay* tile = i < achives.size() ? achives[i].get() : nullptr;
      // A special achievement has one star, so the loop ends here instead of counting from 1 to 4.
      if (n == achievements::kSpecialEarned) {
        if (tile) tile->AddStar(achievements::kSpecialEarned);
        co_await Seconds(kStarStep);
        break;
      }
      if (tile) tile->AddStar(k);
      co_await Seconds(kStarStep);
    }
  }
}

}  // namespace pr
