/*
 * Builds the leaderboard's objects and keeps them fitted to their canvas. AddLeaderboardPanel
 * creates the shade, box, texts, rows and buttons once and hands them to the board, the pager and
 * the layout, each holding its own references to the same objects. The positions given there are
 * starting ones: LateUpdate calls Arrange when the canvas size or the measured texts change.
 * Arrange sizes the box, gives the list what the other lines leave, and lets the pager split the
 * rows before it places the foot.
 */
#include "scenes/LeaderboardPanelLayout.h"

#include <algorithm>
#include <string>

#include "platform/scene/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/RowPager.h"
#include "platform/ui/Widgets.h"
#include "scenes/SceneTexts.h"

namespace pr::scenes {
namespace {

const Color kGold = Color::Bytes(255, 214, 60);
const Color kMoney = Color::Bytes(120, 230, 120);
const Color kHeading{0.7f, 0.75f, 0.85f, 1};

constexpr float kMargin = 8;   // round the box where the canvas is smaller than it
constexpr float kInset = 20;   // inside the box
constexpr float kRowHeight = 36;
// Two lines of kRowHeight with 4 units between them.
constexpr float kTwoLineRow = 76;
constexpr float kRowGap = 4;
constexpr float kFooter = 60;  // the close button's row
/// Narrower rows than this put the date on a line of its own.
constexpr float kOneLineWidth = 480;

// The height the text takes when wrapped at width, plus 4 spare units, but no less than least. A
// part without a Text gives least.
float LinesHeight(const RectTransform* rect, float width, float least) {
  const Text* t = rect ? rect->GetComponent<Text>() : nullptr;
  return std::max(least, t ? t->PreferredSize(width).y + 4 : 0);
}

}  // namespace

// Size alone is not enough to go by: a new wording of the title or the legend can wrap to another
// number of lines in the same canvas and so change the room left for the list.
void LeaderboardLayout::LateUpdate() {
  if (!canvas) return;
  const Vec2 size = UiSystem::For(Engine::Current()).CanvasSize(*canvas);
  // The title's and the legend's lengths set their lines.
  std::string texts;
  // The newline after each text keeps the two apart, so words moving from one to the other still
  // count as a change.
  for (const RectTransform* r : {title.get(), legend.get()})
    if (const Text* t = r ? r->GetComponent<Text>() : nullptr) texts += t->text + "\n";
  if (size == arrangedFor_ && texts == arrangedTexts_) return;
  arrangedFor_ = size;
  arrangedTexts_ = texts;
  Arrange(size);
}

// Works down from the title and up from the foot; the list gets what lies between. On 720 × 405
// the box is 640 × 389 and inner is 600. With a one-line title and legend, y reaches 108 and
// bottom is 277, so the list gets 169 units: four rows of 36 with their gaps take 156.
void LeaderboardLayout::Arrange(Vec2 canvasSize) {
  const Vec2 b{std::min(kBox.x, canvasSize.x - 2 * kMargin), std::min(kBox.y, canvasSize.y - 2 * kMargin)};
  const float inner = b.x - 2 * kInset;
  // inner falls below 480 when the canvas is narrower than 536, as 16 units go to the margins and
  // 40 to the insets.
  const bool twoLines = inner < kOneLineWidth;
  if (box) box->Place(Anchor::Center, {}, b);
  const float titleHeight = LinesHeight(title.get(), inner, 56);
  if (title) title->Place(Anchor::Top, {0, 12}, {inner, titleHeight});
  float y = 12 + titleHeight + 6;
  // The headings stand over the columns of a one-line row.
  const float headings = 30;
  // The list starts at kInset and PlaceRows puts the rank at 10 and the score at 110 inside a row,
  // so the headings add the same numbers. Change them together or the headings leave their
  // columns.
  if (place) place->Place(Anchor::TopLeft, {kInset + 10, y}, {90, headings});
  if (income) income->Place(Anchor::TopLeft, {kInset + 110, y}, {160, headings});
  // With two-line rows the heading takes what the income heading leaves: that one ends at 270 in
  // the list, and a width of inner - 280 ending 10 short of the right edge starts just there.
  if (date) date->Place(Anchor::TopRight, {-kInset - 10, y}, {twoLines ? inner - 280 : 280, headings});
  y += headings + 4;
  const float legendHeight = LinesHeight(legend.get(), inner, 30);
  const float bottom = b.y - 10 - kFooter - 6 - legendHeight - 6;
  if (legend) legend->Place(Anchor::Bottom, {0, -10 - kFooter - 6}, {inner, legendHeight});
  // However short the box, the list keeps the height of one two-line row.
  const float listHeight = std::max(kTwoLineRow, bottom - y);
  if (list) list->Place(Anchor::TopLeft, {kInset, y}, {inner, listHeight});
  if (empty) empty->Place(Anchor::Center, {}, {inner, std::min(listHeight, 60.0f)});
  // The rows get their new heights and the pager its new room before Apply, and pages() is asked
  // only after it, because the foot depends on the answer.
  PlaceRows(inner, twoLines);
  if (!pager) return;
  pager->room = listHeight;
  pager->Apply();
  // With pages, their buttons take the left of the foot and the close button its right.
  const bool paged = pager->pages() > 1;
  // For an inner width of 600 the close button gets 240 and the page buttons 348. At 304 with
  // pages, it shrinks to about 122 and leaves them about 170; without pages it keeps its 240.
  const float closeWidth = std::min(240.0f, paged ? inner * 0.4f : inner);
  if (close) close->Place(paged ? Anchor::BottomRight : Anchor::Bottom, {paged ? -kInset : 0, -10}, {closeWidth, kFooter - 4});
  if (pages) pages->Place(Anchor::BottomLeft, {kInset, -10}, {inner - closeWidth - 12, kFooter - 4});
}

// On two lines, rank and score share the upper 36 units and the date moves to the lower right
// corner, over nearly the whole width.
void LeaderboardLayout::PlaceRows(float width, bool twoLines) {
  const float height = twoLines ? kTwoLineRow : kRowHeight;
  const float line = kRowHeight;
  for (const Row& r : rows) {
    // The slot's present y is passed back in, so only its left edge, width and height are set
    // here.
    if (r.slot) r.slot->Place(Anchor::TopLeft, {0, r.slot->anchoredPosition.y}, {width, height});
    if (r.rank) r.rank->Place(Anchor::TopLeft, {10, 0}, {90, line});
    if (r.score) r.score->Place(Anchor::TopLeft, {110, 0}, {160, line});
    if (r.when) r.when->Place(twoLines ? Anchor::BottomRight : Anchor::TopRight, {-10, 0}, {twoLines ? width - 20 : 280, line});
  }
}

// Wires board and layout to the new objects and returns the shade. Rows are appended to
// board.rows, so a second call with the same board would add a second set.
GameObject& AddLeaderboardPanel(Transform& root, LeaderboardPanel& board) {
  // The shade keeps touches off what opened it, and hides it. It is a canvas of its own, over
  // the one that opened it, that grows whole with the text size wherever it opens; it needs
  // 720 × 405 canvas units, so at 200 % a 1280 × 720 window shows it 1.78×.
  GameObject& shade = widgets::AddImage(root, "LeaderboardPanel", Anchor::Stretch, {}, {}, Sprite{}, Color{0, 0, 0, 0.6f});
  Canvas& own = shade.AddComponent<Canvas>();
  // The host's scaling is copied so that the panel follows the same reference size. Without a host
  // canvas the new one keeps its defaults.
  if (const Canvas* host = Canvas::Of(root.gameObject())) {
    own.referenceResolution = host->referenceResolution;
    own.matchWidthOrHeight = host->matchWidthOrHeight;
    own.sortOrder = host->sortOrder + 1;
  }
  own.growsWithText = true;
  own.leastSize = {720, 405};
  GameObject& panel = widgets::AddPanel(shade.transform(), "Board", Anchor::Center, {}, LeaderboardLayout::kBox,
                                        Color{0.03f, 0.05f, 0.1f, 1});
  auto& layout = shade.AddComponent<LeaderboardLayout>();
  layout.canvas = &own;
  layout.box = panel.GetComponent<RectTransform>();
  Transform& p = panel.transform();
  layout.title = AddLocalText(p, "Title", Anchor::Top, {0, 16}, {600, 60}, "lbTitle", 44, kGold).GetComponent<RectTransform>();
  layout.place = AddLocalText(p, "Place", Anchor::TopLeft, {30, 82}, {90, 30}, "lbPlace", 20, kHeading, TextAnchor::MiddleLeft)
                     .GetComponent<RectTransform>();
  layout.income = AddLocalText(p, "Income", Anchor::TopLeft, {130, 82}, {160, 30}, "lbIncome", 20, kHeading, TextAnchor::MiddleRight)
                      .GetComponent<RectTransform>();
  layout.date = AddLocalText(p, "Date", Anchor::TopRight, {-30, 82}, {280, 30}, "lbDate", 20, kHeading, TextAnchor::MiddleRight)
                    .GetComponent<RectTransform>();
  GameObject& list = widgets::AddGroup(p, "List", Anchor::TopLeft, {20, 116}, {600, 440});
  layout.list = list.GetComponent<RectTransform>();
  auto& pager = list.AddComponent<RowPager>();
  pager.gap = kRowGap;
  pager.hideEmpty = true;  // fewer runs than places
  layout.pager = &pager;
  // The bound is inclusive, so kShown + 1 rows are made.
  for (int i = 0; i <= LeaderboardPanel::kShown; ++i) {
    // Each run's row sits in a slot of the list: the board shows and hides the rows, the pager the slots.
    GameObject& slot = widgets::AddGroup(list.transform(), "Slot" + std::to_string(i), Anchor::TopLeft,
                                         {0, i * (kRowHeight + kRowGap)}, {600, kRowHeight});
    // The row stretches over its slot, so PlaceRows resizes the background just by resizing the
    // slot.
    GameObject& row = widgets::AddPanel(slot.transform(), "Entry" + std::to_string(i), Anchor::Stretch, {}, {}, board.rowColor);
    LeaderboardPanel::Row r;
    r.object = &row;
    r.back = row.GetComponent<Image>();
    GameObject& rank = widgets::AddText(row.transform(), "Rank", Anchor::TopLeft, {10, 0}, {90, kRowHeight}, "", 24, Color::White(),
                                        TextAnchor::MiddleLeft);
    GameObject& score = widgets::AddText(row.transform(), "Score", Anchor::TopLeft, {110, 0}, {160, kRowHeight}, "", 26, kMoney,
                                         TextAnchor::MiddleRight);
    GameObject& when = widgets::AddText(row.transform(), "When", Anchor::TopRight, {-10, 0}, {280, kRowHeight}, "", 24,
                                        Color::White(), TextAnchor::MiddleRight);
    r.rank = rank.GetComponent<Text>();
    r.score = score.GetComponent<Text>();
    r.when = when.GetComponent<Text>();
    // The board, the pager and the layout each get an entry on every pass, so the same index means
    // the same row in all three lists, provided they start empty.
    board.rows.push_back(r);
    pager.rows.emplace_back(slot.GetComponent<RectTransform>());
    layout.rows.push_back({slot.GetComponent<RectTransform>(), rank.GetComponent<RectTransform>(),
                           score.GetComponent<RectTransform>(), when.GetComponent<RectTransform>()});
  }
  // This text is a child of the list but not one of the pager's rows, so it takes no place among
  // them.
  GameObject& empty = AddLocalText(list.transform(), "Empty", Anchor::Center, {}, {560, 60}, "lbEmpty", 32);
  board.empty = &empty;
  layout.empty = empty.GetComponent<RectTransform>();
  layout.legend = AddLocalText(p, "Legend", Anchor::Bottom, {0, -92}, {600, 30}, "lbLegend", 20, kGold).GetComponent<RectTransform>();

  GameObject& pages =
      AddPageButtons(p, pager, {"PreviousRuns", "NextRuns", Anchor::BottomLeft, {20, -10}, {300, kFooter - 4}, 80, 24, kHeading});
  layout.pages = pages.GetComponent<RectTransform>();

  GameObject& close = AddLocalButton(p, "Close", Anchor::Bottom, {0, -20}, {240, 64}, "lbClose", Color::Bytes(70, 80, 110));
  close.GetComponent<pr::Button>()->preferredFocus = true;
  layout.close = close.GetComponent<RectTransform>();
  // The listener outlives this call, so it captures a Ref and tests it at each click; an empty one
  // makes the click do nothing.
  Ref<LeaderboardPanel> boardRef = &board;
  close.GetComponent<pr::Button>()->onClick.AddListener([boardRef] { if (boardRef) boardRef->Close(); });
  // The board's panel is the whole shade and not the inner box, so showing or hiding it takes the
  // shade along.
  board.panel = &shade;
  return shade;
}

}  // namespace pr::scenes
