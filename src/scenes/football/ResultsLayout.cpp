#include "scenes/football/ResultsLayout.h"

#include <algorithm>

#include "platform/render/Renderer.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace pr::scenes {

void ResultsLayout::LateUpdate() {
  if (!canvas) return;
  bool wide = Wide(canvas->SizeFor(Renderer::For(Engine::Current()).ScreenSize()));
  if (arranged_ == static_cast<int>(wide)) return;
  arranged_ = wide;
  Arrange(wide);
}

void ResultsLayout::Arrange(bool wide) {
  const float rowsHeight = kRows * kRowHeight;
  if (wide) {
    if (panel) panel->Place(Anchor::Center, {}, {1220, 690});
    if (title) title->Place(Anchor::Top, {0, 18}, {1160, 70});
    if (picture) picture->Place(Anchor::TopLeft, {30, 110}, kPicture);
    if (rows) rows->Place(Anchor::TopRight, {-30, 104}, {kRowsWidth, rowsHeight});
    if (buttons) buttons->Place(Anchor::Bottom, {0, -62}, {1160, kButtonHeight});
    if (hint) hint->Place(Anchor::Bottom, {0, -14}, {1160, 36});
    // Left of the death bar: the madness gauge takes the top right corner.
    if (timer) timer->Place(Anchor::Top, {-365, 18}, {210, 62});
  } else {
    if (panel) panel->Place(Anchor::Center, {}, {680, 1220});
    if (title) title->Place(Anchor::Top, {0, 18}, {640, 70});
    if (picture) picture->Place(Anchor::Top, {0, 100}, {640, 360});
    if (rows) rows->Place(Anchor::Top, {0, 480}, {kRowsWidth, rowsHeight});
    if (buttons) buttons->Place(Anchor::Bottom, {0, -66}, {640, 2 * kButtonHeight});
    if (hint) hint->Place(Anchor::Bottom, {0, -14}, {640, 40});
    if (timer) timer->Place(Anchor::TopLeft, {16, 196}, {170, 50});
  }
  ArrangeButtons(wide);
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
