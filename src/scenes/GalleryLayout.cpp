/*
 * Places the gallery's title, star total, tiles, buttons, card and question by the size of their
 * canvas. LateUpdate reads that size and calls Arrange when it has changed; Arrange picks the full
 * or the compact arrangement, then fits the card and the question. Either arrangement sets
 * perPage_ and pages_, which ShowPage reads, so ShowPage comes last in Arrange. Tiles of other
 * pages are given their places too, and ShowPage decides which ones are active.
 */
#include "scenes/GalleryLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace pr::scenes {
namespace {

constexpr float kEdge = 12;
constexpr float kGap = 8;
// Compact tiles: the sticker at the left, the name beside it on up to three lines, the stars under both.
constexpr float kSmallTileWidth = 176;
constexpr float kSmallTileHeight = 120;
constexpr float kSmallRowGap = 6;
constexpr float kSmallStar = 36;
constexpr float kFoot = 52;       // a row of the back and reset buttons
constexpr float kPageButton = 52;
constexpr float kPageLabel = 76;
constexpr float kBack = 240, kReset = 270;

// A part that is not set is passed over, so any of them may be missing. A positive y goes down
// from the anchor, so {0, -20} at Anchor::Bottom stands 20 units above the lower edge.
void Put(RectTransform* rect, Anchor anchor, Vec2 position, Vec2 size) {
  if (rect) rect->Place(anchor, position, size);
}

// Calls SetActive only on a change, since LateUpdate may come through here frame after frame while
// one part gives way to the notice.
void Show(RectTransform* rect, bool shown) {
  if (rect && rect->gameObject().activeSelf() != shown) rect->gameObject().SetActive(shown);
}

// The height the text takes when wrapped at width, plus 4 spare units, but no less than least. A
// missing or empty text gives least.
float TextHeight(const RectTransform* rect, float width, float least) {
  const Text* t = rect ? rect->gameObject().GetComponentInChildren<Text>(true) : nullptr;
  return std::max(least, t && !t->text.empty() ? t->PreferredSize(width).y + 4 : 0);
}

float TextWidth(const RectTransform* rect) {
  const Text* t = rect ? rect->GetComponent<Text>() : nullptr;
  return t ? t->PreferredSize().x : 0;
}

}  // namespace

// Landscape asks for a width of 1240: six tiles of 196 with five gaps of 8 take 1216, which leaves
// 12 at either side. Portrait asks for 640, where three tiles to a row take 604.
bool GalleryLayout::Full(Vec2 c) const {
  return c.x >= c.y ? c.x >= 1240 && c.y >= 700 : c.x >= 640 && c.y >= 1150;
}

void GalleryLayout::Next() {
  page_ = (page_ + 1) % std::max(1, pages_);
  ShowPage();
}

// pages_ is added before the step back so the remainder cannot fall below zero: from page 0 of 3,
// (0 + 3 - 1) % 3 gives 2, the last page.
void GalleryLayout::Previous() {
  page_ = (page_ + pages_ - 1) % std::max(1, pages_);
  ShowPage();
}

// A changed canvas is arranged before the spark is followed, so FollowAwards divides by the new
// perPage_ and not by that of the old size.
void GalleryLayout::LateUpdate() {
  if (canvas) {
    const Vec2 size = UiSystem::For(Engine::Current()).CanvasSize(*canvas);
    if (size != arrangedFor_) Arrange(size);
  }
  FollowAwards();
  // In a smaller canvas the notice of a reset takes another's place while it shows.
  if (cleared && givesWay_) Show(givesWay_.get(), !cleared->gameObject().activeSelf());
}

void GalleryLayout::FollowAwards() {
  // The spark sits on the star being awarded: its tile's page comes up.
  const GameObject* s = spark.get();
  if (!s || !s->activeSelf() || pages_ <= 1) return;
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    const RectTransform* t = tiles[i].tile.get();
    if (!t) continue;
    bool on = false;
    // Climbs from the spark's parent towards the root, so the spark is found however deep it sits
    // inside the tile.
    for (const Transform* p = s->transform().parent(); p && !on; p = p->parent()) on = p == &t->transform();
    if (!on) continue;
    // Only a change of tile turns the page: with 12 tiles to a page, index 13 brings page 1. While
    // the spark stays on that tile, a page chosen by hand is left alone.
    if (static_cast<int>(i) != followed_) {
      followed_ = static_cast<int>(i);
      page_ = followed_ / perPage_;
      ShowPage();
    }
    return;
  }
}

