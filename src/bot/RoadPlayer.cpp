#include "bot/RoadPlayer.h"

#include "core/PreLoad.h"
#include "core/SavedKeys.h"
#include "meta/DailyRun.h"
#include "meta/UIMainMenu.h"
#include "platform/input/VirtualController.h"
#include "platform/scene/Engine.h"
#include "platform/services/SponsorReel.h"
#include "platform/storage/Prefs.h"

namespace pr::bot {

void RoadPlayer::SceneBuilt(const std::string& scene) {
  scene_ = scene;
  if (scene == "Shop") shopper_.Enter();
  frames_ = 0;
  nextAt_ = kRead;
  clicks_.clear();
  planned_ = false;
  watchingReel_ = false;
}

void RoadPlayer::PlanMenuVisit() {
  planned_ = true;
  if (shopper_.WorthAVisit(Prefs::GetInt(keys::Money))) {
    clicks_ = {"Shop"};
    return;
  }
  clicks_ = {"Play"};
  // One visit in five takes the sponsor reel; a third of those skip it and then pay as usual.
  if (Chance(0.2)) {
    clicks_.push_back("CoatBooster");
    watchingReel_ = true;
    skipReel_ = Chance(0.34);
    return;
  }
  const UIMainMenu* menu = FindObjectOfType<UIMainMenu>();
  long long fee = menu ? menu->moneyForRun : 0;
  const long long money = Prefs::GetInt(keys::Money);
  struct Choice {
    const char* button;
    int price;
  };
  for (Choice c : {Choice{"SpeedBooster", UIMainMenu::kSpeedPrice}, Choice{"EnergyBooster", UIMainMenu::kEnergyPrice},
                   Choice{"PhotoBooster", UIMainMenu::kPhotoPrice}})
    if (Chance(0.4) && fee + c.price <= money) {
      clicks_.push_back(c.button);
      fee += c.price;
    }
  clicks_.push_back("ClickToPlay");
}

bool RoadPlayer::Step(long long finishedRuns, std::optional<long long> runsWanted) {
  ++frames_;
  if (frames_ < nextAt_) return false;
  if (scene_ == "MainMenu") {
    const DailyRun* daily = FindObjectOfType<DailyRun>();
    if (daily && daily->busy()) return false;  // the last run's time is still counting off
    if (runsWanted && finishedRuns >= *runsWanted) return true;
    if (!planned_) PlanMenuVisit();
    if (SponsorReel::Showing()) {
      if (skipReel_ && VirtualController::Click("SkipReel")) {
        // Skipped: the warning shows and the bot pays for a run after all.
        skipReel_ = false;
        watchingReel_ = false;
        clicks_ = {"ClickToPlay"};
        nextAt_ = frames_ + kPause;
      }
      return false;
    }
    const UIMainMenu* menu = FindObjectOfType<UIMainMenu>();
    if (menu && menu->load) return false;  // on its way to the match
    if (clicks_.empty()) {
      // The reel could not be shown, or a payment was refused (the fee went to 0): play anyway.
      watchingReel_ = false;
      clicks_.push_back("ClickToPlay");
    }
    if (VirtualController::Click(clicks_.front())) clicks_.erase(clicks_.begin());
    nextAt_ = frames_ + kPause;
    return false;
  }
  if (scene_ == "Shop") {
    const std::string click = shopper_.NextClick();
    if (click == "Back") VirtualController::Back();
    else VirtualController::Click(click);
    nextAt_ = frames_ + kPause;
    return false;
  }
  if (scene_ == "DreamRoom") {
    for (int pending : PreLoad::newAchive)
      if (pending != 0) return false;  // the new stars are still being awarded
  }
  if (scene_.rfind("Study", 0) == 0) {
    VirtualController::Click("Continue");
  } else {
    VirtualController::Back();
  }
  nextAt_ = frames_ + kRead;
  return false;
}

}  // namespace pr::bot
