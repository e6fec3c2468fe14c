#pragma once
// The autoplay bot between matches: it plays the whole road as a person would, through the same
// clicks. In the main menu it waits for the daily run's countdown, then opens the booster panel,
// chooses boosters it can afford (sometimes none; sometimes it watches the sponsor reel for the
// free run, and sometimes skips the reel), pays and plays; before that, when its money has grown,
// it looks into the hat shop (ShopForHats.h); in a lesson it goes on; in the gallery it watches
// the new stars; elsewhere it goes back. Its choices come from its own stream seeded by the run's seed, so the game's own
// random draws are untouched and a seeded road repeats exactly.
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "bot/ShopForHats.h"

namespace pr::bot {

class RoadPlayer {
 public:
  explicit RoadPlayer(std::uint64_t seed) : rng_(seed) {}

  /// A new scene was built.
  void SceneBuilt(const std::string& scene);
  /// One frame outside the match. True when the road is done (the runs asked for are finished and
  /// the menu has counted the last one).
  bool Step(long long finishedRuns, std::optional<long long> runsWanted);

  /// Frames between two clicks, so every panel is seen.
  static constexpr int kPause = 12;
  /// Frames the menu is read before a choice.
  static constexpr int kRead = 30;

 private:
  void PlanMenuVisit();
  bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }
  std::mt19937_64 rng_;
  std::string scene_;
  int frames_ = 0;
  int nextAt_ = 0;
  std::vector<std::string> clicks_;  // still to click in this scene, in order
  bool planned_ = false;
  bool watchingReel_ = false;
  bool skipReel_ = false;
  ShopForHats shopper_;
};

}  // namespace pr::bot