void GalleryLayout::Arrange(Vec2 c) {
  arrangedFor_ = c;
  // The part hidden for the notice is shown again before the choice is made anew. ArrangeFull
  // names no such part, so a title hidden in the compact arrangement would otherwise stay hidden.
  Show(givesWay_.get(), true);
  givesWay_ = {};
  if (Full(c))
    ArrangeFull(c.x >= 900);
  else
    ArrangeCompact(c);
  ArrangeCard(c);
  ArrangeQuestion(c);
  ShowPage();
}

void GalleryLayout::ArrangeFull(bool wide) {
  perPage_ = static_cast<int>(tiles.size());
  pages_ = 1;
  if (wide)
    Put(title.get(), Anchor::Top, {0, 12}, {700, 60});
  else
    Put(title.get(), Anchor::TopLeft, {24, 12}, {460, 60});
  Put(totalStar.get(), Anchor::TopRight, {-150, 18}, {44, 44});
  Put(starCounter.get(), Anchor::TopRight, {-24, 12}, {120, 56});
  const int columns = wide ? 6 : 3;
  const float top = wide ? 86 : 96;
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    const Tile& t = tiles[i];
    const int col = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
    // The offset of the first column's middle from the centre line. Six columns at a step of 204
    // start at -510 and end at 510; three stand at -204, 0 and 204.
    const float left = -(static_cast<float>(columns) - 1) * (kTile.x + 8) / 2;
    Put(t.tile.get(), Anchor::Top, {left + static_cast<float>(col) * (kTile.x + 8), top + static_cast<float>(row) * (kTile.y + 8)},
        kTile);
    Put(t.sticker.get(), Anchor::Top, {0, 8}, {50, 50});
    Put(t.number.get(), Anchor::Top, {0, 8}, {50, 50});
    Put(t.name.get(), Anchor::Top, {0, 58}, {186, 36});
    for (std::size_t k = 0; k < t.stars.size(); ++k) {
      // A lone star stands in the middle; three stand at -48, 0 and 48.
      const float x = t.stars.size() == 1 ? 0 : -48 + 48 * static_cast<float>(k);
      Put(t.stars[k].get(), Anchor::Bottom, {x, -6}, {42, 42});
    }
  }
  Put(back.get(), Anchor::BottomLeft, {24, -20}, {240, 62});
  Put(reset.get(), Anchor::BottomRight, {-24, -20}, {300, 62});
  Put(keys.get(), Anchor::Bottom, {0, -90}, {wide ? 900.0f : 700.0f, 26});
  // Between the back and reset buttons in a wide window; above them, under the tiles, in a tall one.
  if (wide)
    Put(cleared.get(), Anchor::Bottom, {0, -20}, {660, 62});
  else
    Put(cleared.get(), Anchor::Bottom, {0, -124}, {680, 60});
}

