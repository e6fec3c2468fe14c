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
};

constexpr Recipe kRecipes[] = {
    {"crowd_murmur", recipes::CrowdMurmur}, {"crowd_roar", recipes::CrowdRoar}, {"cheer", recipes::Cheer},
    {"whistle", recipes::Whistle},          {"kick", recipes::Kick},            {"shutter", recipes::Shutter},
    {"coin", recipes::Coin},                {"pickup", recipes::Pickup},        {"fall", recipes::Fall},
    {"click", recipes::Click},              {"spark", recipes::Spark},          {"countdown", recipes::Countdown},
    {"menu_music", recipes::MenuMusic}};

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
      auto clip = AudioClip::Create(std::string(name), r.make(), static_cast<int>(synth::kRate));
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
  for (std::string_view name : Names()) Get(name);
}

}  // namespace pr
