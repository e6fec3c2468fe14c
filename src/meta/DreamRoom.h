#pragma once
// The achievement gallery: the star total, and the new stars awarded one by one on their tiles.
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/time/Routine.h"

namespace pr {

class ArchiveDisplay;
class AudioSource;
class Text;

class DreamRoom : public Component {
 public:
  /// The 18 tiles; entry i is achievement i's.
  std::vector<Ref<ArchiveDisplay>> achives;
  Ref<AudioSource> spark;  // played for every star awarded
  Ref<Text> starCounter;

  /// Seconds between two stars.
  static constexpr float kStarStep = 0.8f;

  /// The star total, then the pending stars.
  void Start() override;
  /// Awards every pending star, achievement by achievement in id order.
  Routine AddNewStars();
};

}  // namespace pr
