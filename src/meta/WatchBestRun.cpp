/*
 * Passes the replay request and any refusal through the static fields of ReplayRequest instead of
 * playing anything itself. Awake sets the button once, from whether the file exists; Update then
 * polls for a refusal and rewrites the line under the button each frame.
 */
#include "meta/WatchBestRun.h"

#include <filesystem>

#include "core/Diction.h"
#include "core/ReplayRequest.h"
#include "core/SavedKeys.h"
#include "platform/replay/KeptReplays.h"
#include "platform/storage/Prefs.h"

namespace pr {
namespace {

std::string InChosenLanguage(const char* key) {
  // Any stored value other than "ru" gives English.
  return Diction::TextIn(Prefs::GetString(keys::Settings_Lang) == "ru" ? "ru" : "en", key);
}

}  // namespace

void WatchBestRun::Awake() {
  ReplayRequest::notice.clear();  // a refusal is told once, where it happened
  std::error_code ec;
  // With the error code passed in, a failed check gives false instead of throwing, so the button
  // is just disabled.
  const bool kept = std::filesystem::is_regular_file(BestReplayFile(), ec);
  if (button) button->interactable = kept;
  Say(kept ? nullptr : "menuWatchNone");
}

void WatchBestRun::Update() {
  if (!ReplayRequest::notice.empty()) {
    ReplayRequest::notice.clear();
    Say("menuWatchRefused");
  }
  if (reason && key_) reason->text = InChosenLanguage(key_);  // the language may have changed
}

void WatchBestRun::Watch() {
  if (button && !button->interactable) return;
  ReplayRequest::pending = ReplayRequest::Which::Best;
  ReplayRequest::back = "MainMenu";
}

void WatchBestRun::Say(const char* key) {
  key_ = key;
  if (reason) reason->text = key ? InChosenLanguage(key) : std::string();
}

}  // namespace pr
