// Every panel of every scene as built, in both languages, at text sizes from the smallest to the
// largest, in a wide, a small and a tall window: each text shows whole, inside its window and
// panel, apart from the others, and stands out from what is behind it by 4.5:1 at least.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/Diction.h"
#include "core/SavedKeys.h"
#include "meta/UIMainMenu.h"
#include "pitch/PrisonBar.h"
#include "run/EnemyCount.h"
#include "platform/input/InputSystem.h"
#include "platform/render/NullRenderer.h"
#include "platform/storage/Paths.h"
#include "platform/ui/LayoutCheck.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextContrast.h"
#include "platform/ui/UiSystem.h"
#include "scenes/Scenes.h"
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
  /// Grows whole with the text size: at 150 and 200 % its texts are drawn that much larger (85 %
  /// of it at the least), the panel reflowing for the room.
  bool grows = false;
};
constexpr bool kGrows = true;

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
};
// A failure names the scene, not the case's bytes.
[[maybe_unused]] void PrintTo(const SceneCase& c, std::ostream* os) { *os << c.scene; }

struct Window {
  const char* label;
  PixelSize size;
};

/// The run ends at once and the results panel reveals every line of its payout.
void EndTheRun(Scene& scene, const Frame& frame) {
  EnemyCount* registry = scene.FindObjectOfType<EnemyCount>();
  ASSERT_NE(registry, nullptr);
  registry->health = -1;
  for (int i = 0; i < 300 && !PrisonBar::revealed; ++i) frame();
  ASSERT_TRUE(PrisonBar::revealed);
}

constexpr Window kWindows[] = {{"wide 1280x720", {1280, 720}}, {"small 640x360", {640, 360}}, {"tall 720x1280", {720, 1280}}};
constexpr float kTextSizes[] = {1.0f, 1.5f, 2.0f};
constexpr const char* kLanguages[] = {"en", "ru"};

class InterfaceFit : public EngineFixture, public ::testing::WithParamInterface<SceneCase> {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    auto renderer = std::make_unique<NullRenderer>(PixelSize{1280, 720});
    this->renderer = renderer.get();
    engine->AddSystem(std::move(renderer));
    engine->AddSystem(std::make_unique<InputSystem>());
    ui = &UiSystem::For(*engine);
    engine->SetBuildList(scenes::BuildList());
    dataDir = std::filesystem::temp_directory_path() / ("pitchrun-fit-" + std::to_string(getpid()));
    std::filesystem::create_directories(dataDir);
    Paths::SetDataDir(dataDir);
    Prefs::SetString(keys::Settings_Lang, "en");
    Prefs::SetInt(keys::first, 1);
    Prefs::SetInt(keys::Money, 100000);
  }
  void TearDown() override {
    EngineFixture::TearDown();
    std::filesystem::remove_all(dataDir);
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
  NullRenderer* renderer = nullptr;
  UiSystem* ui = nullptr;
  std::filesystem::path dataDir;
};

TEST_P(InterfaceFit, EveryPanelShowsItsTextsWholeApartAndClear) {
  const SceneCase& c = GetParam();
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
          if (panel.grows && size > 1)
            for (const std::string& f : ShrunkTexts(*ui)) faults.push_back(where + f);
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
                  {Panel{"main", {}, {}, nullptr, kGrows},
                   Panel{"boosters", {"Selecter"}, {"MainPanel"}, nullptr, kGrows},
                   Panel{"boosters chosen", {"Selecter"}, {"MainPanel"}, ChooseBoosters, kGrows},
                   Panel{"sponsor reel", {"Selecter"}, {"MainPanel"}, OpenSponsorReel},
                   Panel{"daily run done", {"DailyRunOff"}, {"DailyRunOn"}, nullptr, kGrows},
                   Panel{"settings", {"SettingUI"}, {"MainPanel"}, nullptr, kGrows},
                   Panel{"accessibility", {"AccessUI"}, {"MainPanel"}, nullptr, kGrows},
                   Panel{"leaderboard", {"LeaderboardPanel"}, {"MainPanel"}},
                   Panel{"quit question", {"QuitQuestion"}, {"MainPanel"}, nullptr, kGrows},
                   Panel{"loading", {"LoadLvl"}, {"MainPanel"}, nullptr, kGrows},
                   Panel{"warnings", {"WarningMoney", "WarningConnection"}, {}, nullptr, kGrows}}},
        SceneCase{"Shop", {Panel{"shop", {}, {}}, Panel{"not enough money", {"NotEnough"}, {}}}},
        SceneCase{"DreamRoom",
                  {Panel{"gallery", {}, {}}, Panel{"card", {"Card"}, {}}, Panel{"reset question", {"ResetQuestion"}, {}},
                   Panel{"cleared", {"Cleared"}, {}}}},
        SceneCase{"Study1", {Panel{"lesson", {}, {}}, Panel{"goals", {"Goals", "SkipLesson"}, {"Instructions"}},
                             Panel{"loading", {"LoadScreen"}, {}}}},
        SceneCase{"Study2", {Panel{"lesson", {}, {}}, Panel{"goals", {"Goals", "SkipLesson"}, {"Instructions"}}}},
        SceneCase{"Study3", {Panel{"lesson", {}, {}}, Panel{"goals", {"Goals", "SkipLesson"}, {"Instructions"}}}},
        SceneCase{"Study4", {Panel{"lesson", {}, {}}, Panel{"goals", {"Goals", "SkipLesson"}, {"Instructions"}}}},
        SceneCase{"FootballLvl",
                  {Panel{"match", {}, {}},
                   Panel{"held", {"Held", "EscapePrompt", "BlueWarn", "SpeedBonus", "KickPower"}, {}, ShowCaption},
                   Panel{"pause", {"PausePanel"}, {}},
                   Panel{"madness", {"UImm", "MadnessGauge"}, {}},
                   Panel{"results", {}, {}, EndTheRun}}}),
    [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
}  // namespace pr::test
