// The four lessons as a player meets them: the panel and the ghost until the first move, then the
// lesson proper; a cone restarts it; the goal leads on; the panel names the keys of the device
// used last, in the chosen language; and no intro runs.
#include <gtest/gtest.h>

#include "core/ComClass.h"
#include "core/PointCounter.h"
#include "core/SavedKeys.h"
#include "core/SceneNames.h"
#include "platform/input/InputSystem.h"
#include "platform/input/VirtualController.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "player/Player.h"
#include "run/EnemyCount.h"
#include "run/EnemyMove.h"
#include "run/StartCinematic.h"
#include "scenes/Scenes.h"
#include "support/EngineFixture.h"
#include "tutorial/LearnLvl.h"
#include "tutorial/StudyUI.h"

namespace pr {
namespace {

// Runs the lesson scenes by name with the full build list, so that one lesson can load the next.
// The helpers look objects up afresh at each call, because a restart or a move to another lesson
// replaces the whole scene. Progress is made by writing PointCounter's static tallies directly,
// which spares the tests from acting out each kill, photo or goal. The timings take 30 frames as
// one second.
class LessonScenes : public test::EngineFixture {
 public:
  // Public because the lambdas in the goal table reach it through a LessonScenes reference, and a
  // test class derived from this one may not use a protected member that way.
  Player& ThePlayer() { return *scene().Find(names::Player)->GetComponent<Player>(); }

 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine->AddSystem(std::make_unique<InputSystem>());
    UiSystem::For(*engine);
    engine->SetBuildList(scenes::BuildList());
    // Fixed here because several tests compare whole captions; those about Russian save their own
    // choice before opening a lesson.
    Prefs::SetString(keys::Settings_Lang, "en");
  }
  void Open(const std::string& name) {
    engine->LoadSceneNow(engine->IndexOf(name));
    Step(2);
  }
  // False both for an object that does not exist and for one hidden by itself or by a parent, so a
  // false result alone does not tell which.
  bool Shown(const char* name) {
    GameObject* o = scene().FindIncludingInactive(name);
    return o && o->activeInHierarchy();
  }
  // Hidden texts are searched too, and the first one with the child's name wins. The parent must
  // exist; a missing child gives an empty string.
  std::string TextOf(const char* parent, const char* child) {
    GameObject* p = scene().FindIncludingInactive(parent);
    for (Text* t : p->GetComponentsInChildren<Text>(true))
      if (t->gameObject().name == child) return t->text;
    return "";
  }
  LearnLvl& Rules() { return *scene().FindObjectOfType<LearnLvl>(); }
  /// Marks this load of the scene, so a reload shows.
  void Mark() { scene().CreateObject("ThisAttempt"); }
  // A restarted lesson has the same scene name as before, so only the loss of the marker object
  // tells the two loads apart.
  bool SameAttempt() { return scene().FindIncludingInactive("ThisAttempt") != nullptr; }
  /// Commentary lines on screen saying `line`.
  int LinesSaying(const std::string& line) {
    int n = 0;
    for (Text* t : scene().FindObjectsOfType<Text>()) n += t->text == line ? 1 : 0;
    return n;
  }
};

TEST_F(LessonScenes, TheFirstMoveClosesThePanelHidesTheGhostAndStartsTheLesson) {
  struct Case {
    const char* lesson;
    bool photosAfter;
  };
  // The flag says whether the first move unlocks the camera: noPhoto must be true before it in all
  // four lessons, and false after it only in Study3 and Study4.
  for (const Case c : {Case{"Study1", false}, Case{"Study2", false}, Case{"Study3", true}, Case{"Study4", true}}) {
    Open(c.lesson);
    EXPECT_FALSE(StartCinematic::cinematic_on) << c.lesson << ": no intro in a lesson";
    // With the two frames from Open this makes 42, more than a second without a move, and the
    // panel must still be up.
    Step(40);  // the panel can be read as long as the player likes
    EXPECT_TRUE(Shown("Instructions")) << c.lesson;
    EXPECT_TRUE(Shown("Ghost Runner")) << c.lesson;
    EXPECT_FALSE(Shown("Goals")) << c.lesson;
    EXPECT_TRUE(Shown(names::Controls)) << c.lesson << ": controls a second in";
    EXPECT_TRUE(ThePlayer().noPhoto) << c.lesson;
    // These pointers are used again after the first move, which works only because the same scene
    // stays loaded in between.
    std::vector<EnemyMove*> stewards = scene().FindObjectsOfType<EnemyMove>();
    for (EnemyMove* e : stewards) EXPECT_LT(e->basicspeed, 1) << c.lesson << ": stewards idle";

    VirtualController::SetJoystick({0, 1});
    Step(2);
    EXPECT_FALSE(Shown("Instructions")) << c.lesson;
    EXPECT_FALSE(Shown("Ghost Runner")) << c.lesson;
    EXPECT_TRUE(Shown("Goals")) << c.lesson;
    EXPECT_TRUE(Shown("SkipLesson")) << c.lesson;
    EXPECT_EQ(ThePlayer().noPhoto, !c.photosAfter) << c.lesson;
    for (EnemyMove* e : stewards) {
      EXPECT_FLOAT_EQ(e->basicspeed, StudyUI::kChaseSpeed) << c.lesson;
      // The chase speed has to reach the navigation agent as well as the steward's own field, so
      // both are checked.
      EXPECT_FLOAT_EQ(e->GetComponent<NavMeshAgent>()->speed, StudyUI::kChaseSpeed) << c.lesson;
    }
    if (std::string(c.lesson) == "Study2") {
      EXPECT_FALSE(Shown("Red"));
      EXPECT_FALSE(Shown("Ghost")) << "the demonstration steward goes with the ghost";
    }
    // A stick still held would count as the first move of the next lesson and close its panel
    // before the checks.
    VirtualController::SetJoystick({});
    Step();
  }
}

// The restart is timed from the first cone: 10 + 10 frames fall short of the 30 in a second, and
// 12 more make 32. A second cone must neither add a line nor put the restart off.
TEST_F(LessonScenes, AConePostsOneWarningAndRestartsTheLessonASecondLater) {
  Open("Study3");
  Mark();
  PointCounter::cones = 1;
  Step(10);
  PointCounter::cones = 3;  // more cones meanwhile: still one line, and no later restart
  Step(10);
  EXPECT_EQ(LinesSaying("WRONG WAY!"), 1);
  EXPECT_TRUE(SameAttempt());
  Step(12);  // 32 frames: past the second
  EXPECT_FALSE(SameAttempt()) << "reloaded";
  EXPECT_EQ(scene().name(), "Study3");
  EXPECT_EQ(PointCounter::cones, 0) << "the new attempt starts with a fresh tally";
  Step(40);
  EXPECT_EQ(scene().name(), "Study3") << "and does not restart again";
}

TEST_F(LessonScenes, TheWarningIsInTheSavedLanguage) {
  Prefs::SetString(keys::Settings_Lang, "ru");
  Open("Study1");
  PointCounter::cones = 1;
  // Ten frames are enough for the line to appear and well short of the restart that would take it
  // away.
  Step(10);
  EXPECT_EQ(LinesSaying("НЕ ТУДА!"), 1);
}

TEST_F(LessonScenes, BeingHeldUntilTheBarRunsOutRestartsTheStewardLessonsAtOnce) {
  for (const char* lesson : {"Study2", "Study4"}) {
    Open(lesson);
    Mark();
    scene().FindObjectOfType<EnemyCount>()->immortal = true;  // the bar stops at 0
    scene().FindObjectOfType<EnemyCount>()->health = 0;
    // Three frames are far fewer than the second a cone allows, so a reload by now shows that this
    // restart has no delay.
    Step(3);
    EXPECT_FALSE(SameAttempt()) << lesson;
    EXPECT_EQ(scene().name(), lesson);
  }
}

// Each row opens its lesson afresh and fulfils its goal by the shortest way, then follows the
// loading screen to the next scene. The last lesson leads to the main menu.
TEST_F(LessonScenes, ReachingTheGoalShowsTheLoadingScreenAndLoadsTheNextLesson) {
  struct Case {
    const char* lesson;
    std::function<void(LessonScenes&)> reach;
    const char* next;
  };
  const Case cases[] = {
      {"Study1", [](LessonScenes& t) {
         // The stick is held because a flag is dropped when the player stands still; setting
         // withflag alone might not last until the goal is checked.
         VirtualController::SetJoystick({0, 1});  // a flag is carried on the run
         t.ThePlayer().withflag = true;
       }, "Study2"},
      {"Study2", [](LessonScenes&) { PointCounter::kills = 2; }, "Study3"},
      {"Study3", [](LessonScenes&) { PointCounter::stars = 2; }, "Study4"},
      {"Study4", [](LessonScenes&) { PointCounter::goals = 1; }, "MainMenu"},
  };
  for (const Case& c : cases) {
    Open(c.lesson);
    c.reach(*this);
    Step(2);
    VirtualController::SetJoystick({});
    EXPECT_TRUE(Rules().load) << c.lesson;
    EXPECT_TRUE(Shown("LoadScreen")) << c.lesson;
    // Set once the goal is reached, when a cone would otherwise restart the lesson: the next scene
    // must still load, not this one again.
    PointCounter::cones = 1;  // a cone on the loading screen changes nothing
    // Leaves the loop as soon as the scene changes, and gives up after 90 frames, about three
    // seconds.
    for (int f = 0; f < 90 && scene().name() == c.lesson; ++f) Step();
    EXPECT_EQ(scene().name(), c.next) << c.lesson;
  }
}

TEST_F(LessonScenes, OneKillLightsTheFirstGoalLineOfTheEscapeLesson) {
  Open("Study2");
  VirtualController::SetJoystick({0, 1});
  Step(2);
  VirtualController::SetJoystick({});
  const Color before = scene().FindIncludingInactive("Goal1")->GetComponent<Text>()->color;
  // One kill of the two that finish this lesson, so the scene stays loaded and its goal lines can
  // still be read.
  PointCounter::kills = 1;
  Step(2);
  EXPECT_EQ(scene().FindIncludingInactive("Goal1")->GetComponent<Text>()->color, comment::yellow);
  EXPECT_NE(before, comment::yellow);
  EXPECT_NE(scene().FindIncludingInactive("Goal2")->GetComponent<Text>()->color, comment::yellow);
}

// No row moves the player first, so these presses act while the opening panel is up. Next and
// Enter go one lesson on, while Skip, Back and the gamepad's Start go to the main menu, as does
// Next in the last lesson.
TEST_F(LessonScenes, NextLessonAndSkipTutorialByMouseAndKeys) {
  struct Case {
    const char* lesson;
    std::function<void()> press;
    const char* to;
  };
  const Case cases[] = {
      {"Study1", [] { VirtualController::Click("Next"); }, "Study2"},
      {"Study3", [] { VirtualController::PressKey(Key::Enter); }, "Study4"},
      {"Study4", [] { VirtualController::Click("Next"); }, "MainMenu"},
      {"Study2", [] { VirtualController::Click("Skip"); }, "MainMenu"},
      {"Study1", [] { VirtualController::Back(); }, "MainMenu"},
      {"Study3", [] { VirtualController::PressPad(PadButton::Start); }, "MainMenu"},
  };
  for (const Case& c : cases) {
    Open(c.lesson);
    const auto before = Prefs::All().size();
    c.press();
    Step(3);
    EXPECT_EQ(scene().name(), c.to) << c.lesson;
    // The count of saved keys is compared only when moving from lesson to lesson; arrivals in the
    // main menu are left out.
    if (std::string(c.to) != "MainMenu") {
      EXPECT_EQ(Prefs::All().size(), before) << "a lesson writes no saved key";
    }
  }
}

TEST_F(LessonScenes, InTheLessonTheGamepadsAAndBStayTapAndHold) {
  Open("Study4");
  // The first move closes the panel, so the buttons that follow are pressed in the lesson proper.
  VirtualController::SetJoystick({1, 0});
  Step(2);
  VirtualController::PressPad(PadButton::A);
  VirtualController::PressPad(PadButton::B);
  Step(3);
  EXPECT_EQ(scene().name(), "Study4");
  VirtualController::Back();  // Escape during the lesson skips it
  Step(3);
  EXPECT_EQ(scene().name(), "MainMenu");
}

TEST_F(LessonScenes, ThePanelNamesTheKeysOfTheDeviceUsedLastInTheChosenLanguage) {
  struct Case {
    const char* lang;
    std::function<void()> use;
    const char* hint;
  };
  const Case cases[] = {
      {"en", [] {}, "Drag the pad to start"},
      {"en", [] { VirtualController::PressKey(Key::Tab); }, "Press an arrow key or W A S D to start"},
      {"en", [] { VirtualController::PressPad(PadButton::Y); }, "Move the left stick to start"},
      {"ru", [] { VirtualController::PressKey(Key::Tab); }, "Чтобы начать, нажми стрелку или W A S D"},
      {"ru", [] { VirtualController::PressPad(PadButton::Y); }, "Чтобы начать, двинь левый стик"},
  };
  for (const Case& c : cases) {
    Prefs::SetString(keys::Settings_Lang, c.lang);
    // A touch before each load makes the touch pad the device used last. Without it the device of
    // the previous row would carry over, and the row that presses nothing relies on this for its
    // drag hint.
    VirtualController::Touch(kMouseTouchId, TouchPhase::Began, {5, 5});
    Step();
    VirtualController::Touch(kMouseTouchId, TouchPhase::Ended, {5, 5});
    Open("Study2");
    c.use();
    Step(2);
    EXPECT_EQ(TextOf("Instructions", "Start"), c.hint) << c.lang;
  }
  Prefs::SetString(keys::Settings_Lang, "en");
  Open("Study3");
  // Here the lesson stays open while the device changes, so the same panel must rewrite its text
  // from the keyboard's Space to the gamepad's A.
  VirtualController::PressKey(Key::Tab);
  Step(2);
  EXPECT_NE(TextOf("Instructions", "Main").find("Space"), std::string::npos) << TextOf("Instructions", "Main");
  VirtualController::PressPad(PadButton::Y);
  Step(2);
  EXPECT_NE(TextOf("Instructions", "Main").find("press A"), std::string::npos) << TextOf("Instructions", "Main");
}

}  // namespace
}  // namespace pr
