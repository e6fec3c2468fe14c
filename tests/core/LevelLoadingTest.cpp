// Loading behind a progress bar: the bar's figures and the menu music rule.
#include <gtest/gtest.h>

#include <vector>

#include "core/LevelLoading.h"
#include "support/EngineFixture.h"

namespace pr::test {
namespace {

TEST(ProgressBarValue, DividesByNinetyPercentAndClamps) {
  const std::pair<float, float> cases[] = {{0.0f, 0.0f}, {0.45f, 0.5f}, {0.9f, 1.0f}, {1.0f, 1.0f}, {-0.1f, 0.0f}};
  for (auto [progress, bar] : cases) EXPECT_FLOAT_EQ(ProgressBarValue(progress), bar) << progress;
}

// Starts a load from a menu-like scene and records what the bar showed.
class Loader : public Component {
 public:
  bool load = false;
  std::vector<float> shown;
};

class LevelLoadingTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine->SetBuildList({{"Menu",
                           [](Scene& s) {
                             s.CreateObject("menu").AddComponent<Loader>();
                             GameObject& song = s.CreateObject("music");
                             song.tag = "song";
                             s.KeepAcrossLoads(song);
                           }},
                          {"Shop", [](Scene& s) { s.CreateObject("shop"); }},
                          {"FootballLvl", [](Scene& s) { s.CreateObject("pitch"); }}});
    engine->LoadSceneNow(0);
    Step();
    loader = scene().Find("menu")->GetComponent<Loader>();
    music = Ref<GameObject>(scene().Find("music"));
  }
  // Runs frames until the scene is `target`, at most `limit` frames; returns frames run.
  int RunUntil(const std::string& target, int limit = 20) {
    for (int i = 1; i <= limit; ++i) {
      Step();
      if (scene().name() == target) return i;
    }
    return -1;
  }
  Loader* loader = nullptr;
  Ref<GameObject> music;
};

TEST_F(LevelLoadingTest, MenuFormRisesToFullOverSeveralFramesThenSwitches) {
  loader->StartRoutine(LoadWithMenuProgress("FootballLvl", loader->load, [&](float v) { loader->shown.push_back(v); }));
  EXPECT_TRUE(loader->load);
  std::vector<float> shown = loader->shown;  // copy: the loader goes with its scene
  Loader* l = loader;
  int frames = 0;
  for (; frames < 20 && scene().name() != "FootballLvl"; ++frames) {
    shown = l->shown;
    Step();
  }
  ASSERT_EQ(scene().name(), "FootballLvl");
  ASSERT_GE(shown.size(), 3u);
  for (std::size_t i = 1; i < shown.size(); ++i) EXPECT_GE(shown[i], shown[i - 1]);
  EXPECT_FLOAT_EQ(shown.back(), 1.0f);
  EXPECT_LT(shown[1], 1.0f) << "the bar rises over more than one frame";
}

TEST_F(LevelLoadingTest, MenuMusicSurvivesALoadOfTheShop) {
  loader->StartRoutine(LoadWithMenuProgress("Shop", loader->load, nullptr));
  ASSERT_GT(RunUntil("Shop"), 0);
  EXPECT_TRUE(music);
}

TEST_F(LevelLoadingTest, MenuMusicStopsLateInALoadOfAnyOtherScene) {
  loader->StartRoutine(LoadWithMenuProgress("FootballLvl", loader->load, nullptr));
  // Two frames in, the bar stands at two thirds and the music still plays.
  Step(2);
  EXPECT_TRUE(music);
  ASSERT_GT(RunUntil("FootballLvl"), 0);
  EXPECT_FALSE(music);
}

TEST_F(LevelLoadingTest, TutorialFormShowsTheLoadingScreenAndWaitsASecondFirst) {
  GameObject& screen = scene().CreateObject("loadScreen");
  screen.SetActive(false);
  loader->StartRoutine(LoadWithTutorialProgress("Shop", Ref<GameObject>(screen), nullptr));
  EXPECT_TRUE(screen.activeSelf());
  StepSeconds(0.9f);
  EXPECT_EQ(scene().name(), "Menu");
  EXPECT_GT(RunUntil("Shop"), 0);
}

}  // namespace
}  // namespace pr::test
