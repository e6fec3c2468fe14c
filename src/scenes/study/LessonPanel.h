#pragma once
// A lesson's interface: the instruction panel, the goals panel, the skip button and the loading
// screen, with the texts the lesson's StudyUI writes in the chosen language.
#include "platform/scene/Scene.h"

namespace pr {
class LearnLvl;
class StudyUI;
}  // namespace pr

namespace pr::scenes {

/// Dictionary keys of lesson `lvl` (0 … 3) start with "lesson1" … "lesson4".
void AddLessonPanel(Scene& scene, LearnLvl& rules, StudyUI& ui, int lvl, int goalLines);

}  // namespace pr::scenes
