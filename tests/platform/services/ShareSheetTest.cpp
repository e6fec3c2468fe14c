// Sharing on a desktop: the text to the clipboard, the picture to the viewer found on PATH,
// started with an argument vector (no shell), or, with no viewer, a result that says so.
#include "platform/services/ShareSheet.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace pr::test {
namespace {

class ShareSheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / ("pitchrun-share-" + std::to_string(getpid()) + "-" +
                                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "bin");
    if (const char* path = std::getenv("PATH")) oldPath = path;
  }
  void TearDown() override {
    setenv("PATH", oldPath.c_str(), 1);
    std::filesystem::remove_all(dir);
  }
  void Share(const std::filesystem::path& file) {
    DesktopShareSheet sheet;
    sheet.Share({file, "subject", "I ran for 03:07; $(touch pwned)"}, [this](const std::string& r, const std::string& t) {
      result = r;
      target = t;
    });
  }
  std::filesystem::path dir;
  std::string oldPath, result, target;
};

TEST_F(ShareSheetTest, OpensThePictureWithTheViewerAsOneArgument) {
  // A stand-in viewer that records the arguments it was given, one a line.
  std::filesystem::path viewer = dir / "bin" / "xdg-open";
  {
    std::ofstream script(viewer);
    script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" << (dir / "args").string()
           << ".tmp\"\n/bin/mv \"" << (dir / "args").string() << ".tmp\" \"" << (dir / "args").string() << "\"\n";
  }
  std::filesystem::permissions(viewer, std::filesystem::perms::owner_all);
  setenv("PATH", ("relative/bin:" + (dir / "bin").string()).c_str(), 1);
  std::filesystem::path picture = dir / "shared img.png";
  Share(picture);
  EXPECT_EQ(result, "Shared");
  EXPECT_EQ(target, viewer.string());
  EXPECT_EQ(DesktopShareSheet::clipboardText(), "I ran for 03:07; $(touch pwned)");
  // The viewer is not waited on: give it a moment to run.
  for (int i = 0; i < 200 && !std::filesystem::exists(dir / "args"); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  std::ifstream args(dir / "args");
  std::stringstream text;
  text << args.rdbuf();
  EXPECT_EQ(text.str(), picture.string() + "\n") << "the path with its space arrives whole";
}

TEST_F(ShareSheetTest, WithoutAViewerTheResultSaysSoAndNothingIsStarted) {
  setenv("PATH", (dir / "bin").string().c_str(), 1);
  EXPECT_EQ(DesktopShareSheet::FindViewer(), "");
  Share(dir / "shared img.png");
  EXPECT_EQ(result, "Failed");
  EXPECT_EQ(target, "no picture viewer found");
}

}  // namespace
}  // namespace pr::test
