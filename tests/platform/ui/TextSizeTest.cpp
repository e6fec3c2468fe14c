// The player's text size: texts grow as far as their boxes hold them and shrink to fit where
// they would run out; panels that grow with the text stop at their parent's edge.
#include <gtest/gtest.h>

#include "UiFixture.h"

namespace pr {
namespace {

class TextSize : public test::UiFixture {
 protected:
  // Every text made here is called "T" and starts at the same point, so tests keep the returned
  // pointer instead of finding a text by name.
  Text* AddText(Transform& root, Vec2 size, std::string words, float fontSize) {
    return widgets::AddText(root, "T", Anchor::TopLeft, {100, 100}, size, std::move(words), fontSize).GetComponent<Text>();
  }
  // The height is in window pixels and depends on the last layout, so call it after Step or
  // Layout. In the fixture's 1280 × 720 window a canvas unit is one pixel, and a text of size 30
  // that has not grown reads 30.
  float Drawn(const Text* t) { return t->DrawnPixelHeight(*t->GetComponent<RectTransform>()); }
};

TEST_F(TextSize, ATextGrowsAsFarAsItsBoxHoldsIt) {
  Text *roomy = nullptr, *tight = nullptr, *crammed = nullptr;
  Build([&](Transform& root) {
    roomy = AddText(root, {600, 120}, "Play", 30);
    tight = AddText(root, {600, 40}, "Play", 30);  // grows by its box's height only
    crammed = AddText(root, {60, 40}, "Settings", 30);  // overflows even at its own size
  });
  // Both bounds are inclusive; where they are equal the height is exact.
  struct Case {
    float textSize;
    Text* text;
    float least, most;
  };
  // The same three texts go through all the cases, so a size must come from the text's own size
  // and not from the last drawn one: roomy at 1.5 after 2 is 30 × 1.5 = 45, not 90. Tight asks for
  // 60, but its box is 40 high. Crammed has to shrink below 30 even at text size 1, yet keeps at
  // least half its size.
  for (const Case& c : {Case{1, roomy, 30, 30}, Case{2, roomy, 60, 60}, Case{1.5f, roomy, 45, 45}, Case{2, tight, 30, 40},
                        Case{1, crammed, 15, 29}, Case{2, crammed, 15, 29}}) {
    ui->SetTextSize(c.textSize);
    Step();
    const float drawn = Drawn(c.text);
    EXPECT_GE(drawn, c.least) << c.text->text << " at " << c.textSize;
    EXPECT_LE(drawn, c.most) << c.text->text << " at " << c.textSize;
    const Rect block = c.text->DrawnBlock(*c.text->GetComponent<RectTransform>());
    const Rect& box = c.text->GetComponent<RectTransform>()->screenRect();
    if (c.text != crammed) {
      // One pixel of slack on each side of the comparison's box covers rounding.
      EXPECT_LE(block.width, box.width + 1) << c.text->text;
      EXPECT_LE(block.height, box.height + 1) << c.text->text;
    }
  }
  // Only 1 … 2 is offered.
  ui->SetTextSize(5);
  EXPECT_FLOAT_EQ(ui->textSize(), 2);
  ui->SetTextSize(0);
  EXPECT_FLOAT_EQ(ui->textSize(), 1);
}

TEST_F(TextSize, AWrappingTextTakesMoreLinesBeforeItShrinks) {
  Text* text = nullptr;
  Build([&](Transform& root) { text = AddText(root, {300, 200}, "Run to the corner flag and grab it", 20); });
  ui->SetTextSize(2);
  Step();
  // Full growth would be 20 × 2 = 40. Anything over 30 shows that the text wrapped to gain room
  // instead of staying near its own size.
  EXPECT_GT(Drawn(text), 30) << "two or three lines at nearly twice the size fit the box";
  const Rect block = text->DrawnBlock(*text->GetComponent<RectTransform>());
  EXPECT_LE(block.width, 300);
  EXPECT_LE(block.height, 200);
}

TEST_F(TextSize, TextsOfOneGroupGrowAlikeAsFarAsTheTightestCan) {
  Text *roomy = nullptr, *tight = nullptr, *alone = nullptr, *bigger = nullptr;
  Build([&](Transform& root) {
    roomy = widgets::AddText(root, "Roomy", Anchor::TopLeft, {20, 20}, {600, 120}, "Goals", 20).GetComponent<Text>();
    tight = widgets::AddText(root, "Tight", Anchor::TopLeft, {20, 200}, {600, 30}, "Stewards shaken off", 20).GetComponent<Text>();
    bigger = widgets::AddText(root, "Bigger", Anchor::TopLeft, {20, 300}, {600, 120}, "Total", 30).GetComponent<Text>();
    alone = widgets::AddText(root, "Alone", Anchor::TopLeft, {20, 500}, {600, 120}, "Alone", 20).GetComponent<Text>();
    // Texts share a group by holding the same string. Alone keeps the default and so serves as the
    // control.
    roomy->sizeGroup = tight->sizeGroup = bigger->sizeGroup = "rows";
  });
  // Tight can grow only by 30 / 20 = 1.5, and the group shares that factor, not a height in
  // pixels: roomy gets 20 × 1.5 = 30 and bigger 30 × 1.5 = 45, while alone takes the full 20 × 2 =
  // 40.
  ui->SetTextSize(2);
  Step();
  EXPECT_NEAR(Drawn(tight), 30, 1) << "its box's height";
  EXPECT_NEAR(Drawn(roomy), 30, 1) << "in step with the tightest";
  EXPECT_NEAR(Drawn(bigger), 45, 1) << "by the same factor from its own size";
  EXPECT_NEAR(Drawn(alone), 40, 1) << "outside the group";
  // Once the tight one is not shown, the rest take their own room.
  tight->gameObject().SetActive(false);
  // The group's factor is worked out afresh in this step from the texts still shown, so roomy
  // reaches 20 × 2 = 40.
  Step();
  EXPECT_NEAR(Drawn(roomy), 40, 1);
}

TEST_F(TextSize, APanelGrowsWithTheTextUntilItMeetsItsParentsEdge) {
  RectTransform *dialog = nullptr, *corner = nullptr, *fixed = nullptr;
  Text* label = nullptr;
  Build([&](Transform& root) {
    dialog = widgets::AddPanel(root, "Dialog", Anchor::Center, {0, 0}, {400, 240}, Color::Black()).GetComponent<RectTransform>();
    label = widgets::AddText(dialog->transform(), "Label", Anchor::Stretch, {}, {}, "Quit?", 30).GetComponent<Text>();
    // With zero offsets the label fills the dialog, so its box grows whenever the dialog does.
    label->GetComponent<RectTransform>()->SetOffsets({0, 0}, {0, 0});
    corner = widgets::AddPanel(root, "Corner", Anchor::TopLeft, {20, 20}, {300, 100}, Color::Black()).GetComponent<RectTransform>();
    fixed = widgets::AddPanel(root, "Fixed", Anchor::Center, {0, 0}, {100, 100}, Color::Black()).GetComponent<RectTransform>();
    dialog->growsWithText = corner->growsWithText = true;
  });
  ui->SetTextSize(2);
  Step();
  // 400 × 240 at the centre of 1280 × 720: room for twice its size.
  EXPECT_NEAR(dialog->screenRect().width, 800, 0.01f);
  EXPECT_NEAR(dialog->screenRect().height, 480, 0.01f);
  // The label is 30 × 2 = 60. Had the panel's growth and the text's own growth both applied in
  // full, it would be 120.
  EXPECT_NEAR(Drawn(label), 60, 1) << "its text grows with it, not again on top";
  // From x = 20 the doubled width ends at 620, well inside the 1280 wide window, so nothing stops
  // it.
  EXPECT_NEAR(corner->screenRect().width, 600, 0.01f) << "it grows away from its corner";
  EXPECT_NEAR(fixed->screenRect().width, 100, 0.01f) << "others keep their size";
  // A tall window (720 canvas units wide): the dialog stops at the window's sides, and the text
  // inside grows the rest of the way itself.
  renderer->SetScreenSize({720, 1280});
  // The rectangles still hold the old window's layout until this call.
  ui->Layout();
  const Rect& r = dialog->screenRect();
  EXPECT_NEAR(r.x, 0, 0.01f);
  // The sides stop the dialog at 720 / 400 = 1.8 times its size, though the text size asks for 2.
  EXPECT_NEAR(r.width, 720, 0.01f);
  EXPECT_NEAR(r.height, 240 * 1.8f, 0.01f) << "in proportion";
  // The panel supplies 1.8 of the growth and the text the remaining 2 / 1.8, so the letters still
  // come to 60.
  EXPECT_NEAR(Drawn(label), 60, 1);
  ui->SetTextSize(1);
  ui->Layout();
  // The size set on the panel is not overwritten by its growth, so text size 1 restores 400
  // exactly.
  EXPECT_NEAR(dialog->screenRect().width, 400, 0.01f) << "back to its own size";
}

TEST_F(TextSize, ACanvasThatScalesWithTheTextGrowsWholeDownToItsLeastSize) {
  Text* label = nullptr;
  RectTransform* box = nullptr;
  Build([&](Transform& root) {
    box = widgets::AddPanel(root, "Box", Anchor::TopLeft, {10, 10}, {200, 50}, Color::Black()).GetComponent<RectTransform>();
    label = widgets::AddText(box->transform(), "Label", Anchor::Stretch, {}, {}, "Play", 30).GetComponent<Text>();
  });
  Canvas& c = *canvas->GetComponent<Canvas>();
  c.growsWithText = true;
  // The zoom may not leave the canvas fewer units than this. The limit turns with the window, so a
  // tall one keeps 450 across and 800 down.
  c.leastSize = {800, 450};
  struct Case {
    PixelSize window;
    float textSize, scale;  // the canvas's own share of the text size
  };
  // 1280 × 720 holds 800 × 450 canvas units up to 1.6×; a tall window alike, on its sides.
  for (const Case& k : {Case{{1280, 720}, 1, 1}, Case{{1280, 720}, 1.5f, 1.5f}, Case{{1280, 720}, 2, 1.6f},
                        Case{{720, 1280}, 2, 1.6f}, Case{{640, 360}, 2, 1.6f}}) {
    renderer->SetScreenSize(k.window);
    ui->SetTextSize(k.textSize);
    ui->Layout();
    SCOPED_TRACE(std::to_string(k.window.width) + "x" + std::to_string(k.window.height) + " at " + std::to_string(k.textSize));
    // For 1280 × 720 the limit is 1280 / 800 = 720 / 450 = 1.6. The 640 × 360 window has the same
    // limit, because its canvas also starts at 1280 × 720 units, at half a pixel each.
    EXPECT_NEAR(c.ZoomFor(k.window, k.textSize), k.scale, 1e-4f);
    // ScaleFor includes the zoom: at text size 2 the box is 200 × 1.6 = 320 pixels wide in the
    // 1280 × 720 window and 200 × 0.8 = 160 in the 640 × 360 one.
    EXPECT_NEAR(box->screenRect().width, 200 * c.ScaleFor(k.window, k.textSize), 0.01f) << "boxes grow with it";
    // The text takes only what the canvas could not: at text size 2 that is 2 / 1.6 = 1.25, and
    // the two factors multiply back to 2.
    EXPECT_NEAR(label->growth, k.textSize / k.scale, 1e-4f) << "its texts do not grow twice";
    EXPECT_NEAR(Drawn(label), std::floor(30 * label->GetComponent<RectTransform>()->pixelScale().y * label->growth), 1);
  }
  c.growsWithText = false;
  EXPECT_FLOAT_EQ(c.ZoomFor({1280, 720}, 2), 1) << "off: only its texts grow";
}

}  // namespace
}  // namespace pr

