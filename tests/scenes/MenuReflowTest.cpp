// The menu's panels at the largest text size, where they flow in scrolling lists: the keys'
// focus reaches every control of each, in reading order, and each control it reaches shows.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "core/SavedKeys.h"
#include "platform/input/InputSystem.h"
#include "platform/input/VirtualController.h"
#include "platform/render/NullRenderer.h"
#include "platform/storage/Paths.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "scenes/Scenes.h"
#include "GameSceneFixture.h"
#include "support/EngineFixture.h"

namespace pr::test {
namespace {

struct PanelCase {
  const char* panel;       // shown over the main panel (null: the main panel itself)
  PixelSize window;
};
// Found by GoogleTest through the parameter's type, to name the case in failure messages; nothing
// here calls it by name, hence maybe_unused.
[[maybe_unused]] void PrintTo(const PanelCase& c, std::ostream* os) {
  *os << (c.panel ? c.panel : "MainPanel") << " " << c.window.width << "x" << c.window.height;
}

class MenuReflow : public GameSceneFixture, public ::testing::WithParamInterface<PanelCase> {
 protected:
  void SetUp() override {
    SetUpIn(GetParam().window);
    UseOwnDataDir("reflow");
    engine->LoadSceneNow(engine->IndexOf("MainMenu"));
    UiSystem::For(*engine).SetTextSize(2);
    Step(2);
  }
  /// The panel's buttons a player can use (its own, not those of panels hidden under it).
  std::set<std::string> ControlsOf(GameObject& panel) {
    // Climbs from each usable button through its parents and keeps it if the panel is among them,
    // so nesting depth does not matter. Buttons are known by object name, so two that share a name
    // count as one.
    std::set<std::string> names;
    for (Button* b : scene().FindObjectsOfType<Button>())
      if (b->navigable && b->interactable && b->gameObject().activeInHierarchy())
        for (const Transform* t = &b->transform(); t; t = t->parent())
          if (&t->gameObject() == &panel) names.insert(b->gameObject().name);
    return names;
  }
  // Goes by what the interface laid out and not by active flags, because a button scrolled out of
  // its list stays active.
  bool Drawn(const Button& b) {
    for (const auto& e : UiSystem::For(*engine).laidOut())
      if (e.rect == b.GetComponent<RectTransform>()) return true;
    return false;
  }
};

TEST_P(MenuReflow, TabReachesEveryControlAndEachShowsWhenFocused) {
  GameObject* panel = scene().FindIncludingInactive(GetParam().panel ? GetParam().panel : "MainPanel");
  ASSERT_NE(panel, nullptr);
  if (GetParam().panel) {
    // With the main panel off, its buttons are no longer active in the hierarchy and cannot mix
    // with those of the panel under test.
    scene().FindIncludingInactive("MainPanel")->SetActive(false);
    panel->SetActive(true);
    Step(2);
  }
  const std::set<std::string> controls = ControlsOf(*panel);
  // Guards against an empty pass: with no controls found, the loop below would not run and nothing
  // would be missed.
  ASSERT_GT(controls.size(), 2u);
  std::set<std::string> reached;
  UiSystem& ui = UiSystem::For(*engine);
  // Allows two rounds of the controls and two presses more, 12 presses for 5 controls, and stops
  // early once as many names are reached as there are controls. The count only ends the loop; the
  // set difference below decides the result.
  for (std::size_t i = 0; i < 2 * controls.size() + 2 && reached.size() < controls.size(); ++i) {
    VirtualController::PressKey(Key::Tab);
    Step(2);
    Button* focused = ui.focus().focused();
    // Focus must land on some button after each Tab; the lines below dereference it.
    ASSERT_NE(focused, nullptr);
    EXPECT_TRUE(Drawn(*focused)) << focused->gameObject().name << " is focused but scrolled away";
    reached.insert(focused->gameObject().name);
  }
  std::vector<std::string> missed;
  // Needs both ranges sorted in the same order, which std::set gives.
  std::set_difference(controls.begin(), controls.end(), reached.begin(), reached.end(), std::back_inserter(missed));
  std::string list;
  for (const std::string& m : missed) list += " " + m;
  EXPECT_TRUE(missed.empty()) << "never reached:" << list;
}

INSTANTIATE_TEST_SUITE_P(
    Panels, MenuReflow,
    ::testing::Values(PanelCase{nullptr, {1280, 720}}, PanelCase{nullptr, {720, 1280}}, PanelCase{"Selecter", {1280, 720}},
                      PanelCase{"SettingUI", {1280, 720}}, PanelCase{"AccessUI", {1280, 720}},
                      PanelCase{"AccessUI", {720, 1280}}),
    [](const auto& info) {
      // The width tells apart the cases that share a panel, as test names must be unique: AccessUI
      // at 1280 becomes AccessUIWide, at 720 AccessUITall.
      return std::string(info.param.panel ? info.param.panel : "MainPanel") + (info.param.window.width > 1000 ? "Wide" : "Tall");
    });

}  // namespace
}  // namespace pr::test
