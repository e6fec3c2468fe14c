#include "scenes/football/ResultsLayout.h"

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
    if (buttons) buttons->Place(Anchor::Bottom, {0, -62}, {1160, 84});
    if (hint) hint->Place(Anchor::Bottom, {0, -14}, {1160, 36});
    // Left of the death bar: the madness gauge takes the top right corner.
    if (timer) timer->Place(Anchor::Top, {-365, 18}, {210, 62});
    if (watch) watch->Place(Anchor::Left, {240, 0}, {200, 76});
  } else {
    if (panel) panel->Place(Anchor::Center, {}, {680, 1220});
    if (title) title->Place(Anchor::Top, {0, 18}, {640, 70});
    if (picture) picture->Place(Anchor::Top, {0, 100}, {640, 360});
    if (rows) rows->Place(Anchor::Top, {0, 480}, {kRowsWidth, rowsHeight});
    if (buttons) buttons->Place(Anchor::Bottom, {0, -70}, {640, 84});
    if (hint) hint->Place(Anchor::Bottom, {0, -14}, {640, 40});
    if (timer) timer->Place(Anchor::TopLeft, {16, 196}, {170, 50});
    // Four buttons do not fit a tall panel's row: watching goes above the middle one.
    if (watch) watch->Place(Anchor::Center, {0, -86}, {200, 76});
  }
}

}  // namespace pr::scenes
