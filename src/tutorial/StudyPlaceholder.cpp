/*
 * Steps through the lessons by build index: below 7 it loads the next index, otherwise the menu.
 */
#include "tutorial/StudyPlaceholder.h"

#include "platform/scene/Engine.h"

namespace pr {

void StudyPlaceholder::Continue() {
  const int here = Scenes::ActiveIndex();
  if (here >= kLastLesson) {
    Scenes::Load("MainMenu");
  } else {
    Scenes::Load(here + 1);
  }
}

void StudyPlaceholder::LoadMainMenu() { Scenes::Load("MainMenu"); }

}  // namespace pr
