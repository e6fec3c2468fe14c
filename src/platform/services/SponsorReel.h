#pragma once
// The rewarded video on a desktop: a full-screen card of the stadium's sponsors with a countdown,
// about 15 seconds long, over whatever scene is showing. A Skip button comes up after 5 seconds;
// Skip, Escape or the gamepad's B ends it Skipped, running out ends it Finished. Real time, so
// slow motion does not stretch it. No network is used.
#include <functional>

#include "platform/services/Advertising.h"
#include "platform/scene/Component.h"

namespace pr {

class Text;

class SponsorReel : public Component {
 public:
  static constexpr float kLength = 15;   // seconds
  static constexpr float kSkipAfter = 5;  // seconds

  /// Puts a reel over the current scene.
  static SponsorReel& Open(std::function<void(ShowResult)> done);
  /// A reel is on screen.
  static bool Showing();

  void Skip() { End(ShowResult::Skipped); }
  float elapsed() const { return elapsed_; }

  void Update() override;
  void OnDestroy() override;

 private:
  void End(ShowResult result);
  void ShowSponsor(int index);
  std::function<void(ShowResult)> done_;
  float elapsed_ = 0;
  int sponsor_ = -1;
  bool ended_ = false;
  Ref<GameObject> card_, skip_;
  Ref<Text> name_, countdown_;
};

/// The desktop service: initialises at once, always ready, shows the reel (fails when off).
std::unique_ptr<AdService> MakeSponsorReelService();

}  // namespace pr
