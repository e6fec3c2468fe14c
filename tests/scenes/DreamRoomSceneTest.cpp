// The achievement gallery as built: the star total, pending stars awarded one by one in id order
// with their effects, the card in the chosen language, and the reset behind its question.
#include <gtest/gtest.h>

#include <functional>

#include "core/PreLoad.h"
#include "core/SavedKeys.h"
#include "meta/ArchiveDisplay.h"
#include "meta/StarSpark.h"
#include "meta/StarShine.h"
#include "platform/input/InputSystem.h"
#include "platform/input/VirtualController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "scenes/GalleryLayout.h"
#include "scenes/Scenes.h"
#include "support/EngineFixture.h"

namespace pr::test {
namespace {

// Prepares saved achievement levels, loads the gallery and follows its awards by stepping time and
// reading the tiles. PreLoad carries the state between the two: achives holds the level last
// shown, newAchive the level still to be played, or 0 when nothing is pending. Progress has to be
// set with Reached before Open, since the scene starts awarding on its first frame.
class Gallery : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine->AddSystem(std::make_unique<InputSystem>());
    UiSystem::For(*engine);
    engine->SetBuildList(scenes::BuildList());
    // These arrays are static and outlive the engine, so progress left by an earlier test has to
    // be cleared.
    PreLoad::achives.fill(0);
    PreLoad::newAchive.fill(0);
    Prefs::SetString(keys::Settings_Lang, "en");
  }
  // Saved level `level` for `id`, shown last at `shown`, so the gallery has it pending.
  void Reached(int id, int level, int shown = 0) {
    Prefs::SetInt(keys::Achievement(id), level);
    PreLoad::achives[static_cast<std::size_t>(id)] = shown;
    // Holds the level to reach, not the number of stars missing: Reached(3, 3, 1) stores 3, though
    // two stars are left to play.
    PreLoad::newAchive[static_cast<std::size_t>(id)] = shown == level ? 0 : level;
  }
  void Open() {
    engine->LoadSceneNow(engine->IndexOf("DreamRoom"));
    Step(1);
  }
  // The tile's stars as drawn: "*" full, "." empty, for places 1–3 or the special one.
  std::string Stars(int id) {
    // The outer loop sets the order of the characters, whatever the order of the children. Places
    // a tile lacks add nothing, so an ordinary tile gives three characters and a special one a
    // single character.
    std::string s;
    GameObject* tile = scene().FindIncludingInactive("Tile" + std::to_string(id));
    for (const char* place : {"Star1", "Star2", "Star3", "Star4"})
      for (Transform* child : tile->transform().children())
        if (child->gameObject().name == place)
          s += child->gameObject().GetComponent<Image>()->sprite.texture == Sprites::Star().texture ? "*" : ".";
    return s;
  }
  std::string TextOf(const char* name) { return scene().FindIncludingInactive(name)->GetComponent<Text>()->text; }
  // False both for an object that does not exist and for one hidden by itself or by a parent.
  bool Shown(const char* name) {
    GameObject* o = scene().FindIncludingInactive(name);
    return o && o->activeInHierarchy();
  }
};

TEST_F(Gallery, AwardsPendingStarsOneByOneInIdOrderAndCatchesUpAchives) {
  Reached(0, 1);
  Reached(3, 3, 1);
  Reached(9, 4);
  Reached(5, 2, 2);  // shown already: nothing pending
  Open();
  // The total counts pending stars from the start: 1 + 3 + 2 for the ordinary tiles and 1 for the
  // special one make 7.
  EXPECT_EQ(TextOf("StarCounter"), "7/36");  // the special one counts 1
  // The first star comes at once, with its spark and a shine on it.
  EXPECT_EQ(Stars(0), "*..");
  EXPECT_EQ(Stars(3), "*..");
  EXPECT_EQ(Stars(5), "**.");
  EXPECT_EQ(PreLoad::achives[0], 1);
  EXPECT_EQ(PreLoad::newAchive[0], 0);
  // Tile 3 still waits for its turn, so its pending level is untouched while tile 0 is already
  // settled.
  EXPECT_EQ(PreLoad::newAchive[3], 3);
  EXPECT_TRUE(scene().FindObjectOfType<StarSpark>()->playing());
  EXPECT_NE(scene().FindObjectOfType<StarShine>(), nullptr);

  const struct {
    float after;
    const char *tile0, *tile3, *tile9;
  } beats[] = {{0.8f, "*..", "**.", "."}, {0.8f, "*..", "***", "."}, {0.8f, "*..", "***", "*"}};
  // Each beat of 0.8 seconds brings one more star: the second and third of tile 3, then the
  // special one of tile 9.
  for (const auto& beat : beats) {
    StepSeconds(beat.after);
    EXPECT_EQ(Stars(0), beat.tile0);
    EXPECT_EQ(Stars(3), beat.tile3);
    EXPECT_EQ(Stars(9), beat.tile9);
  }
  EXPECT_EQ(PreLoad::achives[3], 3);
  EXPECT_EQ(PreLoad::achives[9], 4);
  for (int n : PreLoad::newAchive) EXPECT_EQ(n, 0);

  Open();  // once played, a visit replays nothing
  // The search takes in inactive objects too, as the spark may be hidden when it has nothing to
  // play.
  EXPECT_FALSE(scene().FindObjectOfType<StarSpark>(true)->playing());
  EXPECT_EQ(Stars(3), "***");
}

