#pragma once
// How each of the game's clips is made (Clips.h lists them). Samples at synth::kRate.
#include <vector>

namespace pr::recipes {

std::vector<float> CrowdMurmur();
std::vector<float> CrowdRoar();
std::vector<float> Cheer();
std::vector<float> Whistle();
std::vector<float> Kick();
std::vector<float> Shutter();
std::vector<float> Coin();
std::vector<float> Pickup();
std::vector<float> Fall();
std::vector<float> Click();
std::vector<float> Spark();
std::vector<float> Countdown();
std::vector<float> MenuMusic();

}  // namespace pr::recipes
