#include "scenes/football/ResultsLayout.h"

#include <algorithm>

#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RowPager.h"
#include "platform/ui/Text.h"

namespace pr::scenes {
namespace {

constexpr float kMargin = 8;   // round the compact panel, canvas units
constexpr float kInset = 16;   // inside it
constexpr float kGap = 8;      // between its blocks
constexpr float kPagesHeight = 44;
constexpr float kPagesWidth = 240;
// Two-line rows: the caption over the count and pay.
constexpr float kTwoLineRow = 72;
constexpr float kTwoLineTotal = 84;
// "Play again": its fee goes under its label.
constexpr std::size_t kWithFee = 3;

}  // namespace

ResultsLayout::Arrangement ResultsLayout::For(Vec2 canvasSize) {
  if (Wide(canvasSize))
    return canvasSize.x >= kWidePanel.x && canvasSize.y >= kWidePanel.y ? Arrangement::Wide : Arrangement::CompactWide;
  return canvasSize.x >= kTallPanel.x && canvasSize.y >= kTallPanel.y ? Arrangement::Tall : Arrangement::CompactTall;
}

void ResultsLayout::LateUpdate() {
  if (!canvas) return;
  const Vec2 size = UiSystem::For(Engine::Current()).CanvasSize(*canvas);
  // The title's length sets its lines in a compact panel.
  const Text* titleText = title ? title->GetComponent<Text>() : nullptr;
  const std::string& words = titleText ? titleText->text : std::string();
  if (arrangedFor_ == size && arrangedTitle_ == words) return;
  arrangedFor_ = size;
  arrangedTitle_ = words;
  Arrange(For(size), size);
}

void ResultsLayout::Arrange(Arrangement arrangement, Vec2 canvasSize) {
  switch (arrangement) {
    case Arrangement::Wide: ArrangeFull(true); break;
    case Arrangement::Tall: ArrangeFull(false); break;
    case Arrangement::CompactWide: ArrangeCompact(true, canvasSize); break;
    case Arrangement::CompactTall: ArrangeCompact(false, canvasSize); break;
  }
  if (pager) pager->Apply();
}

void ResultsLayout::ArrangeFull(bool wide) {
  const float rowsHeight = kRows * kRowHeight;
  ShowPicture(true);
  if (wide) {
    if (panel) panel->Place(Anchor::Center, {}, kWidePanel);
    if (title) title->Place(Anchor::Top, {0, 18}, {1160, 70});
    if (picture) picture->Place(Anchor::TopLeft, {30, 110}, kPicture);
    if (rows) rows->Place(Anchor::TopRight, {-30, 104}, {kRowsWidth, rowsHeight});
    if (buttons) buttons->Place(Anchor::Bottom, {0, -62}, {1160, kButtonHeight});
    if (hint) hint->Place(Anchor::Bottom, {0, -14}, {1160, 36});
    // Left of the death bar: the madness gauge takes the top right corner.
    if (timer) timer->Place(Anchor::Top, {-365, 18}, {210, 62});
  } else {
    if (panel) panel->Place(Anchor::Center, {}, kTallPanel);
    if (title) title->Place(Anchor::Top, {0, 18}, {640, 70});
    if (picture) picture->Place(Anchor::Top, {0, 100}, {640, 360});
    if (rows) rows->Place(Anchor::Top, {0, 480}, {kRowsWidth, rowsHeight});
    if (buttons) buttons->Place(Anchor::Bottom, {0, -66}, {640, 2 * kButtonHeight});
    if (hint) hint->Place(Anchor::Bottom, {0, -14}, {640, 40});
    if (timer) timer->Place(Anchor::TopLeft, {16, 196}, {170, 50});
  }
  PlaceRows(false, kRowsWidth);
  if (pager) pager->room = 0;
  ArrangeButtons(wide);
}

void ResultsLayout::ArrangeCompact(bool wide, Vec2 canvasSize) {
  const Vec2 p{canvasSize.x - 2 * kMargin, canvasSize.y - 2 * kMargin};
  const float inner = p.x - 2 * kInset;
  ShowPicture(false);
  if (panel) panel->Place(Anchor::Center, {}, p);
  // The timer is on the match's own canvas, which keeps its size: only the window's shape counts.
  if (timer) {
    if (wide)
      timer->Place(Anchor::Top, {-365, 18}, {210, 62});
    else
      timer->Place(Anchor::TopLeft, {16, 196}, {170, 50});
  }
  // In a wide panel the page buttons share the title's row, leaving the rows their height; a
  // long title takes two lines in a narrow one ("ЗАБЕГ ОКОНЧЕН").
  const Text* titleText = title ? title->GetComponent<Text>() : nullptr;
  const float titleWidth = wide ? inner - kPagesWidth - kGap : inner;
  const float titleHeight = std::max(62.0f, titleText ? titleText->PreferredSize(titleWidth).y + 4 : 0);
  if (title) title->Place(wide ? Anchor::TopLeft : Anchor::Top, {wide ? kInset : 0, 6}, {titleWidth, titleHeight});
  if (pages && wide) pages->Place(Anchor::TopRight, {-kInset, 6 + (titleHeight - kPagesHeight) / 2}, {kPagesWidth, kPagesHeight});
  const float top = 6 + titleHeight + kGap;
  // The key hint across the foot, two lines where it needs them (three in a narrow panel).
  const float hintHeight = wide ? 56 : 84;
  if (hint) hint->Place(Anchor::Bottom, {0, -6}, {inner, hintHeight});
  const float bottom = p.y - 6 - hintHeight - kGap;
  float rowsLeft = kInset, rowsWidth = inner, rowsBottom = bottom;
  if (wide) {
    // The buttons in a column on the right, the rows beside them.
    const float columnWidth = std::min(300.0f, inner * 0.42f);
    if (buttons) buttons->Place(Anchor::TopRight, {-kInset, top}, {columnWidth, bottom - top});
    rowsWidth = inner - columnWidth - 2 * kGap;
  } else {
    // Two columns of buttons, three rows high, under the rows.
    const float height = 3 * kButtonHeight * 0.8f;
    if (buttons) buttons->Place(Anchor::TopLeft, {kInset, bottom - height}, {inner, height});
    rowsBottom = bottom - height - kGap;
  }
  const float rowsHeight = std::max(kTwoLineTotal, rowsBottom - top - (wide ? 0 : kPagesHeight + kGap));
  if (rows) rows->Place(Anchor::TopLeft, {rowsLeft, top}, {rowsWidth, rowsHeight});
  if (pages && !wide) pages->Place(Anchor::TopLeft, {rowsLeft, top + rowsHeight + kGap}, {rowsWidth, kPagesHeight});
  PlaceRows(true, rowsWidth);
  if (pager) pager->room = rowsHeight;
  if (!buttons) return;
  const Rect area{0, 0, buttons->sizeDelta.x, buttons->sizeDelta.y};
  constexpr float kButtonGap = 6;
  if (wide) {
    // The fee under its label takes a little more height.
    constexpr float kExtra = 20;
    const float n = static_cast<float>(buttonRow.size());
    const float h = (area.height - kButtonGap * (n - 1) - kExtra) / std::max(1.0f, n);
    float y = 0;
    for (std::size_t i = 0; i < buttonRow.size(); ++i) {
      const float height = h + (i == kWithFee ? kExtra : 0);
      if (RectTransform* b = buttonRow[i].get()) b->Place(Anchor::TopLeft, {0, y}, {area.width, height});
      y += height + kButtonGap;
    }
  } else {
    // Two to a row, the one with the fee alone on the last row, its fee on one line.
    const float h = (area.height - 2 * kButtonGap) / 3;
    const float w = (area.width - kButtonGap) / 2;
    std::size_t slot = 0;
    for (std::size_t i = 0; i < buttonRow.size(); ++i) {
      RectTransform* b = buttonRow[i].get();
      if (!b) continue;
      if (i == kWithFee) {
        b->Place(Anchor::TopLeft, {0, 2 * (h + kButtonGap)}, {area.width, h});
        continue;
      }
      const float x = static_cast<float>(slot % 2) * (w + kButtonGap);
      const float y = static_cast<float>(slot / 2) * (h + kButtonGap);
      b->Place(Anchor::TopLeft, {x, y}, {w, h});
      ++slot;
    }
  }
}

void ResultsLayout::PlaceRows(bool twoLines, float width) {
  for (const Row& r : rowParts) {
    RectTransform* band = r.band.get();
    RectTransform* count = r.count.get();
    if (!band || !count) continue;
    const float countWidth = r.total ? 200 : 110;
    const float countRight = r.total ? 16 : 190;
    const float bandHeight = twoLines ? (r.total ? kTwoLineTotal : kTwoLineRow) : kRowHeight - kRowGap;
    band->Place(Anchor::TopLeft, {0, band->anchoredPosition.y}, {width, bandHeight});
    const float valueHeight = twoLines ? (r.total ? 42.0f : 36.0f) : bandHeight;
    const Anchor valueAnchor = twoLines ? Anchor::BottomRight : Anchor::Right;
    const float valueY = twoLines ? -2 : 0;
    count->Place(valueAnchor, {-countRight, valueY}, {countWidth, valueHeight});
    if (RectTransform* pay = r.pay.get()) pay->Place(valueAnchor, {-16, valueY}, {160, valueHeight});
    RectTransform* caption = r.caption.get();
    if (!caption) continue;
    // The caption is the count's child (it shows with it): placed from the count's corner.
    const float countLeft = width - countRight - countWidth;
    if (twoLines) {
      const float countTop = bandHeight - 2 - valueHeight;
      caption->Place(Anchor::TopLeft, {16 - countLeft, 3 - countTop}, {width - 32, r.total ? 36.0f : 30.0f});
    } else {
      // From the row's left edge to just short of its count, so the two never meet however
      // large the text grows; a long one takes two lines or smaller letters.
      caption->Place(Anchor::Left, {16 - countLeft, 0}, {countLeft - 16 - 8, bandHeight});
    }
  }
}

void ResultsLayout::ShowPicture(bool shown) {
  if (RectTransform* p = picture.get(); p && p->gameObject().activeSelf() != shown) p->gameObject().SetActive(shown);
}

void ResultsLayout::ArrangeButtons(bool wide) {
  constexpr float kGap = 20;
  const float groupWidth = wide ? 1160 : 640;
  // Five buttons: one row in a wide window, two rows of three in a tall one.
  const std::size_t perRow = wide ? buttonRow.size() : 3;
  if (perRow == 0) return;
  const float n = static_cast<float>(perRow);
  const float width = std::min(kButtonWidth, (groupWidth - kGap * (n - 1)) / n);
  const float left = (groupWidth - (n * width + kGap * (n - 1))) / 2;
  for (std::size_t i = 0; i < buttonRow.size(); ++i) {
    RectTransform* b = buttonRow[i].get();
    if (!b) continue;
    const float x = left + static_cast<float>(i % perRow) * (width + kGap);
    const float y = static_cast<float>(i / perRow) * kButtonHeight + 4;
    b->Place(Anchor::TopLeft, {x, y}, {width, kButtonHeight - 8});
  }
}

}  // namespace pr::scenes
