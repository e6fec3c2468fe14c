/*
 * Assembles a share request from the picture in the cache folder and the localized texts, and
 * passes it to the current share sheet. The time must be set before Share, which reads it when
 * called.
 */
#include "pitch/ShareSocial.h"

#include "core/Diction.h"
#include "pitch/PrisonBar.h"
#include "platform/device/Device.h"
#include "platform/services/ShareSheet.h"
#include "platform/storage/Paths.h"

namespace pr {

std::string ShareSocial::Message(const std::string& time) {
  return Diction::Lookup("shareMessage") + time + Diction::Lookup("shareMessage2");
}

std::string ShareSocial::ResultLine(const std::string& result, const std::string& target) {
  return "Share result: " + result + ", selected app: " + target;
}

void ShareSocial::Share() {
  ShareRequest request{Paths::CacheDir() / PrisonBar::kSharedImage, Diction::Lookup("shareSubject"), Message(time)};
  // The callback captures nothing, so it does not depend on this component still existing when the
  // result arrives.
  ShareSheet::Current().Share(request, [](const std::string& result, const std::string& target) {
    Device::DebugLog(ResultLine(result, target));
  });
}

}  // namespace pr
