/*
 * Checks where elements end up on screen and what follows from it: which one a pointer hits and
 * what is drawn. Each test builds a small tree under the canvas, runs the layout alone or a whole
 * frame, and compares screen rectangles in pixels with y growing downwards. The anchoring cases
 * change the window size and the way the canvas is matched to it, so both the scale and the
 * anchors are covered. Tests that look at the draw list use Step, since they need a drawn frame.
 * The others can call Layout directly.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"

namespace pr {
namespace {

class Layout : public test::UiFixture {};

struct WindowCase {
  // Becomes part of the test's name, so it has to be unique and made of letters, digits or
  // underscores.
  const char* label;
  PixelSize window;
  float match;
  // Expected window rectangles of: a 100×50 box 20 in from the top-left corner, the same from
  // the bottom-right corner, a 60-high bar across the top, a 200×100 box at the centre.
  Rect topLeft, bottomRight, topBar, centre;
};

class Anchoring : public test::UiFixture, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(Anchoring, KeepsCornersEdgesAndCentreOnEveryWindowSize) {
  const WindowCase& c = GetParam();
  renderer->SetScreenSize(c.window);
  RectTransform *tl = nullptr, *br = nullptr, *bar = nullptr, *mid = nullptr;
  Build([&](Transform& root) {
    // Offsets from the right and bottom edges are negative, as they point back into the window: at
    // the reference size the box starts at 1280 - 20 - 100 = 1160.
    tl = widgets::AddGroup(root, "TL", Anchor::TopLeft, {20, 20}, {100, 50}).GetComponent<RectTransform>();
    br = widgets::AddGroup(root, "BR", Anchor::BottomRight, {-20, -20}, {100, 50}).GetComponent<RectTransform>();
    bar = widgets::AddGroup(root, "Bar", Anchor::StretchTop, {0, 0}, {0, 60}).GetComponent<RectTransform>();
    mid = widgets::AddGroup(root, "Mid", Anchor::Center, {0, 0}, {200, 100}).GetComponent<RectTransform>();
  });
  // The match has to be set before the layout runs, as it decides the scale for the whole tree.
  canvas->GetComponent<Canvas>()->matchWidthOrHeight = c.match;
  ui->Layout();
  // The tolerance is needed because the portrait figures are rounded to three decimals.
  auto expectRect = [](const Rect& got, const Rect& want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 0.01f) << what;
    EXPECT_NEAR(got.y, want.y, 0.01f) << what;
    EXPECT_NEAR(got.width, want.width, 0.01f) << what;
    EXPECT_NEAR(got.height, want.height, 0.01f) << what;
  };
  expectRect(tl->screenRect(), c.topLeft, "top-left");
  expectRect(br->screenRect(), c.bottomRight, "bottom-right");
  expectRect(bar->screenRect(), c.topBar, "top bar");
  expectRect(mid->screenRect(), c.centre, "centre");
}

INSTANTIATE_TEST_SUITE_P(
    Windows, Anchoring,
    ::testing::Values(
        // At the reference size one canvas unit is one pixel.
        WindowCase{"Reference", {1280, 720}, 0.5f, {20, 20, 100, 50}, {1160, 650, 100, 50}, {0, 0, 1280, 60}, {540, 310, 200, 100}},
        // Same shape, larger: everything scales by 1.5.
        WindowCase{"FullHd", {1920, 1080}, 0.5f, {30, 30, 150, 75}, {1740, 975, 150, 75}, {0, 0, 1920, 90}, {810, 465, 300, 150}},
        // Another shape, matched by width: scale 0.5, the canvas is 1280 × 960 units.
        WindowCase{"FourByThree", {640, 480}, 0.0f, {10, 10, 50, 25}, {580, 445, 50, 25}, {0, 0, 640, 30}, {270, 215, 100, 50}},
        // Portrait, matched by height: scale 1280 / 720.
        WindowCase{"Portrait", {720, 1280}, 1.0f, {35.556f, 35.556f, 177.778f, 88.889f}, {506.667f, 1155.556f, 177.778f, 88.889f},
                   {0, 0, 720, 106.667f}, {182.222f, 551.111f, 355.556f, 177.778f}}),
    [](const auto& info) { return info.param.label; });

TEST_F(Layout, ChildrenFollowTheirParentAndItsScale) {
  RectTransform *panel = nullptr, *child = nullptr;
  Build([&](Transform& root) {
    GameObject& p = widgets::AddGroup(root, "Panel", Anchor::TopLeft, {100, 100}, {400, 200});
    panel = p.GetComponent<RectTransform>();
    child = widgets::AddGroup(p.transform(), "Child", Anchor::BottomRight, {-10, -10}, {50, 50}).GetComponent<RectTransform>();
  });
  ui->Layout();
  // The panel ends at (500, 300); taking off the 10 inset and the 50 of the child's own size gives
  // (440, 240).
  EXPECT_EQ(child->screenRect(), (Rect{440, 240, 50, 50}));
  // Scaled by 2 about the panel's pivot (its top-left corner).
  panel->transform().localScale = {2, 2, 1};
  ui->Layout();
  EXPECT_EQ(panel->screenRect(), (Rect{100, 100, 800, 400}));
  // The panel now ends at (900, 500), and inset and size double too: 900 - 20 - 100 = 780 and 500
  // - 20 - 100 = 380.
  EXPECT_EQ(child->screenRect(), (Rect{780, 380, 100, 100}));
}

TEST_F(Layout, StretchedElementsKeepTheirInsets) {
  RectTransform* inset = nullptr;
  Build([&](Transform& root) {
    inset = widgets::AddGroup(root, "Inset", Anchor::Stretch, {}, {}).GetComponent<RectTransform>();
    inset->SetOffsets({10, 20}, {-30, -40});
  });
  renderer->SetScreenSize({2560, 1440});
  ui->Layout();
  // At twice the reference size the insets double: 2 × (10 + 30) = 80 off the width and 2 × (20 +
  // 40) = 120 off the height.
  EXPECT_EQ(inset->screenRect(), (Rect{20, 40, 2560 - 80, 1440 - 120}));
}

TEST_F(Layout, HiddenPanelsAreNeitherDrawnNorHit) {
  GameObject* panel = nullptr;
  Build([&](Transform& root) {
    panel = &widgets::AddPanel(root, "Panel", Anchor::Center, {}, {300, 300}, Color::Red());
    widgets::AddText(panel->transform(), "Label", Anchor::Center, {}, {200, 50}, "Hello", 30);
  });
  Step();
  // The label lies over this point as well, but the hit goes to the panel behind it: a text does
  // not catch the pointer.
  EXPECT_EQ(ui->HitTest({640, 360}), panel);
  EXPECT_FALSE(ui->lastDrawList().indices.empty());
  panel->SetActive(false);
  Step();
  EXPECT_EQ(ui->HitTest({640, 360}), nullptr);
  EXPECT_TRUE(ui->lastDrawList().indices.empty());
}

TEST_F(Layout, ACanvasGroupFadesItsBranchAndCanLetPointersThrough) {
  GameObject *under = nullptr, *group = nullptr, *shade = nullptr;
  Build([&](Transform& root) {
    under = &widgets::AddButton(root, "Under", Anchor::Center, {}, {300, 300}, "", Color::Blue());
    group = &widgets::AddGroup(root, "Overlay", Anchor::Stretch, {}, {});
    group->GetComponent<RectTransform>()->SetOffsets({0, 0}, {0, 0});
    shade = &widgets::AddPanel(group->transform(), "Shade", Anchor::Center, {}, {400, 400}, Color::White());
  });
  CanvasGroup& fade = group->AddComponent<CanvasGroup>();
  fade.alpha = 0.5f;
  Step();
  // Half transparent still blocks: fading alone does not let the pointer through.
  EXPECT_EQ(ui->HitTest({640, 360}), shade);
  const UiDrawList& list = ui->lastDrawList();
  // The shade is drawn last, so the last vertex is one of its own; its white has alpha 1, and the
  // group's 0.5 is multiplied in.
  EXPECT_NEAR(list.vertices.back().color.a, 0.5f, 1e-5f);
  fade.blocksRaycasts = false;
  Step();
  EXPECT_EQ(ui->HitTest({640, 360}), under);
}

TEST_F(Layout, ASliderFillsToItsValue) {
  Slider* slider = nullptr;
  Build([&](Transform& root) {
    slider = widgets::AddSlider(root, "Bar", Anchor::TopLeft, {0, 0}, {400, 40}, Color::Black(), Color::Green())
                 .GetComponent<Slider>();
  });
  struct Case {
    // The fill is the value times the 400 of the bar, so 0.25 gives 100. Values outside 0 to 1 are
    // held at the ends: 1.7 fills the bar and -3 empties it.
    float value, width;
  } cases[] = {{0.25f, 100}, {0, 0}, {1, 400}, {1.7f, 400}, {-3, 0}};
  for (const Case& c : cases) {
    // The value is written straight to the field; the layout picks it up and sizes the fill, so
    // the rectangle is current only after that call.
    slider->value = c.value;
    ui->Layout();
    EXPECT_NEAR(slider->fillRect->screenRect().width, c.width, 0.01f) << c.value;
  }
}

}  // namespace
}  // namespace pr
