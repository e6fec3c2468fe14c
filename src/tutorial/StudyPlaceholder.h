#pragma once
// A lesson that is not built yet: it says what it will teach and lets the player go on as
// finishing it would, to the next lesson, and after the last one to the main menu.
#include "platform/scene/Component.h"

namespace pr {

class StudyPlaceholder : public Component {
 public:
  /// Build place of the last lesson ("Study4"); after it comes the main menu.
  static constexpr int kLastLesson = 7;

  /// Goes on: the next lesson in the build, or the main menu after the last one.
  void Continue();
  /// Leaves the tutorial for the main menu.
  void LoadMainMenu();
};

}  // namespace pr
