#pragma once
// One thing the autoplay bot wants. The brain asks every want in turn, in a fixed order:
//   each change of mind: Look, then Weigh for each way tried, then Bend the chosen way, then Think;
//   each frame: Act; and Rest when the run is over, then Leave while the results show.
// A want overrides only the steps it needs. Add a want as a file of its own (see Wants.h).
#include "bot/BotView.h"

namespace pr::bot {

class Want {
 public:
  virtual ~Want() = default;

  /// Before the ways are weighed: work out what is the same for every way.
  virtual void Look(const AutoplayView& /*view*/, const Mind& /*mind*/) {}
  /// Adds to `cost` how bad running along `way` (unit, flat) looks to this want: lower is better.
  virtual void Weigh(Vec3 /*way*/, float& cost) const { (void)cost; }
  /// The way chosen by weighing, or a way this want insists on instead.
  virtual Vec3 Bend(const AutoplayView& /*view*/, Vec3 way) const { return way; }
  /// After the way is chosen: settle what to do until the next change of mind.
  virtual void Think(const AutoplayView& /*view*/, Mind& /*mind*/) {}
  /// Every frame while the run is on: buttons, and the way to run.
  virtual void Act(const AutoplayView& /*view*/, Mind& /*mind*/, AutoplayMove& /*move*/) {}
  /// The run is over: let go of everything held.
  virtual void Rest() {}
  /// Each frame while the results show: true once this want is done with them and goes on.
  virtual bool Leave(const AutoplayView& /*view*/) { return false; }
};

}  // namespace pr::bot
