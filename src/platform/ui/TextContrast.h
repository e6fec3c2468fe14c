#pragma once
// How well each text stands out from what is drawn behind it, by the contrast ratio of the web's
// accessibility guidelines (4.5:1 for body text).
#include <string>
#include <vector>

#include "platform/math/Math.h"

namespace pr {

class UiSystem;

/// Contrast ratio of two colours as the screen shows them, 1 … 21 (alpha is ignored).
float ContrastRatio(Color a, Color b);
/// One line for each visible text whose letters stand out by less than `least` from what lies
/// behind them: its outline, or the panels drawn under it. Where the 3D view or a picture shows
/// through, any colour at all may be behind, so only a plate or an outline gives contrast there.
std::vector<std::string> ContrastFaults(UiSystem& ui, float least = 4.5f);

}  // namespace pr
