// Boot: the saved defaults, the first language, and where each launch is routed.
#include <gtest/gtest.h>

#include "core/PreLoad.h"
#include "core/SavedKeys.h"
#include "platform/device/Device.h"
#include "scenes/Scenes.h"
#include "support/EngineFixture.h"

namespace pr::test {
namespace {

class Boot : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // sceneOverride is static and outlives the engine, so a value left behind by a failed test
    // would reroute the launches of the next one.
    PreLoad::sceneOverride.clear();
    engine->SetBuildList(scenes::BuildList());
  }
  // One launch: the boot scene and its first frame.
  std::string Launch(const std::string& region, const std::string& language) {
    Device::SetRegion(region);
    Device::SetSystemLanguage(language);
    // Scene 0 is the boot scene, and the two steps let it run and hand over, so the name returned
    // is the destination's, such as Study1.
    engine->LoadSceneNow(0);
    Step(2);
    return scene().name();
  }
};

struct LanguageCase {
  const char* region;
  const char* systemLanguage;
  const char* stored;
};

// GoogleTest finds this overload through the argument's namespace and names a failing case
// RU/English instead of dumping its bytes.
void PrintTo(const LanguageCase& c, std::ostream* out) { *out << c.region << '/' << c.systemLanguage; }

class FirstLaunchLanguage : public Boot, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(FirstLaunchLanguage, IsRussianForRegionRuOrARussianDevice) {
  Launch(GetParam().region, GetParam().systemLanguage);
  EXPECT_EQ(Prefs::GetString(keys::Settings_Lang), GetParam().stored);
}

// Either condition is enough by itself: RU with English gives ru, and so does DE with Russian.
// Ukrainian on a UA device meets neither and gets en.
INSTANTIATE_TEST_SUITE_P(Devices, FirstLaunchLanguage,
                         ::testing::Values(LanguageCase{"RU", "English", "ru"}, LanguageCase{"DE", "Russian", "ru"},
                                           LanguageCase{"RU", "Russian", "ru"}, LanguageCase{"US", "English", "en"},
                                           LanguageCase{"", "Unknown", "en"}, LanguageCase{"UA", "Ukrainian", "en"}));

TEST_F(Boot, AFreshInstallWritesTheDefaultsAndGoesToTheFirstLesson) {
  EXPECT_EQ(Launch("US", "English"), "Study1");
  EXPECT_EQ(Prefs::GetInt(keys::Money), 500);
  EXPECT_EQ(Prefs::GetInt(keys::CurItem), -1);
  EXPECT_EQ(Prefs::GetString(keys::Settings_Lang), "en");
  // An absent key reads as 0 too, so only HasKey proves that the vibration default was really
  // written.
  EXPECT_TRUE(Prefs::HasKey(keys::Settings_Vibration));
  EXPECT_EQ(Prefs::GetInt(keys::Settings_Vibration), 0);
  EXPECT_EQ(Prefs::GetInt(keys::first), 1);
  EXPECT_EQ(Prefs::All().size(), 5u);
}

TEST_F(Boot, TheNextLaunchGoesToTheMainMenuAndWritesNothing) {
  Launch("US", "English");
  // Both values differ from the defaults, so a second launch that wrote 500 or en again would be
  // caught.
  Prefs::SetString(keys::Settings_Lang, "ru");
  Prefs::SetInt(keys::Money, 20);
  auto before = Prefs::All();
  EXPECT_EQ(Launch("US", "English"), "MainMenu");
  auto after = Prefs::All();
  // The menu's daily-run card opens its budget the first time it shows; the boot writes nothing.
  std::erase_if(after, [](const auto& e) { return e.key == keys::DailyRunRemains || e.key == keys::DailyRunRefreshDate; });
  // Has to stop the test on a mismatch, because the loop below indexes after by the size of before
  // and pairs entries by position.
  ASSERT_EQ(before.size(), after.size());
  for (std::size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(before[i].key, after[i].key);
    EXPECT_EQ(before[i].value, after[i].value) << before[i].key;
  }
}

TEST_F(Boot, AnErasedStoreStartsOverAtTheFirstLesson) {
  Launch("RU", "Russian");
  Prefs::DeleteAll();
  EXPECT_EQ(Launch("US", "English"), "Study1");
  EXPECT_EQ(Prefs::GetInt(keys::Money), 500);
  EXPECT_EQ(Prefs::GetString(keys::Settings_Lang), "en");
}

TEST_F(Boot, CopiesTheAchievementLevelsAndClearsTheNewOnes) {
  Prefs::SetInt(keys::Achievement(0), 3);
  Prefs::SetInt(keys::Achievement(17), 4);
  // A leftover level is planted in the static array to show that the boot resets it to 0.
  PreLoad::newAchive[5] = 2;
  Launch("US", "English");
  EXPECT_EQ(PreLoad::achives[0], 3);
  EXPECT_EQ(PreLoad::achives[1], 0);
  EXPECT_EQ(PreLoad::achives[17], 4);
  EXPECT_EQ(PreLoad::newAchive[5], 0);
  EXPECT_EQ(Device::TargetFrameRate(), 30);
}

TEST_F(Boot, ASceneOverrideLoadsThatSceneAndWritesNoFirstMarker) {
  PreLoad::sceneOverride = "Shop";
  EXPECT_EQ(Launch("US", "English"), "Shop");
  EXPECT_FALSE(Prefs::HasKey(keys::first));
  PreLoad::sceneOverride.clear();
}

}  // namespace
}  // namespace pr::test
