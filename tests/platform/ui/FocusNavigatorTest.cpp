// Menus by keys and gamepad: the focus moves between the buttons that can be reached, Enter or A
// presses the focused one, Escape or B the panel's way back; the mouse keeps working beside it.
#include <gtest/gtest.h>

#include <string>

#include "UiFixture.h"

namespace pr::test {
namespace {

class Focus : public UiFixture {
 protected:
  /// Two panels: a 2×2 grid of buttons (the top-left one preferred) and, hidden, a second panel
  /// with a way back that returns to the grid.
  void SetUp() override {
    UiFixture::SetUp();
    Build([this](Transform& c) {
      GameObject& grid = widgets::AddGroup(c, "Grid", Anchor::Stretch, {}, {});
      // Positive y goes down the screen, so A and B form the upper row and C and D the lower one.
      for (auto [name, at] : {std::pair{"A", Vec2{-150, -60}}, std::pair{"B", Vec2{150, -60}},
                              std::pair{"C", Vec2{-150, 60}}, std::pair{"D", Vec2{150, 60}}}) {
        GameObject& b = widgets::AddButton(grid.transform(), name, Anchor::Center, at, {200, 80}, name, Color::White());
        // The listener outlives this loop, so it captures its own copy of the name.
        std::string n = name;
        b.GetComponent<Button>()->onClick.AddListener([this, n] { clicked += n; });
      }
      // Added after the grid and larger than it, the panel covers all four buttons once shown:
      // they reach 250 across and 100 down from the centre, the panel 450 and 300.
      GameObject& other = widgets::AddPanel(c, "Other", Anchor::Center, {}, {900, 600}, Color::Black());
      GameObject& back = widgets::AddButton(other.transform(), "Back", Anchor::Bottom, {0, -20}, {200, 80}, "", Color::White());
      back.GetComponent<Button>()->backButton = true;
      back.GetComponent<Button>()->onClick.AddListener([this] {
        clicked += "<";
        panel->SetActive(false);
      });
      widgets::AddButton(other.transform(), "Ok", Anchor::Center, {}, {200, 80}, "", Color::White());
      panel = &other;
      other.SetActive(false);
      // Child 0 is A, the first button added to the grid.
      grid.transform().GetChild(0)->gameObject().GetComponent<Button>()->preferredFocus = true;
    });
    Step();
  }
  // An empty result means either that no button has the focus or that the focus is not being
  // shown.
  std::string Focused() {
    Button* b = ui->focus().focused();
    return ui->focus().showing() && b ? b->gameObject().name : "";
  }
  void Press(Key key) {
    VirtualController::PressKey(key);
    Step(2);
  }

  // Grows by one letter per click and is not cleared between steps, so it records the order as
  // well as the number of clicks.
  std::string clicked;
  GameObject* panel = nullptr;
};

TEST_F(Focus, ArrowsWalkTheGridAndEnterPressesTheFocusedButton) {
  EXPECT_EQ(Focused(), "A") << "the preferred button shows its focus from the start";
  // The second Right finds nothing beyond D and leaves the focus there; Tab at the end goes from A
  // to B.
  const std::pair<Key, const char*> walk[] = {{Key::Right, "B"}, {Key::Down, "D"}, {Key::Right, "D"},
                                              {Key::Left, "C"},  {Key::Up, "A"},   {Key::Tab, "B"}};
  for (auto [key, expected] : walk) {
    Press(key);
    EXPECT_EQ(Focused(), expected);
  }
  EXPECT_TRUE(ui->focus().focused()->isFocused());
  Press(Key::Enter);
  EXPECT_EQ(clicked, "B");
  VirtualController::PressPad(PadButton::A);
  Step(2);
  EXPECT_EQ(clicked, "BB");
}

TEST_F(Focus, APanelInFrontTakesTheFocusAndEscapePressesItsWayBack) {
  // Nothing sets the focus here: the navigator has to notice by itself, within the two frames,
  // that its button has been covered.
  panel->SetActive(true);
  Step(2);
  EXPECT_EQ(Focused(), "Ok") << "the focus goes to the top of what is shown; the grid behind is covered";
  Press(Key::Down);
  EXPECT_EQ(Focused(), "Back");
  Press(Key::Right);
  EXPECT_EQ(Focused(), "Back") << "the covered grid cannot be reached";
  // The way back hides the panel from inside its own click, so the focused button vanishes while
  // it is being pressed and the focus must find its way to the grid.
  VirtualController::PressPad(PadButton::B);
  Step(2);
  EXPECT_EQ(clicked, "<");
  EXPECT_EQ(Focused(), "A") << "back on the grid, its preferred button";
  Press(Key::Escape);
  EXPECT_EQ(clicked, "<") << "the grid has no way back: Escape is left to the scene";
  EXPECT_FALSE(ui->focus().keysTaken());
}

TEST_F(Focus, TheMouseStillPressesAnyButton) {
  auto at = ui->LocateButton("D");
  ASSERT_TRUE(at);
  EXPECT_TRUE(VirtualController::Click("D"));
  Step(3);
  EXPECT_EQ(clicked, "D");
  // The click lands on D, yet the focus stays on A: pressing with the mouse does not move it.
  EXPECT_EQ(Focused(), "A");
}

TEST(FocusNeighbour, PrefersWhatLiesStraightAheadOverWhatIsNearButAside) {
  Button ahead, aside;
  // Going down, the aside button is 60 ahead but 150 across, the other one 300 straight ahead. The
  // nearer one loses because of its sideways offset. Going up, both lie behind, so there is no
  // neighbour.
  std::vector<FocusNavigator::Candidate> list = {{&aside, {150, 60, 20, 20}}, {&ahead, {0, 300, 20, 20}}};
  EXPECT_EQ(FocusNavigator::Neighbour(list, {0, 0, 20, 20}, {0, 1}), &ahead);
  EXPECT_EQ(FocusNavigator::Neighbour(list, {0, 0, 20, 20}, {0, -1}), nullptr);
}

}  // namespace
}  // namespace pr::test
