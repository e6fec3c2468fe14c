/*
 * Builds the full set of wants as new objects that the caller owns, with their order in the vector
 * as the order they are asked in.
 */
#include "bot/Wants.h"

namespace pr::bot {

std::vector<std::unique_ptr<Want>> DefaultWants() {
  std::vector<std::unique_ptr<Want>> wants;
  wants.push_back(FleeStewards());
  wants.push_back(AvoidTackler());
  wants.push_back(AvoidFigures());
  wants.push_back(GoForTarget());
  wants.push_back(CollectMoney());
  wants.push_back(CollectBonuses());
  wants.push_back(KeepCourse());
  wants.push_back(TakeHurdles());
  wants.push_back(Dance());
  wants.push_back(FetchBall());
  wants.push_back(CarryFlags());
  wants.push_back(TapFree());
  // After TapFree, which sets the tap for the frame.
  wants.push_back(PhotographStars());
  wants.push_back(TakePhotos());
  // During the intro this one empties the whole move, so a want that presses something belongs
  // above it.
  wants.push_back(WaitForControl());
  wants.push_back(ReadResults());
  return wants;
}

}  // namespace pr::bot