TEST_F(Gallery, AtLargeTextTheTilesTakePagesThatFollowTheStarsAndTurnByTheirButtons) {
  UiSystem::For(*engine).SetTextSize(2);
  Reached(3, 1);
  // Two stars are needed here: the first brings up the tile's page, the second arrives after the
  // page was turned by hand.
  Reached(8, 2);
  Open();
  auto* layout = scene().FindObjectOfType<scenes::GalleryLayout>();
  ASSERT_NE(layout, nullptr);
  ASSERT_GT(layout->pages(), 2) << "two rows of four in a 1280 × 720 window";
  EXPECT_TRUE(Shown("Tile3")) << "the first star's tile";
  EXPECT_FALSE(Shown("Tile8"));
  StepSeconds(0.8f);
  EXPECT_EQ(Stars(8), "*..");
  EXPECT_TRUE(Shown("Tile8")) << "its page came up with the star";
  EXPECT_FALSE(Shown("Tile3"));
  EXPECT_TRUE(Shown("PreviousPage"));
  const int page = layout->page();
  ASSERT_TRUE(VirtualController::Click("NextPage"));
  Step(2);
  // Pages wrap round, so the expected number holds even if the star's page was the last.
  EXPECT_EQ(layout->page(), (page + 1) % layout->pages());
  StepSeconds(0.8f);
  EXPECT_EQ(Stars(8), "**.");
  EXPECT_EQ(layout->page(), (page + 1) % layout->pages()) << "once turned by hand, the page stays";
  UiSystem::For(*engine).SetTextSize(1);
  Step(2);
  EXPECT_EQ(layout->pages(), 1);
  for (int id : {0, 3, 12, 17}) EXPECT_TRUE(Shown(("Tile" + std::to_string(id)).c_str())) << "all on one page again";
}

TEST_F(Gallery, LeavingMidwayKeepsWhatWasNotYetPlayed) {
  Reached(1, 1);
  Reached(7, 2);
  Open();
  scene().Find("Back")->GetComponent<Button>()->onClick.Invoke();
  Step(2);
  // Opening the gallery already played this star; the two of achievement 7 were still queued and
  // must survive for the next visit.
  EXPECT_EQ(PreLoad::newAchive[1], 0);
  EXPECT_EQ(PreLoad::newAchive[7], 2);
}

TEST_F(Gallery, TheCardShowsTheTilesLevelInTheChosenLanguage) {
  // Level and shown level are equal, so nothing is pending. Nine ordinary tiles give 27 stars and
  // nine special ones 9 more, hence 36.
  for (int i = 0; i < keys::kAchievementCount; ++i) Reached(i, i < 9 ? 3 : 4, i < 9 ? 3 : 4);
  Prefs::SetString(keys::Settings_Lang, "ru");
  Open();
  EXPECT_EQ(TextOf("StarCounter"), "36/36");
  EXPECT_TRUE(VirtualController::Click("Tile13"));
  Step(2);
  EXPECT_TRUE(Shown("Card"));
  EXPECT_EQ(TextOf("CardTitle"), "Счетовод");
  EXPECT_EQ(TextOf("Value1"), "124 конуса");
  EXPECT_TRUE(Shown("CardStar4"));
  // Tile 13 is a special one, so its card shows the single fourth star and none of the ordinary
  // places.
  EXPECT_FALSE(Shown("CardStar2"));
  VirtualController::Back();  // Escape closes the card, not the gallery
  Step(2);
  EXPECT_FALSE(Shown("Card"));
  EXPECT_EQ(scene().name(), "DreamRoom");
}

TEST_F(Gallery, EraseAsksFirstAndOnlyTheYesErasesEverything) {
  Reached(2, 2, 2);
  Prefs::SetInt(keys::Money, 900);
  Open();
  // The order matters: the three answers that keep everything come first and share one set of
  // saved data, and the one that erases it is last.
  const struct {
    const char* what;
    std::function<void()> answer;
    bool erased;
  } answers[] = {
      {"no", [] { VirtualController::Click("KeepPrefs"); }, false},
      {"Escape", [] { VirtualController::Back(); }, false},
      {"Enter on the focused answer", [] { VirtualController::PressKey(Key::Enter); }, false},
      {"yes", [] { VirtualController::Click("ClearPrefs"); }, true},
  };
  for (const auto& a : answers) {
    ASSERT_TRUE(VirtualController::Click("Reset")) << a.what;
    Step(2);
    EXPECT_TRUE(Shown("ResetQuestion")) << a.what;
    EXPECT_EQ(Prefs::GetInt(keys::Money), 900) << "asking erases nothing";
    a.answer();
    Step(2);
    EXPECT_FALSE(Shown("ResetQuestion")) << a.what;
    EXPECT_EQ(Prefs::All().empty(), a.erased) << a.what;
    // The levels in memory have to go along with the preferences, or the gallery would still know
    // the erased progress.
    EXPECT_EQ(PreLoad::achives[2], a.erased ? 0 : 2) << a.what;
  }
  EXPECT_TRUE(Shown("Cleared"));
}

}  // namespace
}  // namespace pr::test
