// Sharing the run: the localized message around the run's time, the picture, the one log line.
#include "pitch/ShareSocial.h"

#include <gtest/gtest.h>

#include "core/Diction.h"
#include "pitch/PrisonBar.h"
#include "platform/device/Device.h"
#include "platform/services/ShareSheet.h"
#include "platform/storage/Paths.h"

namespace pr::test {
namespace {

// Stands in for the device's share sheet: it keeps the request and answers at once, so the result
// is logged before Share returns.
struct RecordingSheet : ShareSheet {
  // Static, because the sheet itself is handed over to Install and the test keeps no pointer to
  // it.
  static inline ShareRequest seen;
  void Share(const ShareRequest& request, Done done) override {
    seen = request;
    done("Shared", "viewer");
  }
};

TEST(ShareSocial, SharesThePictureWithTheMessageAroundTheTimeAndLogsTheResult) {
  // The spaces next to the time belong to the dictionary entries; the message is joined without
  // adding any.
  Diction::dictionary = {{"shareSubject", "Мой забег"}, {"shareMessage", "Я целых "}, {"shareMessage2", " бегал!"}};
  ShareSheet::Install(std::make_unique<RecordingSheet>());
  ShareSocial share;
  share.time = "03:07";
  share.Share();
  EXPECT_EQ(RecordingSheet::seen.text, "Я целых 03:07 бегал!");
  EXPECT_EQ(RecordingSheet::seen.subject, "Мой забег");
  EXPECT_EQ(RecordingSheet::seen.file, Paths::CacheDir() / "shared img.png");
  ASSERT_FALSE(Device::RecentDebugLines().empty());
  EXPECT_EQ(Device::RecentDebugLines().back(), "Share result: Shared, selected app: viewer");
  // The sheet and the dictionary are global, so both are put back for the tests that follow.
  ShareSheet::Install(nullptr);
  Diction::dictionary.clear();
}

}  // namespace
}  // namespace pr::test
