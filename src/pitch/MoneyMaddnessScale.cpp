#include "pitch/MoneyMaddnessScale.h"

namespace pr {

void MoneyMaddnessScale::AddMaddnessPoints(float f) { RunFeeds::AddMaddnessPoints(f); }

}  // namespace pr
