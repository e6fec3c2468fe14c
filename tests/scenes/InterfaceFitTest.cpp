// Every panel of every scene as built, in both languages, at text sizes from the smallest to the
// largest, in a wide, a small and a tall window: each text shows whole, inside its window and
// panel, apart from the others, and stands out from what is behind it by 4.5:1 at least; on a
// canvas that grows with the text size, each text is drawn at nearly the size asked.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/Diction.h"
#include "core/SavedKeys.h"
#include "meta/UIMainMenu.h"
#include "pitch/LeaderboardPanel.h"
#include "pitch/PrisonBar.h"
#include "platform/services/GamesService.h"
#include "run/EnemyCount.h"
#include "platform/input/InputSystem.h"
#include "platform/render/NullRenderer.h"
#include "platform/storage/Paths.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutCheck.h"
#include "platform/ui/RowPager.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextContrast.h"
#include "platform/ui/UiSystem.h"
#include "scenes/GalleryLayout.h"
#include "scenes/Scenes.h"
#include "GameSceneFixture.h"
#include "support/EngineFixture.h"

namespace pr::test {
namespace {

/// Runs one frame of the scene.
using Frame = std::function<void()>;

/// A panel: shown by making `show` active and `hide` inactive after its scene has started, then
/// `then` on the scene (null: nothing more).
struct Panel {
  const char* label;
  std::vector<const char*> show;
  std::vector<const char*> hide;
  void (*then)(Scene&, const Frame&) = nullptr;
  /// Keeps its size whatever the text size, its texts growing only into their boxes' spare room:
  /// left out of the check that at 150 and 200 % texts are drawn that much larger.
  bool keepsSize = false;
};
constexpr bool kKeepsSize = true;

/// Every booster bought: the light words stand on the "on" colours.
void ChooseBoosters(Scene& scene, const Frame&) {
  UIMainMenu* menu = scene.FindObjectOfType<UIMainMenu>();
  ASSERT_NE(menu, nullptr);
  menu->Speed();
  menu->Energy();
  menu->Photo();
}

/// The free run's sponsor reel over the booster panel.
void OpenSponsorReel(Scene& scene, const Frame&) {
  UIMainMenu* menu = scene.FindObjectOfType<UIMainMenu>();
  ASSERT_NE(menu, nullptr);
  menu->Coat();
}

/// The longest of the sound captions, in the corner box.
void ShowCaption(Scene& scene, const Frame&) {
  GameObject* hud = scene.FindIncludingInactive("StewardHud");
  ASSERT_NE(hud, nullptr);
  GameObject* box = nullptr;
  for (Transform* child : hud->transform().children())
    if (child->gameObject().name == "Caption") box = &child->gameObject();
  ASSERT_NE(box, nullptr);
  box->SetActive(true);
  box->transform().GetChild(0)->gameObject().GetComponent<Text>()->text = Diction::Lookup("capTackle");
}

struct SceneCase {
  const char* scene;
  std::vector<Panel> panels;
  /// Canvases that grow whole with the text size, their panels reflowing for the room left.
  std::vector<const char*> scaledCanvases = {};
};
// A failure names the scene, not the case's bytes.
[[maybe_unused]] void PrintTo(const SceneCase& c, std::ostream* os) { *os << c.scene; }

struct Window {
  const char* label;
  PixelSize size;
};

/// The gallery's tiles turned on a page, where they take pages.
void TurnTheGalleryPage(Scene& scene, const Frame& frame) {
  scenes::GalleryLayout* layout = scene.FindObjectOfType<scenes::GalleryLayout>();
  ASSERT_NE(layout, nullptr);
  layout->Next();
  frame();
}

/// The run ends at once and the results panel reveals every line of its payout.
void EndTheRun(Scene& scene, const Frame& frame) {
  EnemyCount* registry = scene.FindObjectOfType<EnemyCount>();
  ASSERT_NE(registry, nullptr);
  registry->health = -1;
  for (int i = 0; i < 300 && !PrisonBar::revealed; ++i) frame();
  ASSERT_TRUE(PrisonBar::revealed);
}

/// The leaderboard opened full (ten runs better than the last, which goes below them), turned
/// on `turns` pages.
template <int turns>
void OpenAFullBoard(Scene& scene, const Frame& frame) {
  for (int i = 1; i <= 10; ++i) GamesService::Current().ReportScore(100000 + 1111 * i, "best_run", [](bool) {});
  GamesService::Current().ReportScore(7, "best_run", [](bool) {});
  LeaderboardPanel* board = scene.FindObjectOfType<LeaderboardPanel>();
  ASSERT_NE(board, nullptr);
  board->Show("best_run");
  frame();
  RowPager* pager = board->panel->GetComponentInChildren<RowPager>();
  ASSERT_NE(pager, nullptr);
  for (int i = 0; i < turns; ++i) pager->Next();
  frame();
}

/// The run ended, its leaderboard opened over the results.
template <int turns>
void EndTheRunAndOpenTheLeaderboard(Scene& scene, const Frame& frame) {
  EndTheRun(scene, frame);
  OpenAFullBoard<turns>(scene, frame);
}

/// The run ended, its rows then turned on `turns` pages from the last, where they take pages.
template <int turns>
void EndTheRunAndTurnPages(Scene& scene, const Frame& frame) {
  EndTheRun(scene, frame);
  RowPager* pager = scene.FindObjectOfType<RowPager>();
  ASSERT_NE(pager, nullptr);
  for (int i = 0; i < turns; ++i) pager->Next();
  frame();
}

constexpr Window kWindows[] = {{"wide 1280x720", {1280, 720}}, {"small 640x360", {640, 360}}, {"tall 720x1280", {720, 1280}}};
constexpr float kTextSizes[] = {1.0f, 1.5f, 2.0f};
constexpr const char* kLanguages[] = {"en", "ru"};

class InterfaceFit : public GameSceneFixture, public ::testing::WithParamInterface<SceneCase> {
 protected:
  void SetUp() override {
    GameSceneFixture::SetUp();
    UseOwnDataDir("fit");
    Prefs::SetInt(keys::Money, 100000);
  }
  void Show(const Panel& panel) {
    for (const char* name : panel.hide)
      if (GameObject* o = scene().FindIncludingInactive(name)) o->SetActive(false);
    for (const char* name : panel.show) {
      GameObject* o = scene().FindIncludingInactive(name);
      ASSERT_NE(o, nullptr) << name;
      o->SetActive(true);
    }
  }
};

TEST_P(InterfaceFit, EveryPanelShowsItsTextsWholeApartAndClear) {
  const SceneCase& c = GetParam();
  engine->LoadSceneNow(engine->IndexOf(c.scene));
  Step(1);
  for (const char* name : c.scaledCanvases) {
    GameObject* o = scene().FindIncludingInactive(name);
    ASSERT_NE(o, nullptr) << name;
    ASSERT_NE(o->GetComponent<Canvas>(), nullptr) << name;
    EXPECT_TRUE(o->GetComponent<Canvas>()->growsWithText) << name << " lays itself out for the text size";
  }
  std::vector<std::string> faults;
  for (const char* language : kLanguages) {
    Prefs::SetString(keys::Settings_Lang, language);
    for (const Panel& panel : c.panels) {
      for (const Window& window : kWindows) {
        for (float size : kTextSizes) {
          engine->LoadSceneNow(engine->IndexOf(c.scene));
          renderer->SetScreenSize(window.size);
          ui->SetTextSize(size);
          Step(2);
          Show(panel);
          if (panel.then) panel.then(scene(), [this] { Step(); });
          // The placements for the window follow at the end of a frame.
          Step(1);
          const std::string where = std::string(language) + ", " + panel.label + ", " + window.label + ", " +
                                    std::to_string(static_cast<int>(size * 100)) + " %: ";
          for (const std::string& f : LayoutFaults(*ui)) faults.push_back(where + f);
          for (const std::string& f : ContrastFaults(*ui)) faults.push_back(where + f);
          if (size > 1 && !panel.keepsSize)
            for (const std::string& f : SmallTextFaults(*ui)) faults.push_back(where + f);
        }
      }
    }
  }
  std::string all;
  for (const std::string& f : faults) all += "\n  " + f;
  EXPECT_TRUE(faults.empty()) << faults.size() << " faults:" << all;
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, InterfaceFit,
    ::testing::Values(
        SceneCase{"MainMenu",
                  {Panel{"main", {}, {}},
                   Panel{"boosters", {"Selecter"}, {"MainPanel"}},
                   Panel{"boosters chosen", {"Selecter"}, {"MainPanel"}, ChooseBoosters},
                   Panel{"sponsor reel", {"Selecter"}, {"MainPanel"}, OpenSponsorReel, kKeepsSize},
                   Panel{"daily run done", {"DailyRunOff"}, {"DailyRunOn"}},
                   Panel{"settings", {"SettingUI"}, {"MainPanel"}},
                   Panel{"accessibility", {"AccessUI"}, {"MainPanel"}},
                   Panel{"leaderboard", {"LeaderboardPanel"}, {"MainPanel"}},
                   Panel{"leaderboard, full", {}, {"MainPanel"}, OpenAFullBoard<0>},
                   Panel{"leaderboard, next page", {}, {"MainPanel"}, OpenAFullBoard<1>},
                   Panel{"quit question", {"QuitQuestion"}, {"MainPanel"}},
                   Panel{"loading", {"LoadLvl"}, {"MainPanel"}},
                   Panel{"warnings", {"WarningMoney", "WarningConnection"}, {}}},
                  {"Canvas", "LeaderboardPanel"}},
        SceneCase{"Shop", {Panel{"shop", {}, {}}, Panel{"not enough money", {"NotEnough"}, {}}}, {"Canvas"}},
        SceneCase{"DreamRoom",
                  {Panel{"gallery", {}, {}}, Panel{"card", {"Card"}, {}}, Panel{"reset question", {"ResetQuestion"}, {}},
                   Panel{"cleared", {"Cleared"}, {}}, Panel{"gallery, next page", {}, {}, TurnTheGalleryPage}},
                  {"Canvas"}},
        SceneCase{"Study1", {Panel{"lesson", {}, {}}, Panel{"goals", {"Goals", "SkipLesson"}, {"Instructions"}},
                             Panel{"loading", {"LoadScreen"}, {}}},
                  {"LessonCanvas"}},
        SceneCase{"Study2", {Panel{"lesson", {}, {}}, Panel{"goals", {"Goals", "SkipLesson"}, {"Instructions"}}}, {"LessonCanvas"}},
        SceneCase{"Study3", {Panel{"lesson", {}, {}}, Panel{"goals", {"Goals", "SkipLesson"}, {"Instructions"}}}, {"LessonCanvas"}},
        SceneCase{"Study4", {Panel{"lesson", {}, {}}, Panel{"goals", {"Goals", "SkipLesson"}, {"Instructions"}}}, {"LessonCanvas"}},
        SceneCase{"FootballLvl",
                  {Panel{"match", {}, {}},
                   Panel{"held", {"Held", "EscapePrompt", "BlueWarn", "SpeedBonus", "KickPower"}, {}, ShowCaption},
                   Panel{"pause", {"PausePanel"}, {}},
                   Panel{"madness", {"UImm", "MadnessGauge"}, {}},
                   Panel{"results", {}, {}, EndTheRun},
                   Panel{"results, first page", {}, {}, EndTheRunAndTurnPages<1>},
                   Panel{"results, second page", {}, {}, EndTheRunAndTurnPages<2>},
                   Panel{"results, third page", {}, {}, EndTheRunAndTurnPages<3>},
                   Panel{"results' leaderboard", {}, {}, EndTheRunAndOpenTheLeaderboard<0>},
                   Panel{"results' leaderboard, next page", {}, {}, EndTheRunAndOpenTheLeaderboard<1>}},
                  {"ResultsCanvas", "PauseCanvas", "LeaderboardPanel"}}),
    [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
}  // namespace pr::test