void GalleryLayout::ArrangeCompact(Vec2 c) {
  const float inner = c.x - 2 * kEdge;
  // The title beside the star total where it fits, over it where not.
  float starRow = 8;
  float top = 8 + 56 + kGap;
  // 176 units are kept for the star total: its star and counter reach 126 + 44 = 170 in from the
  // right margin, and 6 remain as a gap.
  if (TextWidth(title.get()) <= inner - 176) {
    Put(title.get(), Anchor::TopLeft, {kEdge, 8}, {inner - 176, 56});
  } else {
    Put(title.get(), Anchor::Top, {0, 8}, {inner, 56});
    starRow = 8 + 56 + 4;
    top = starRow + 56 + kGap;
  }
  Put(totalStar.get(), Anchor::TopRight, {-kEdge - 126, starRow + 6}, {44, 44});
  Put(starCounter.get(), Anchor::TopRight, {-kEdge, starRow}, {120, 56});

  // The foot: back and reset in a row with the page buttons between them, or stacked under them.
  const bool oneRow = kEdge + kBack + kGap + 2 * kPageButton + kPageLabel + 2 * kGap + kGap + kReset + kEdge <= c.x;
  // One row needs a canvas at least 746 wide. foot is how far the buttons reach up from the lower
  // edge: 60 in one row. Stacked, reset raises it to 118, the page buttons stand at 124, and foot
  // ends at 176.
  float foot = 8 + kFoot;
  if (oneRow) {
    Put(back.get(), Anchor::BottomLeft, {kEdge, -8}, {kBack, kFoot});
    Put(reset.get(), Anchor::BottomRight, {-kEdge, -8}, {kReset, kFoot});
  } else {
    Put(back.get(), Anchor::BottomLeft, {kEdge, -8}, {inner, kFoot});
    Put(reset.get(), Anchor::BottomLeft, {kEdge, -8 - kFoot - 6}, {inner, kFoot});
    foot += kFoot + 6;
  }
  const float pagesY = oneRow ? 8 : foot + 6;  // from the bottom to the page buttons' foot
  if (!oneRow) foot += 6 + kFoot;
  // The notice of a reset takes the title's place in a wide canvas, the key hint's in a tall one.
  const bool wide = c.x >= c.y;
  // In a tall canvas the hint and the notice share this line, so it takes the height of the taller
  // one. In a wide canvas the notice goes elsewhere and only the hint counts.
  const float line = std::max(TextHeight(keys.get(), inner, 26), wide ? 0 : TextHeight(cleared.get(), inner - 16, 30));
  Put(keys.get(), Anchor::Bottom, {0, -foot - 6}, {inner, line});
  if (wide) {
    Put(cleared.get(), Anchor::TopLeft, {kEdge, 6}, {inner - 176, 60});
    givesWay_ = title;
  } else {
    Put(cleared.get(), Anchor::Bottom, {0, -foot - 6}, {inner, line});
    givesWay_ = keys;
  }
  const float bottom = c.y - foot - 6 - line - kGap;

  // One gap is added to the room because n tiles have n - 1 gaps. On 800 × 600, with a one-row
  // title and a 26-unit hint, (776 + 8) / 184 gives 4 columns, each widened to 188, and (500 - 72
  // + 6) / 126 gives 3 rows: 12 tiles to a page, so eighteen take 2 pages.
  const int columns = std::max(1, static_cast<int>((inner + kGap) / (kSmallTileWidth + kGap)));
  const float width = (inner - kGap * static_cast<float>(columns - 1)) / static_cast<float>(columns);
  const int rows = std::max(1, static_cast<int>((bottom - top + kSmallRowGap) / (kSmallTileHeight + kSmallRowGap)));
  perPage_ = std::min(static_cast<int>(tiles.size()), rows * columns);
  pages_ = std::max(1, static_cast<int>(std::ceil(static_cast<float>(tiles.size()) / static_cast<float>(perPage_))));
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    const Tile& t = tiles[i];
    // Each page uses the same places again: with 12 to a page, index 13 takes slot 1, the second
    // place of the first row.
    const int slot = static_cast<int>(i) % perPage_;
    const int col = slot % columns, row = slot / columns;
    const float left = -(static_cast<float>(columns) - 1) * (width + kGap) / 2;
    Put(t.tile.get(), Anchor::Top,
        {left + static_cast<float>(col) * (width + kGap), top + static_cast<float>(row) * (kSmallTileHeight + kSmallRowGap)},
        {width, kSmallTileHeight});
    Put(t.sticker.get(), Anchor::TopLeft, {8, 8}, {44, 44});
    Put(t.number.get(), Anchor::TopLeft, {8, 8}, {44, 44});
    Put(t.name.get(), Anchor::TopLeft, {58, 4}, {width - 64, 68});
    for (std::size_t k = 0; k < t.stars.size(); ++k) {
      const float x = t.stars.size() == 1 ? 0 : (kSmallStar + 6) * (static_cast<float>(k) - 1);
      Put(t.stars[k].get(), Anchor::Bottom, {x, -6}, {kSmallStar, kSmallStar});
    }
  }
  // The page buttons round their label, between back and reset or over them.
  const float centre = oneRow ? (kBack - kReset) / 2 : 0;
  // Back and reset differ in width, so in one row the middle of the space between them lies 15
  // units left of the canvas's middle. Each page button's middle is 38 + 8 + 26 = 72 from the
  // label's.
  const float half = kPageLabel / 2 + kGap + kPageButton / 2;
  Put(previous.get(), Anchor::Bottom, {centre - half, -pagesY}, {kPageButton, kFoot});
  Put(next.get(), Anchor::Bottom, {centre + half, -pagesY}, {kPageButton, kFoot});
  Put(pageLabel.get(), Anchor::Bottom, {centre, -pagesY}, {kPageLabel, kFoot});
}

void GalleryLayout::ShowPage() {
  // A new arrangement may have fewer pages than the last, so page_ is pulled back to the last one
  // there is. The clamp needs pages_ to be at least 1, which both arrangements see to.
  page_ = std::clamp(page_, 0, pages_ - 1);
  for (std::size_t i = 0; i < tiles.size(); ++i) Show(tiles[i].tile.get(), static_cast<int>(i) / perPage_ == page_);
  for (RectTransform* r : {previous.get(), next.get(), pageLabel.get()}) Show(r, pages_ > 1);
  if (RectTransform* l = pageLabel.get())
    if (Text* t = l->GetComponent<Text>()) t->text = std::to_string(page_ + 1) + " / " + std::to_string(pages_);
}

