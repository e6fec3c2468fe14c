// An element with a narrow placement moves there in a tall window and back in a wide one.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/NarrowPlacement.h"

namespace pr::test {
namespace {

// The whole run uses one scene and only resizes the window, so the card has to undo each move
// itself.
class Narrow : public UiFixture {};

TEST_F(Narrow, TakesItsNarrowPlaceInATallWindowAndGoesBackInAWideOne) {
  RectTransform* rt = nullptr;
  Build([&rt](Transform& c) {
    GameObject& card = widgets::AddPanel(c, "Card", Anchor::Left, {30, 0}, {300, 200}, Color::White());
    PlaceWhenNarrow(card, Anchor::Top, {0, 500}, {330, 240}, 1220);
    rt = card.GetComponent<RectTransform>();
  });
  Step();
  const Rect wide = rt->screenRect();
  EXPECT_FLOAT_EQ(wide.x, 30);
  // The windows go narrow twice and then wide twice, which checks both switching and staying put.
  // 1024 × 768 is wider than tall and still counts as narrow.
  const std::pair<PixelSize, bool> windows[] = {{{720, 1280}, true}, {{1024, 768}, true}, {{1920, 720}, false},
                                                {{1280, 720}, false}};
  for (auto [size, narrow] : windows) {
    renderer->SetScreenSize(size);
    Step(2);
    EXPECT_EQ(scene().Find("Card")->GetComponent<NarrowPlacement>()->Narrow(), narrow) << size.width;
    const Rect r = rt->screenRect();
    if (narrow) {
      // The narrow place has an x offset of 0 under Anchor::Top, so a 720 wide window puts the
      // card's middle at 360.
      EXPECT_NEAR(r.x + r.width / 2, size.width / 2.0f, 1) << size.width << " centred";
      EXPECT_GT(r.y, 400) << size.width;
    } else {
      // In a 1280 wide window the narrow place would put the left edge near 640 - 165 = 475, so
      // staying under 60 can only be the wide place.
      EXPECT_LT(r.x, 60) << size.width << " back at the left";
    }
  }
}

}  // namespace
}  // namespace pr::test
