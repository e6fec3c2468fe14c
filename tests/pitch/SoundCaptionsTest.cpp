/*
 * Checks that game events bring up the matching caption and that its box hides again after a time.
 * The fixture adds the captions component to the steward scene's registry object and wires it to a
 * box with a text inside. Tests then change game state, step a few frames and read the last
 * caption key and whether the box is active.
 */
#include "pitch/SoundCaptions.h"

#include "run/StewardFixture.h"

namespace pr::test {
namespace {

class Captions : public StewardFixture {
 protected:
  void BuildWith(bool on) {
    Build(1, [on](Scene& scene) {
      GameObject& box = scene.CreateObject("Caption");
      Text& text = scene.CreateObject("Text", &box.transform()).AddComponent<Text>();
      auto& c = scene.Find("registry")->AddComponent<SoundCaptions>();
      c.on = on;
      c.registry = scene.FindObjectOfType<EnemyCount>();
      c.box = &box;
      c.text = &text;
    });
    captions = scene().FindObjectOfType<SoundCaptions>();
    // Looked up including inactive objects, as the box is hidden while there is nothing to show.
    box = scene().FindIncludingInactive("Caption");
    Step();
  }
  SoundCaptions* captions = nullptr;
  GameObject* box = nullptr;
};

TEST_F(Captions, EachCaptionedSoundShowsItsLineAndTheLineGoesAfterAWhile) {
  BuildWith(true);
  EXPECT_FALSE(box->activeSelf()) << "nothing before any sound";
  struct Case {
    const char* what;
    std::function<void()> happen;
    const char* want;
  } cases[] = {
      {"grab", [&] { PlaceAt(0, 1); }, "capGrab"},
      {"tackle", [&] { registry->TakeDamage(1); }, "capTackle"},
      {"madness", [] { PointCounter::madness = true; }, "capMadness"},
      {"goal", [] { PointCounter::goals += 1; }, "capRoar"},
      {"whistle", [&] { registry->health = -1; }, "capWhistle"},
  };
  // The events run in one scene with no reset, so each caption has to replace the one before it
  // while that is still showing.
  for (const Case& c : cases) {
    c.happen();
    Step(3);
    EXPECT_EQ(captions->lastCaption(), c.want) << c.what;
    EXPECT_TRUE(box->activeSelf()) << c.what;
  }
  // Ninety frames of 1/30 s are three seconds, with no new event among them.
  Step(90);
  EXPECT_FALSE(box->activeSelf()) << "gone after its seconds";
}

// Causes two of the events that give captions when switched on, so the silence comes from the
// setting.
TEST_F(Captions, WithCaptionsOffNothingShows) {
  BuildWith(false);
  PlaceAt(0, 1);
  PointCounter::goals += 1;
  Step(3);
  EXPECT_EQ(captions->lastCaption(), "");
  EXPECT_FALSE(box->activeSelf());
}

}  // namespace
}  // namespace pr::test
