// The checks of the laid-out interface: texts whole, inside their window and panel and apart,
// and clear enough against what is behind them.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/LayoutCheck.h"
#include "platform/ui/TextContrast.h"

namespace pr {
namespace {

class LayoutCheck : public test::UiFixture {};

TEST_F(LayoutCheck, NamesTextsOfAGrowingCanvasDrawnWellUnderTheTextSizeAsked) {
  Build([&](Transform& root) {
    widgets::AddText(root, "Roomy", Anchor::TopLeft, {100, 100}, {400, 100}, "Play", 30);
    // With wrapping off the long word has to fit into 60 units on one line, so it is drawn much
    // smaller than asked, while the other text has room to spare.
    Text& squeezed = *widgets::AddText(root, "Squeezed", Anchor::TopLeft, {100, 300}, {60, 100}, "Unbreakable", 30).GetComponent<Text>();
    squeezed.wrap = false;
  });
  Canvas& c = *canvas->GetComponent<Canvas>();
  c.growsWithText = true;
  c.leastSize = {360, 360};
  for (const float textSize : {1.5f, 2.0f}) {
    ui->SetTextSize(textSize);
    Step();
    // The faults are joined into one string, so one search covers them all and a failure prints
    // the whole list.
    std::string all;
    for (const std::string& f : SmallTextFaults(*ui)) all += f + "\n";
    EXPECT_EQ(all.find("Roomy"), std::string::npos) << textSize << "\n" << all;
    EXPECT_NE(all.find("Canvas/Squeezed \"Unbreakable\": drawn"), std::string::npos) << textSize << "\n" << all;
  }
  // The squeezed text is as small as before; the empty list comes from the canvas alone.
  c.growsWithText = false;
  Step();
  EXPECT_TRUE(SmallTextFaults(*ui).empty()) << "a canvas that keeps its size is left out";
}

TEST_F(LayoutCheck, NamesTextsOffTheWindowOutOfTheirPanelOverlappingOrRunningOut) {
  Build([&](Transform& root) {
    GameObject& panel = widgets::AddPanel(root, "Panel", Anchor::TopLeft, {100, 100}, {400, 200}, Color::Black());
    widgets::AddText(panel.transform(), "Inside", Anchor::TopLeft, {10, 10}, {200, 40}, "Fine", 24);
    // Starts at 300 in a panel 400 wide and is 200 wide itself, so it ends 100 beyond the panel's
    // edge.
    widgets::AddText(panel.transform(), "Sticks", Anchor::TopLeft, {300, 10}, {200, 40}, "Out", 24);
    // 1200 + 200 = 1400 goes past the right edge of a window 1280 wide.
    widgets::AddText(root, "Off", Anchor::TopLeft, {1200, 600}, {200, 40}, "Gone", 24);
    widgets::AddText(root, "A", Anchor::TopLeft, {600, 400}, {300, 60}, "Over here", 40, Color::White(), TextAnchor::UpperLeft);
    // Both texts start at the upper left of their boxes, only 20 across and 10 down from each
    // other, so the letters themselves meet and not just the boxes.
    widgets::AddText(root, "B", Anchor::TopLeft, {620, 410}, {300, 60}, "And here", 40, Color::White(), TextAnchor::UpperLeft);
    Text& word = *widgets::AddText(root, "Word", Anchor::TopLeft, {20, 600}, {30, 40}, "Unbreakable", 30).GetComponent<Text>();
    word.wrap = false;
    widgets::AddButton(root, "Go", Anchor::TopLeft, {900, 100}, {200, 60}, "Go", Color::Black());
    // Reaches from 700 to 960 across while the button begins at 900; its letters have to be long
    // enough to run over that edge.
    widgets::AddText(root, "Note", Anchor::TopLeft, {700, 90}, {260, 40}, "A long note here", 30, Color::White(),
                     TextAnchor::UpperLeft);
  });
  // The checks read laid-out rectangles, so the layout must run first; no frame needs to be drawn.
  ui->Layout();
  std::string all;
  for (const std::string& f : LayoutFaults(*ui)) all += f + "\n";
  EXPECT_EQ(all.find("Inside"), std::string::npos) << all;
  EXPECT_NE(all.find("Sticks \"Out\": its box"), std::string::npos) << all;
  EXPECT_NE(all.find("leaves its panel"), std::string::npos) << all;
  EXPECT_NE(all.find("Off \"Gone\": its box"), std::string::npos) << all;
  EXPECT_NE(all.find("leaves the window"), std::string::npos) << all;
  EXPECT_NE(all.find("Canvas/A and Canvas/B overlap"), std::string::npos) << all;
  EXPECT_NE(all.find("Word \"Unbreakable\": its letters"), std::string::npos) << "shrunk to half and still too wide\n" << all;
  EXPECT_NE(all.find("run onto the button Canvas/Go"), std::string::npos) << all;
  EXPECT_EQ(all.find("Go/Text \"Go\": its letters"), std::string::npos) << "a button's own label sits on it\n" << all;
}

TEST_F(LayoutCheck, ATextUnderADialogsShadeIsNeitherInTheWayNorJudged) {
  Build([&](Transform& root) {
    // Same centre and same size as the question in the dialog, so the two would overlap fully if
    // the shade and the dialog in front of this one did not count.
    widgets::AddText(root, "Behind", Anchor::Center, {0, 0}, {400, 60}, "Under the shade", 40, Color::Bytes(90, 90, 90));
    widgets::AddPanel(root, "Shade", Anchor::Stretch, {}, {}, Color{0, 0, 0, 0.9f})
        .GetComponent<RectTransform>()
        ->SetOffsets({0, 0}, {0, 0});
    GameObject& dialog = widgets::AddPanel(root, "Dialog", Anchor::Center, {0, 0}, {500, 200}, Color::Black());
    widgets::AddText(dialog.transform(), "Question", Anchor::Center, {0, 0}, {400, 60}, "Really?", 40);
  });
  ui->Layout();
  EXPECT_TRUE(LayoutFaults(*ui).empty());
  EXPECT_TRUE(ContrastFaults(*ui).empty());
}

TEST_F(LayoutCheck, ContrastRatioMatchesTheGuidelinesFigures) {
  struct Case {
    Color a, b;
    float ratio;
  };
  // The ratio is the lighter luminance plus 0.05 over the darker plus 0.05: white on black gives
  // 1.05 / 0.05 = 21, and black on pure red 0.2626 / 0.05 = 5.25.
  for (const Case& c : {Case{Color::White(), Color::Black(), 21}, Case{Color::White(), Color::White(), 1},
                        Case{Color::Bytes(119, 119, 119), Color::White(), 4.48f}, Case{Color::Black(), Color::Bytes(255, 0, 0), 5.25f}}) {
    EXPECT_NEAR(ContrastRatio(c.a, c.b), c.ratio, 0.01f);
    // Swapping the two colours must not change the ratio.
    EXPECT_NEAR(ContrastRatio(c.b, c.a), c.ratio, 0.01f);
  }
}

TEST_F(LayoutCheck, OverTheViewOnlyAPlateOrAnOutlineGivesContrast) {
  Text *bare = nullptr, *ringed = nullptr, *faint = nullptr, *plated = nullptr, *thinPlate = nullptr;
  Build([&](Transform& root) {
    bare = widgets::AddText(root, "Bare", Anchor::TopLeft, {20, 20}, {300, 50}, "Bare", 30).GetComponent<Text>();
    ringed = widgets::AddText(root, "Ringed", Anchor::TopLeft, {20, 100}, {300, 50}, "Ringed", 30).GetComponent<Text>();
    ringed->outline = true;
    GameObject& dark = widgets::AddPanel(root, "Dark", Anchor::TopLeft, {400, 20}, {300, 60}, Color{0.03f, 0.05f, 0.1f, 0.95f});
    plated = widgets::AddText(dark.transform(), "Plated", Anchor::Stretch, {}, {}, "Plated", 30).GetComponent<Text>();
    // Shares the whole dark plate with the text before it, so it starts empty and gets its words
    // when the other one is emptied.
    faint = widgets::AddText(dark.transform(), "Faint", Anchor::Stretch, {}, {}, "", 30, Color::Bytes(60, 60, 70)).GetComponent<Text>();
    GameObject& thin = widgets::AddPanel(root, "Thin", Anchor::TopLeft, {400, 200}, {300, 60}, Color{0, 0, 0, 0.3f});
    thinPlate = widgets::AddText(thin.transform(), "OnThin", Anchor::Stretch, {}, {}, "Thin", 30).GetComponent<Text>();
  });
  // Counts the faults that name one element. The slash before and the space after the name keep it
  // from matching part of a longer name. The check runs anew on each call, so changes to a text
  // made in between are seen.
  auto faultsNaming = [&](const char* name) {
    int n = 0;
    for (const std::string& f : ContrastFaults(*ui))
      if (f.find(std::string("/") + name + " ") != std::string::npos) ++n;
    return n;
  };
  ui->Layout();
  // What the view will show is not known, so white text has to be judged against the worst case
  // behind it.
  EXPECT_EQ(faultsNaming("Bare"), 1) << "white over the view may stand on white";
  EXPECT_EQ(faultsNaming("Ringed"), 0);
  EXPECT_EQ(faultsNaming("Plated"), 0);
  // Black at 0.3 lets 70 percent of a white view through, which is still too light behind white
  // letters.
  EXPECT_EQ(faultsNaming("OnThin"), 1) << "a thin plate over a bright view is not enough";
  // Both texts fill the same plate, so swapping their words leaves the rectangles as they were and
  // needs no new layout.
  faint->text = "Dim grey";
  plated->text = "";
  EXPECT_EQ(faultsNaming("Faint"), 1) << "dark grey on the dark plate";
}

}  // namespace
}  // namespace pr