// The first branch that fits is taken, so the tests go from the roomiest card to the tighter ones.
// The last two size the card from the canvas and keep at least 8 units free at each side.
void GalleryLayout::ArrangeCard(Vec2 c) {
  auto stars = [&](Vec2 at, float spread, float size, Vec2 valueSize, float valueY, Anchor anchor) {
    for (std::size_t k = 0; k < cardStars.size(); ++k) {
      // The first three stars stand at -spread, 0 and spread about the middle. A star without an
      // entry in cardValues is placed with no value.
      const float x = spread * (static_cast<float>(k % 3) - 1);
      Put(cardStars[k].get(), anchor, {x, at.y}, {size, size});
      if (k < cardValues.size()) Put(cardValues[k].get(), anchor, {x, valueY}, valueSize);
    }
  };
  if (c.x >= 900 && c.y >= 480) {
    Put(card.get(), Anchor::Center, {}, {760, 460});
    Put(cardSticker.get(), Anchor::TopLeft, {30, 30}, {120, 120});
    Put(cardTitle.get(), Anchor::Top, {80, 30}, {540, 60});
    Put(cardDescription.get(), Anchor::Top, {80, 96}, {540, 100});
    stars({0, 40}, 220, 84, {210, 44}, 110, Anchor::Center);
    Put(cardClose.get(), Anchor::Bottom, {0, -24}, {240, 64});
  } else if (c.x >= 700 && c.y >= 660) {
    Put(card.get(), Anchor::Center, {}, {680, 640});
    Put(cardSticker.get(), Anchor::TopLeft, {30, 30}, {120, 120});
    Put(cardTitle.get(), Anchor::Top, {70, 40}, {440, 60});
    Put(cardDescription.get(), Anchor::Top, {0, 170}, {600, 130});
    stars({0, 90}, 198, 84, {200, 60}, 160, Anchor::Center);
    Put(cardClose.get(), Anchor::Bottom, {0, -24}, {240, 64});
  } else if (c.x >= c.y) {
    // Short: the card takes the canvas, its stars in a row under the words.
    const Vec2 p{std::min(760.0f, c.x - 16), c.y - 16};
    Put(card.get(), Anchor::Center, {}, p);
    Put(cardSticker.get(), Anchor::TopLeft, {16, 16}, {80, 80});
    // Moved 48 to the right and made 128 narrower than the card, the title runs from 112 to 16
    // short of the right edge, clear of the sticker, which ends at 96.
    Put(cardTitle.get(), Anchor::Top, {48, 12}, {p.x - 128, 56});
    Put(cardDescription.get(), Anchor::Top, {48, 70}, {p.x - 128, 100});
    stars({0, 176}, std::min(220.0f, p.x / 3), 72, {std::min(210.0f, p.x / 3 - 8), 40}, 252, Anchor::Top);
    Put(cardClose.get(), Anchor::Bottom, {0, -10}, {240, 56});
  } else {
    // Narrow: the words over the stars, each value under its star.
    const Vec2 p{c.x - 16, std::min(640.0f, c.y - 16)};
    Put(card.get(), Anchor::Center, {}, p);
    Put(cardSticker.get(), Anchor::TopLeft, {16, 16}, {80, 80});
    Put(cardTitle.get(), Anchor::Top, {48, 16}, {p.x - 112, 104});
    Put(cardDescription.get(), Anchor::Top, {0, 128}, {p.x - 32, 156});
    // Each star has a third of the card: at a width of 344 they stand about 115 apart with values
    // about 107 wide, so neighbouring values keep 8 units between them.
    stars({0, 292}, p.x / 3, 72, {p.x / 3 - 8, 64}, 368, Anchor::Top);
    Put(cardClose.get(), Anchor::Bottom, {0, -16}, {std::min(240.0f, p.x - 32), 60});
  }
}

// From a width of 660 the answers stand side by side: each is 240 wide with its middle 140 from
// the centre, which leaves 40 between them.
void GalleryLayout::ArrangeQuestion(Vec2 c) {
  if (c.x >= 660) {
    Put(question.get(), Anchor::Center, {}, {620, c.x >= 900 ? 300.0f : 360.0f});
    Put(questionText.get(), Anchor::Top, {0, 24}, {560, 150});
    Put(keep.get(), Anchor::Bottom, {-140, -26}, {240, 70});
    Put(erase.get(), Anchor::Bottom, {140, -26}, {240, 70});
    return;
  }
  // Narrow: the answers one over the other.
  const float w = c.x - 16;
  Put(question.get(), Anchor::Center, {}, {w, std::min(440.0f, c.y - 16)});
  Put(questionText.get(), Anchor::Top, {0, 20}, {w - 40, 200});
  // The lower answer reaches from 24 to 88 above the box's edge, so starting this one at 100
  // leaves 12 between the two.
  Put(keep.get(), Anchor::Bottom, {0, -100}, {w - 40, 64});
  Put(erase.get(), Anchor::Bottom, {0, -24}, {w - 40, 64});
}

}  // namespace pr::scenes
