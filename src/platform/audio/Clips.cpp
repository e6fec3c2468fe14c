/*
 * Looks clips up by name in a fixed table of recipes and keeps each one after its first request,
 * so later calls for that name share the same clip. Get pays only for the length; the samples come
 * when something reads them. SynthesizeAll forces that for the whole table, while Synthesize runs
 * a recipe afresh without the cache.
 */
#include "platform/audio/Clips.h"

#include <functional>
#include <map>
#include <string>

#include "platform/audio/ClipRecipes.h"
#include "platform/audio/Synth.h"

namespace pr {
namespace {

struct Recipe {
  std::string_view name;
  std::vector<float> (*make)();
  std::size_t (*length)();
};

constexpr Recipe kRecipes[] = {
    {"crowd_murmur", recipes::CrowdMurmur, recipes::CrowdMurmurLength},
    {"crowd_roar", recipes::CrowdRoar, recipes::CrowdRoarLength},
    {"cheer", recipes::Cheer, recipes::CheerLength},
    {"whistle", recipes::Whistle, recipes::WhistleLength},
    {"kick", recipes::Kick, recipes::KickLength},
    {"shutter", recipes::Shutter, recipes::ShutterLength},
    {"coin", recipes::Coin, recipes::CoinLength},
    {"pickup", recipes::Pickup, recipes::PickupLength},
    {"fall", recipes::Fall, recipes::FallLength},
    {"click", recipes::Click, recipes::ClickLength},
    {"spark", recipes::Spark, recipes::SparkLength},
    {"countdown", recipes::Countdown, recipes::CountdownLength},
    {"menu_music", recipes::MenuMusic, recipes::MenuMusicLength},
    {"munch", recipes::Munch, recipes::MunchLength},
    {"firework", recipes::Firework, recipes::FireworkLength}};

// std::less<> lets find take a string_view without building a string. The map keeps its clips
// alive until the program ends.
std::map<std::string, std::shared_ptr<AudioClip>, std::less<>>& Made() {
  static std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> made;
  return made;
}

}  // namespace

std::shared_ptr<AudioClip> Clips::Get(std::string_view name) {
  auto& made = Made();
  if (auto it = made.find(name); it != made.end()) return it->second;
  for (const Recipe& r : kRecipes)
    if (r.name == name) {
      // Made on first read of the samples: the silent backend only ever asks for the length.
      auto clip = AudioClip::Deferred(std::string(name), r.length(), static_cast<int>(synth::kRate), r.make);
      made.emplace(std::string(name), clip);
      return clip;
    }
  return nullptr;
}

const std::vector<std::string_view>& Clips::Names() {
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> n;
    for (const Recipe& r : kRecipes) n.push_back(r.name);
    return n;
  }();
  return names;
}

void Clips::SynthesizeAll() {
  // Get can't return null here, because the names come from the table it searches. The read itself
  // does the work.
  for (std::string_view name : Names()) Get(name)->samples();
}

// Gives the recipe's raw output, not cut, padded or clamped as a clip's is; an unknown name gives
// an empty vector.
std::vector<float> Clips::Synthesize(std::string_view name) {
  for (const Recipe& r : kRecipes)
    if (r.name == name) return r.make();
  return {};
}

}  // namespace pr
