#pragma once
// How each of the game's clips is made (Clips.h lists them). Samples at synth::kRate.
#include <cstddef>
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
std::vector<float> Munch();
std::vector<float> Firework();

/// How many samples each recipe makes, known without making them (a silent run needs no more).
std::size_t CrowdMurmurLength();
std::size_t CrowdRoarLength();
std::size_t CheerLength();
std::size_t WhistleLength();
std::size_t KickLength();
std::size_t ShutterLength();
std::size_t CoinLength();
std::size_t PickupLength();
std::size_t FallLength();
std::size_t ClickLength();
std::size_t SparkLength();
std::size_t CountdownLength();
std::size_t MenuMusicLength();
std::size_t MunchLength();
std::size_t FireworkLength();

}  // namespace pr::recipes
