#pragma once
// Loading a scene behind a progress bar, in the main menu's form and the tutorial's form.
#include <functional>
#include <string>

#include "platform/scene/Engine.h"

namespace pr {

/// The bar's fill for a background load's progress: progress / 0.9, clamped to 0 … 1.
float ProgressBarValue(float progress);

/// Menu form. Sets `loadFlag`, shows the progress through `showProgress` each frame, and once the
/// bar reaches 0.7 destroys the menu music (the object tagged "song") unless `name` is "Shop".
Routine LoadWithMenuProgress(std::string name, bool& loadFlag, std::function<void(float)> showProgress);

/// Tutorial form. Shows `loadScreen`, waits a second, then loads showing the progress each frame.
Routine LoadWithTutorialProgress(std::string name, Ref<GameObject> loadScreen, std::function<void(float)> showProgress);

}  // namespace pr
