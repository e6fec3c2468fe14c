// A list longer than its window shows only the rows it holds whole; the wheel, a drag and the
// keys' focus scroll it. A flow puts what fits side by side and wraps the rest.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "UiFixture.h"
#include "platform/ui/FlowLayout.h"
#include "platform/ui/ScrollView.h"

namespace pr::test {
namespace {

class List : public UiFixture {
 protected:
  /// Ten rows of 60 units (a button each) in a window 300 high, over a panel with a Back button.
  void SetUp() override {
    UiFixture::SetUp();
    Build([this](Transform& c) {
      GameObject& view = widgets::AddScrollView(c, "List", Anchor::Center, {0, -40}, {400, 300});
      list = view.GetComponent<ScrollView>();
      Transform& content = view.transform().GetChild(0)->gameObject().transform();
      content.gameObject().GetComponent<FlowLayout>()->spacing = {0, 0};
      for (int i = 0; i < 10; ++i)
        widgets::AddButton(content, "Row" + std::to_string(i), Anchor::StretchTop, {}, {0, 60}, "Row " + std::to_string(i),
                           Color::Black());
      widgets::AddButton(c, "Back", Anchor::Bottom, {0, -20}, {200, 60}, "Back", Color::Black());
    });
    Step();
  }
  bool Shown(const std::string& row) {
    const auto texts = ui->VisibleTexts();
    return std::find(texts.begin(), texts.end(), row) != texts.end();
  }
  std::string Focused() {
    Button* b = ui->focus().focused();
    return ui->focus().showing() && b ? b->gameObject().name : "";
  }
  Vec2 Centre() {
    const Rect& r = list->GetComponent<RectTransform>()->screenRect();
    return {r.x + r.width / 2, r.y + r.height / 2};
  }
  ScrollView* list = nullptr;
};

TEST_F(List, ShowsOnlyTheRowsItsWindowHoldsWhole) {
  EXPECT_FLOAT_EQ(list->contentHeight(), 600);
  EXPECT_FLOAT_EQ(list->maxOffset(), 300);
  EXPECT_TRUE(Shown("Row 0"));
  EXPECT_TRUE(Shown("Row 4"));
  EXPECT_FALSE(Shown("Row 5"));
  list->ScrollTo(30);  // rows 0 and 5 each half in view
  Step();
  EXPECT_FALSE(Shown("Row 0"));
  EXPECT_TRUE(Shown("Row 1"));
  EXPECT_FALSE(Shown("Row 5"));
  EXPECT_EQ(ui->HitTest({Centre().x, Centre().y - 140}), &list->gameObject())
      << "a row out of view takes no clicks: the list's window does";
}

TEST_F(List, TheWheelAndADragScrollItWithinItsEnds) {
  VirtualController::Wheel(Centre(), -1);
  Step(2);
  EXPECT_FLOAT_EQ(list->offset(), 60) << "one notch towards the player: one step down the list";
  VirtualController::Wheel(Centre(), -20);
  Step(2);
  EXPECT_FLOAT_EQ(list->offset(), 300) << "stops at the end";
  VirtualController::Wheel({5, 5}, 3);
  Step(2);
  EXPECT_FLOAT_EQ(list->offset(), 300) << "the wheel away from the list leaves it";
  // A drag from the gutter, where no row takes it: down 120 units pulls the list back 120.
  const Rect& w = list->GetComponent<RectTransform>()->screenRect();
  const Vec2 from{w.right() - 4, w.y + 100};
  Touch(kMouseTouchId, TouchPhase::Began, from);
  Step();
  Touch(kMouseTouchId, TouchPhase::Moved, {from.x, from.y + 120});
  Step();
  Touch(kMouseTouchId, TouchPhase::Ended, {from.x, from.y + 120});
  Step();
  EXPECT_FLOAT_EQ(list->offset(), 180);
}

TEST_F(List, TheFocusScrollsTheRowsItReachesIntoView) {
  VirtualController::PressKey(Key::Tab);
  Step(2);
  ASSERT_EQ(Focused(), "Row0");
  for (int i = 0; i < 6; ++i) {
    VirtualController::PressKey(Key::Down);
    Step(2);
  }
  EXPECT_EQ(Focused(), "Row6") << "past the window's last row, into the hidden ones";
  EXPECT_TRUE(Shown("Row 6"));
  EXPECT_FLOAT_EQ(list->offset(), 120) << "the least scroll that shows it whole";
  for (int i = 0; i < 3; ++i) {
    VirtualController::PressKey(Key::Down);
    Step(2);
  }
  EXPECT_EQ(Focused(), "Row9");
  EXPECT_FLOAT_EQ(list->offset(), 300);
  VirtualController::PressKey(Key::Down);
  Step(2);
  EXPECT_EQ(Focused(), "Back") << "the way on below the list stays in reach";
  for (int i = 0; i < 10; ++i) {
    VirtualController::PressKey(Key::Up);
    Step(2);
  }
  EXPECT_EQ(Focused(), "Row0");
  EXPECT_FLOAT_EQ(list->offset(), 0);
}

TEST_F(List, TabReadsTheListInOrderHoweverFarItIsScrolled) {
  std::string visited;
  for (int i = 0; i < 12; ++i) {
    VirtualController::PressKey(Key::Tab);
    Step(2);
    visited += Focused() + " ";
    EXPECT_TRUE(Shown(Focused() == "Back" ? "Back" : "Row " + Focused().substr(3))) << Focused();
  }
  EXPECT_EQ(visited, "Row0 Row1 Row2 Row3 Row4 Row5 Row6 Row7 Row8 Row9 Back Row0 ");
}

class Flow : public UiFixture {};

TEST_F(Flow, PutsWhatFitsSideBySideAndWrapsTheRest) {
  GameObject* row = nullptr;
  Build([&row](Transform& c) {
    // A caption and a pair of choices that keep together, the way a settings row is built.
    row = &widgets::AddGroup(c, "Row", Anchor::Top, {0, 0}, {0, 0});
    row->AddComponent<FlowLayout>().centred = false;
    widgets::AddText(row->transform(), "Caption", Anchor::TopLeft, {}, {250, 40}, "Language", 26);
    GameObject& choices = widgets::AddGroup(row->transform(), "Choices", Anchor::TopLeft, {}, {352, 60});
    choices.AddComponent<FlowLayout>().centred = false;
    widgets::AddButton(choices.transform(), "En", Anchor::TopLeft, {}, {170, 60}, "English", Color::Black());
    widgets::AddButton(choices.transform(), "Ru", Anchor::TopLeft, {}, {170, 60}, "Russian", Color::Black());
  });
  struct Case {
    float width, height;
    Vec2 caption, choices, ru;
  };
  const Case cases[] = {
      {620, 60, {0, 10}, {262, 0}, {182, 0}},   // one line, the caption centred on its height
      {450, 110, {0, 0}, {0, 50}, {182, 0}},    // the pair under the caption, together
      {300, 180, {0, 0}, {0, 50}, {0, 70}},     // and one to a line where the pair does not fit
  };
  auto& flow = *row->GetComponent<FlowLayout>();
  auto at = [&](const char* name) { return scene().Find(name)->GetComponent<RectTransform>()->anchoredPosition; };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(flow.Arrange(c.width), c.height) << c.width;
    EXPECT_EQ(at("Caption"), c.caption) << c.width;
    EXPECT_EQ(at("Choices"), c.choices) << c.width;
    EXPECT_EQ(at("Ru"), c.ru) << c.width;
  }
  flow.Arrange(200);
  EXPECT_FLOAT_EQ(scene().Find("Caption")->GetComponent<RectTransform>()->sizeDelta.x, 200) << "no wider than a line";
  flow.Arrange(620);
  EXPECT_FLOAT_EQ(scene().Find("Caption")->GetComponent<RectTransform>()->sizeDelta.x, 250) << "its own width back";
}

}  // namespace
}  // namespace pr::test
