// No dead ends before the scenes are built: each lesson goes on as finishing it would, the shop
// and the gallery go back to the menu, and Escape in the menu asks before the game closes; by
// mouse, keys and gamepad.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/SavedKeys.h"
#include "platform/input/InputSystem.h"
#include "platform/input/VirtualController.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/UiSystem.h"
#include "scenes/Scenes.h"
#include "support/EngineFixture.h"

namespace pr {
namespace {

class PlaceholderScenes : public test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine->AddSystem(std::make_unique<InputSystem>());
    UiSystem::For(*engine);
    engine->SetBuildList(scenes::BuildList());
  }
  void Open(const std::string& name) {
    engine->LoadSceneNow(engine->IndexOf(name));
    Step(2);
  }
  bool Shown(const char* name) {
    GameObject* o = scene().FindIncludingInactive(name);
    return o && o->activeInHierarchy();
  }
};

struct Way {
  const char* what;
  std::function<void(const char* button)> press;
};
// The daily-run card opens its budget the first time the menu shows: not the lessons' doing.
std::size_t KeysBesidesTheDailyRun() {
  auto all = Prefs::All();
  std::erase_if(all, [](const auto& e) { return e.key == keys::DailyRunRemains || e.key == keys::DailyRunRefreshDate; });
  return all.size();
}

const Way kClick{"a click", [](const char* button) { EXPECT_TRUE(VirtualController::Click(button)) << button; }};
const Way kEnter{"Enter", [](const char*) { VirtualController::PressKey(Key::Enter); }};
const Way kPadA{"the gamepad's A", [](const char*) { VirtualController::PressPad(PadButton::A); }};
const Way kEscape{"Escape", [](const char*) { VirtualController::Back(); }};
const Way kPadB{"the gamepad's B", [](const char*) { VirtualController::PressPad(PadButton::B); }};

TEST_F(PlaceholderScenes, EachLessonGoesOnAsFinishingItWouldAndWritesNothing) {
  struct Case {
    const char* lesson;
    const char* next;
  };
  for (const Case c : {Case{"Study1", "Study2"}, Case{"Study2", "Study3"}, Case{"Study3", "Study4"},
                       Case{"Study4", "MainMenu"}}) {
    for (const Way& way : {kClick, kEnter, kPadA}) {
      Open(c.lesson);
      const auto before = KeysBesidesTheDailyRun();
      way.press("Continue");
      Step(3);
      EXPECT_EQ(scene().name(), c.next) << c.lesson << " by " << way.what;
      EXPECT_EQ(KeysBesidesTheDailyRun(), before) << "finishing a lesson writes no saved key";
    }
  }
}

TEST_F(PlaceholderScenes, ALessonCanSkipTheTutorial) {
  for (const Way& way : {kClick, kEscape, kPadB}) {
    Open("Study2");
    way.press("Skip");
    Step(3);
    EXPECT_EQ(scene().name(), "MainMenu") << way.what;
  }
}

// Enter and A press the focused button there (a hat to browse, a tile to open), not the way back.
TEST_F(PlaceholderScenes, TheShopAndTheGalleryGoBackToTheMenu) {
  for (const char* name : {"Shop", "DreamRoom"}) {
    for (const Way& way : {kClick, kEscape, kPadB}) {
      Open(name);
      way.press("Back");
      Step(3);
      EXPECT_EQ(scene().name(), "MainMenu") << name << " by " << way.what;
    }
  }
}

TEST_F(PlaceholderScenes, EscapeInTheMenuAsksAndOnlyAYesQuits) {
  struct Case {
    const char* what;
    Way ask;
    Way answer;
    const char* button;
    bool quits;
  };
  for (const Case& c : {Case{"Enter", kEscape, kEnter, "QuitYes", true}, Case{"click quit", kEscape, kClick, "QuitYes", true},
                       Case{"pad A", kEscape, kPadA, "QuitYes", true}, Case{"click stay", kEscape, kClick, "Stay", false},
                       Case{"Escape again", kEscape, kEscape, "Stay", false},
                       Case{"pad B", kEscape, kPadB, "Stay", false}}) {
    // A fresh engine each time: a quit, once asked for, stays asked for.
    TearDown();
    SetUp();
    Open("MainMenu");
    EXPECT_FALSE(Shown("QuitQuestion"));
    c.ask.press("");
    Step(2);
    EXPECT_TRUE(Shown("QuitQuestion")) << c.what;
    EXPECT_FALSE(Shown("Play")) << "the menu's own buttons wait behind the question";
    c.answer.press(c.button);
    Step(3);
    EXPECT_EQ(engine->quitRequested(), c.quits) << c.what;
    EXPECT_EQ(scene().name(), "MainMenu") << c.what;
    if (!c.quits) {
      EXPECT_FALSE(Shown("QuitQuestion")) << c.what;
      EXPECT_TRUE(Shown("Play")) << c.what;
    }
  }
}

}  // namespace
}  // namespace pr
