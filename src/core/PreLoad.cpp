/*
 * Runs once at boot: Awake fills the shared achievement arrays and writes defaults for settings
 * that have no saved value, then Start picks the first scene from the override or the "first"
 * marker.
 */
#include "core/PreLoad.h"

#include "core/SavedKeys.h"
#include "platform/device/Device.h"
#include "platform/scene/Engine.h"
#include "platform/storage/Prefs.h"

namespace pr {

std::array<int, 18> PreLoad::achives{};
std::array<int, 18> PreLoad::newAchive{};
std::string PreLoad::sceneOverride;

std::string PreLoad::FirstLanguage(const std::string& region, const std::string& systemLanguage) {
  std::string lang = "en";
  // Either sign of Russian is enough: region "US" with system language "Russian" still gives "ru".
  if (region == "RU") lang = "ru";
  if (systemLanguage == "Russian") lang = "ru";
  return lang;
}

void PreLoad::Awake() {
  Device::SetTargetFrameRate(30);
  for (int i = 0; i < keys::kAchievementCount; ++i) {
    achives[static_cast<std::size_t>(i)] = Prefs::GetInt(keys::Achievement(i));
    newAchive[static_cast<std::size_t>(i)] = 0;
  }
  // The test is for the key, not the value, so a player who has spent down to 0 is not given 500
  // again.
  if (!Prefs::HasKey(keys::Money)) Prefs::SetInt(keys::Money, 500);
  if (!Prefs::HasKey(keys::CurItem)) Prefs::SetInt(keys::CurItem, -1);
  if (!Prefs::HasKey(keys::Settings_Lang))
    Prefs::SetString(keys::Settings_Lang, FirstLanguage(Device::Region(), Device::SystemLanguage()));
  if (!Prefs::HasKey(keys::Settings_Vibration)) Prefs::SetInt(keys::Settings_Vibration, 0);
}

void PreLoad::Start() {
  // Returning here leaves the "first" marker unwritten, so an overridden launch does not use up
  // the tutorial.
  if (!sceneOverride.empty()) {
    Scenes::Load(sceneOverride);
    return;
  }
  // A store that cannot keep the "first" marker would send the player to the lessons at every launch.
  if (Prefs::HasKey(keys::first) || !Prefs::KeepsChanges()) {
    Scenes::Load(kMainMenuIndex);
  } else {
    Prefs::SetInt(keys::first, 1);
    Scenes::Load(kFirstLessonIndex);
  }
}

}  // namespace pr
