#include "pitch/MoneyMaddnessScale.h"

namespace pr {

std::deque<float> MoneyMaddnessScale::values;

void MoneyMaddnessScale::AddMaddnessPoints(float f) { values.push_back(f); }

}  // namespace pr
