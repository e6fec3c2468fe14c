// A first launch on a fresh data directory: the lessons, not built yet, each go on by their
// Continue control (a click, Enter, the gamepad's A) into the main menu, which speaks the language
// the device chose.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/Game.h"
#include "core/Diction.h"

namespace pr::app {
namespace {

std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(FirstLaunch, GoesThroughTheFourLessonsIntoTheMenuInTheDevicesLanguage) {
  struct Case {
    const char* region;
    const char* lang;
  };
  const auto root = std::filesystem::temp_directory_path() / ("pitchrun-first-launch-" + std::to_string(getpid()));
  for (Case c : {Case{"GB", "en"}, Case{"RU", "ru"}}) {
    const auto dir = root / c.lang;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // One lesson after another, each skipped on to the next from its panel: a click, Enter, a
    // click, Enter.
    std::ofstream(dir / "script.input") << "0.5 click Next\n1.0 key Enter\n1.5 click Next\n2.0 key Enter\n";
    const std::string report = (dir / "report.json").string();
    const int status =
        Main({"--headless", "--seconds", "3", "--region", c.region, "--system-language", "English", "--input",
              (dir / "script.input").string(), "--report", report, "--data-dir", (dir / "data").string(),
              "--cache-dir", (dir / "cache").string()});
    ASSERT_EQ(status, 0) << c.lang;
    const std::string text = ReadAll(report);
    EXPECT_NE(text.find("\"scene\": \"MainMenu\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"first\": 1"), std::string::npos) << text;
    EXPECT_NE(text.find(std::string("\"Settings_Lang\": \"") + c.lang + "\""), std::string::npos) << text;
    const std::string play = "\"" + Diction::TextIn(c.lang, "menuPlay") + "\"";
    const auto texts = text.find("\"texts\": [");
    ASSERT_NE(texts, std::string::npos) << text;
    EXPECT_NE(text.find(play, texts), std::string::npos) << "the menu's texts are on screen: " << text;
  }
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace pr::app
