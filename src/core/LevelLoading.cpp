/*
 * Runs scene loads as coroutines that hand on the bar's value once a frame until the load is done,
 * and end early if no load handle comes back.
 */
#include "core/LevelLoading.h"

#include "core/SceneNames.h"

namespace pr {
namespace {
constexpr float kMusicStopsAt = 0.7f;
}

// A load progress of 0.45 gives 0.5, and 0.9 or more gives a full bar.
float ProgressBarValue(float progress) { return Clamp01(progress / 0.9f); }

Routine LoadWithMenuProgress(std::string name, bool& loadFlag, std::function<void(float)> showProgress) {
  loadFlag = true;
  std::shared_ptr<AsyncLoad> load = Scenes::LoadAsync(name);
  if (!load) co_return;
  while (!load->isDone) {
    float value = ProgressBarValue(load->progress);
    if (showProgress) showProgress(value);
    // The bar reaches 0.7 at a raw progress of 0.63. The test holds on later frames too, when the
    // song may already be gone.
    if (name != "Shop" && value >= kMusicStopsAt) {
      if (GameObject* song = FindWithTag(tags::song)) Destroy(*song);
    }
    co_await NextFrame();
  }
  co_await NextFrame();
}

Routine LoadWithTutorialProgress(std::string name, Ref<GameObject> loadScreen, std::function<void(float)> showProgress) {
  if (loadScreen) loadScreen->SetActive(true);
  co_await Seconds(1.0f);
  std::shared_ptr<AsyncLoad> load = Scenes::LoadAsync(name);
  if (!load) co_return;
  while (!load->isDone) {
    if (showProgress) showProgress(ProgressBarValue(load->progress));
    co_await NextFrame();
  }
  co_await NextFrame();
}

}  // namespace pr