namespace pr {
namespace {

class CanvasZoom : public test::UiFixture {};

// Here the least size lets the canvas take the whole text size in every case, so no growth is left
// to the texts themselves.
TEST_F(CanvasZoom, ACanvasThatGrowsWithTheTextLaysOutInFewerUnitsAsFarAsItsLeastSize) {
  Text* text = nullptr;
  Build([&text](Transform& root) {
    root.gameObject().GetComponent<Canvas>()->growsWithText = true;
    root.gameObject().GetComponent<Canvas>()->leastSize = {480, 360};
    // The box is 40 units high, so a text growing alone would stop near 40 pixels; the 60 expected
    // below needs the box to grow as well.
    text = widgets::AddText(root, "T", Anchor::TopLeft, {0, 0}, {200, 40}, "Play", 30).GetComponent<Text>();
  });
  struct Case {
    PixelSize window;
    float textSize;
    Vec2 units;      // the canvas's size in canvas units
    float letters;   // the text's letter height, window pixels
  };
  // Units are the unzoomed canvas divided by the zoom: 1280 / 1.5 = 853.3 and 720 / 1.5 = 480. At
  // text size 2 the height just reaches its least, 720 / 2 = 360.
  const Case cases[] = {
      {{1280, 720}, 1, {1280, 720}, 30},
      {{1280, 720}, 2, {640, 360}, 60},     // everything twice as large
      {{1280, 720}, 1.5f, {853.3f, 480}, 45},
      {{640, 360}, 2, {640, 360}, 30},      // half the pixels per unit to start with
      {{720, 1280}, 2, {360, 640}, 60},     // a tall window keeps the least size on its sides
  };
  for (const Case& c : cases) {
    renderer->SetScreenSize(c.window);
    ui->SetTextSize(c.textSize);
    Step();
    // SizeFor works from the window and text size passed in, while the letter height below is read
    // from the layout that Step made.
    const Vec2 units = canvas->GetComponent<Canvas>()->SizeFor(c.window, c.textSize);
    EXPECT_NEAR(units.x, c.units.x, 0.5f) << c.window.width << "x" << c.window.height << " at " << c.textSize;
    EXPECT_NEAR(units.y, c.units.y, 0.5f) << c.window.width << "x" << c.window.height << " at " << c.textSize;
    EXPECT_NEAR(text->DrawnPixelHeight(*text->GetComponent<RectTransform>()), c.letters, 1)
        << c.window.width << "x" << c.window.height << " at " << c.textSize;
  }
}

}  // namespace
}  // namespace pr
