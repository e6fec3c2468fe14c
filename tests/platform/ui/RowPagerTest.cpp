// Rows shown a page at a time: pages break where the room runs out, the page follows the rows
// as they fill in until the player turns it, and the controls show only when there are pages.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/RowPager.h"

namespace pr {
namespace {

class RowPagerTest : public test::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    Build([&](Transform& root) {
      GameObject& list = widgets::AddGroup(root, "List", Anchor::TopLeft, {0, 0}, {400, 600});
      pager = &list.AddComponent<RowPager>();
      // Four rows of 50 and a last one of 80, each with a line that fills in later.
      for (int i = 0; i < 5; ++i) {
        GameObject& row = widgets::AddGroup(list.transform(), "Row" + std::to_string(i), Anchor::TopLeft, {0, 0},
                                            {400, i == 4 ? 80.0f : 50.0f});
        GameObject& line = widgets::AddText(row.transform(), "Line", Anchor::Stretch, {}, {}, "x", 20);
        line.SetActive(false);
        lines.push_back(&line);
        pager->rows.emplace_back(row.GetComponent<RectTransform>());
      }
      controls = &widgets::AddGroup(root, "Pages", Anchor::Bottom, {0, 0}, {200, 40});
      pager->controls = controls;
      pager->label = widgets::AddText(controls->transform(), "Label", Anchor::Stretch, {}, {}, "", 20).GetComponent<Text>();
      pager->gap = 10;
    });
  }
  std::vector<int> Shown() const {
    std::vector<int> out;
    for (std::size_t i = 0; i < pager->rows.size(); ++i)
      if (pager->rows[i]->gameObject().activeSelf()) out.push_back(static_cast<int>(i));
    return out;
  }
  RowPager* pager = nullptr;
  GameObject* controls = nullptr;
  std::vector<GameObject*> lines;
};

TEST_F(RowPagerTest, PagesBreakWhereTheRoomRunsOutAndRowsStandOneUnderAnother) {
  struct Case {
    float room;
    std::vector<std::vector<int>> pages;
  };
  // Rows take 50 + 10 each; the last 80.
  for (const Case& c : {Case{0, {{0, 1, 2, 3, 4}}}, Case{400, {{0, 1, 2, 3, 4}}}, Case{130, {{0, 1}, {2, 3}, {4}}},
                        Case{40, {{0}, {1}, {2}, {3}, {4}}}}) {
    pager->room = c.room;
    pager->Apply();
    SCOPED_TRACE("room " + std::to_string(c.room));
    ASSERT_EQ(pager->pages(), static_cast<int>(c.pages.size()));
    for (std::size_t p = 0; p < c.pages.size(); ++p) {
      EXPECT_EQ(Shown(), c.pages[p]) << "page " << p;
      float y = 0;
      for (int row : c.pages[p]) {
        EXPECT_FLOAT_EQ(pager->rows[static_cast<std::size_t>(row)]->anchoredPosition.y, y);
        y += pager->rows[static_cast<std::size_t>(row)]->sizeDelta.y + 10;
      }
      pager->Next();
    }
    EXPECT_EQ(pager->page(), 0) << "the last page turns on to the first";
    EXPECT_EQ(controls->activeSelf(), c.pages.size() > 1);
  }
  pager->room = 130;
  pager->Previous();
  EXPECT_EQ(pager->page(), 2) << "and back from the first to the last";
  EXPECT_EQ(pager->label->text, "3 / 3");
}

TEST_F(RowPagerTest, ThePageFollowsTheRowsAsTheyFillInUntilThePlayerTurnsIt) {
  pager->room = 130;
  pager->followFilled = true;
  Step();
  EXPECT_EQ(pager->page(), 0);
  lines[2]->SetActive(true);
  Step();
  EXPECT_EQ(pager->page(), 1) << "the row just filled in shows";
  EXPECT_EQ(Shown(), (std::vector<int>{2, 3}));
  pager->Previous();
  lines[3]->SetActive(true);
  lines[4]->SetActive(true);
  Step();
  EXPECT_EQ(pager->page(), 0) << "the player's page stays";
}

}  // namespace
}  // namespace pr
