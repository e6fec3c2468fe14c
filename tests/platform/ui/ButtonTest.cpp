/*
 * Drives two buttons with named clicks, raw touches and mouse events, and checks what their
 * listeners hear. SetUp builds the buttons and ties each one's three events to its own set of
 * counters, so a press that reaches the wrong button shows up in the other set. Input is queued
 * first and takes effect in the following Step, which is why the tests alternate between the two.
 * The tint test looks at the button's graphic instead of the counters.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"

namespace pr {
namespace {

class ButtonTest : public test::UiFixture {
 protected:
  struct Counts {
    int down = 0, up = 0, click = 0;
  };
  void SetUp() override {
    UiFixture::SetUp();
    Build([&](Transform& root) {
      widgets::AddButton(root, "Play", Anchor::Center, {0, 0}, {200, 80}, "Play", Color::Blue());
      widgets::AddButton(root, "Quit", Anchor::Center, {0, 150}, {200, 80}, "Выход", Color::Red());
    });
    Listen("Play", play);
    Listen("Quit", quit);
  }
  // The listeners keep a reference to the counters, so these have to be fields of the fixture and
  // not locals of SetUp.
  void Listen(const char* name, Counts& counts) {
    Button* b = FindButton(name);
    ASSERT_NE(b, nullptr);
    b->onPointerDown.AddListener([&counts] { ++counts.down; });
    b->onPointerUp.AddListener([&counts] { ++counts.up; });
    b->onClick.AddListener([&counts] { ++counts.click; });
  }
  Counts play, quit;
};

TEST_F(ButtonTest, AClickByNameSendsDownUpAndClickToThatButtonOnly) {
  Step();
  ASSERT_TRUE(VirtualController::Click("Play"));
  // A click by name is spread over two frames: this one brings the press, the next one the release
  // and the click.
  Step();
  EXPECT_EQ(play.down, 1);
  EXPECT_EQ(play.click, 0);
  EXPECT_TRUE(FindButton("Play")->isPressed());
  Step();
  EXPECT_EQ(play.up, 1);
  EXPECT_EQ(play.click, 1);
  EXPECT_FALSE(FindButton("Play")->isPressed());
  EXPECT_EQ(quit.down + quit.up + quit.click, 0);
}

TEST_F(ButtonTest, AClickByNameWorksBeforeTheFirstFrame) {
  ASSERT_TRUE(VirtualController::Click("Quit"));
  Step(2);
  EXPECT_EQ(quit.click, 1);
}

TEST_F(ButtonTest, HiddenDisabledOrCoveredButtonsCannotBeClickedByName) {
  FindButton("Quit")->gameObject().SetActive(false);
  EXPECT_FALSE(VirtualController::Click("Quit"));
  EXPECT_EQ(FindButton("Quit"), nullptr);
  EXPECT_FALSE(VirtualController::Click("Nobody"));
  // Added last, the cover lies in front, and its 300×100 hides the whole 200×80 button at the same
  // centre.
  widgets::AddPanel(canvas->transform(), "Cover", Anchor::Center, {}, {300, 100}, Color::Black());
  EXPECT_FALSE(VirtualController::Click("Play"));
}

TEST_F(ButtonTest, ReleasingAwayFromTheButtonLiftsItWithoutAClick) {
  Touch(1, TouchPhase::Began, {640, 360});
  Step();
  // Play spans 540 to 740 across and 320 to 400 down, so (50, 50) is well outside it; the button
  // still gets its release.
  Touch(1, TouchPhase::Moved, {50, 50});
  Step();
  Touch(1, TouchPhase::Ended, {50, 50});
  Step();
  EXPECT_EQ(play.down, 1);
  EXPECT_EQ(play.up, 1);
  EXPECT_EQ(play.click, 0);
}

TEST_F(ButtonTest, ANotInteractableButtonSwallowsThePointerButDoesNothing) {
  FindButton("Play")->interactable = false;
  // The click is accepted because the button can still be hit; the counters show that it then
  // ignores the press.
  ASSERT_TRUE(VirtualController::Click("Play"));
  Step(3);
  EXPECT_EQ(play.down + play.up + play.click, 0);
}

TEST_F(ButtonTest, TintShowsHoverAndPress) {
  Button* b = FindButton("Play");
  Graphic* g = b->targetGraphic.get();
  ASSERT_NE(g, nullptr);
  engine->FindSystem<InputSystem>()->Push(InputEvent::Simple(InputEvent::Kind::MouseMove, {640, 360}));
  // Ten frames give the tint time to reach its goal, which is then compared with a tolerance.
  Step(10);
  EXPECT_TRUE(b->isHovered());
  EXPECT_NEAR(g->tint().r, b->highlightedColor.r, 0.01f);
  Touch(kMouseTouchId, TouchPhase::Began, {640, 360});
  Step(10);
  EXPECT_NEAR(g->tint().r, b->pressedColor.r, 0.01f);
  EXPECT_EQ(g->color, Color::Blue());  // the game's colour is left alone
  Touch(kMouseTouchId, TouchPhase::Ended, {640, 360});
  engine->FindSystem<InputSystem>()->Push(InputEvent::Simple(InputEvent::Kind::MouseLeave));
  Step(10);
  EXPECT_FALSE(b->isHovered());
  EXPECT_NEAR(g->tint().r, b->normalColor.r, 0.01f);
}

TEST_F(ButtonTest, TwoFingersPressTwoButtonsAtOnce) {
  Touch(1, TouchPhase::Began, {640, 360});
  // Quit sits 150 below the centre, hence 360 + 150 = 510.
  Touch(2, TouchPhase::Began, {640, 510});
  Step();
  EXPECT_EQ(play.down, 1);
  EXPECT_EQ(quit.down, 1);
}

}  // namespace
}  // namespace pr
