/*
 * Smooths the unscaled frame time and writes it to the text each frame.
 */
#include "pitch/FPS.h"

#include <cstdio>

#include "platform/time/Time.h"
#include "platform/ui/Text.h"

namespace pr {

std::string FPS::Format(float seconds) {
  char text[48];
  std::snprintf(text, sizeof text, "%.1f ms (%.0f fps)", seconds * 1000, seconds > 0 ? 1 / seconds : 0.0);
  return text;
}

void FPS::Update() {
  // Closes a tenth of the gap each frame: from 0.020, a frame of 0.030 gives 0.021.
  deltaTime += (Time::UnscaledDelta() - deltaTime) * 0.1f;
  if (fpss) fpss->text = Format(deltaTime);
}

}  // namespace pr
