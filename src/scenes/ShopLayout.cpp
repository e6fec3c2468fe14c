#include "scenes/ShopLayout.h"

#include <algorithm>

#include "platform/scene/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/RectTransform.h"

namespace pr::scenes {
namespace {

constexpr float kEdge = 16;
constexpr Vec2 kFull{900, 560};  // the least canvas the full arrangement needs
constexpr float kArrow = 96;     // the browse buttons' width
constexpr float kCounterWidth = 640;
constexpr float kShortBack = 290;  // room for "В ГЛАВНОЕ МЕНЮ"

void Put(RectTransform* rect, Anchor anchor, Vec2 position, Vec2 size) {
  if (rect) rect->Place(anchor, position, size);
}

}  // namespace

ShopLayout::Arrangement ShopLayout::For(Vec2 canvasSize) {
  if (canvasSize.x < canvasSize.y) return Arrangement::Narrow;
  return canvasSize.x >= kFull.x && canvasSize.y >= kFull.y ? Arrangement::Full : Arrangement::Short;
}

void ShopLayout::LateUpdate() {
  if (!canvas) return;
  const Vec2 size = UiSystem::For(Engine::Current()).CanvasSize(*canvas);
  if (size == arrangedFor_) return;
  Arrange(size);
}

void ShopLayout::Arrange(Vec2 c) {
  arrangedFor_ = c;
  const Arrangement arrangement = For(c);
  const float counterWidth = std::min(kCounterWidth, c.x - 2 * kEdge);
  const float wording = std::min(520.0f, counterWidth);
  // The browse buttons keep to the counter's ends; the middle button takes what is between.
  const float arrowAt = std::min(230.0f, counterWidth / 2 - kArrow / 2);
  const float middle = std::min(300.0f, 2 * arrowAt - kArrow - 16);
  Put(cash.get(), Anchor::TopLeft, {64, 8}, {arrangement == Arrangement::Full ? 300.0f : 260.0f, 48});
  Put(counter.get(), Anchor::Bottom, {0, -50}, {counterWidth, 200});
  Put(hatName.get(), Anchor::Top, {0, 0}, {wording, 50});
  Put(price.get(), Anchor::Top, {0, 52}, {wording, 40});
  Put(previous.get(), Anchor::Bottom, {-arrowAt, 0}, {kArrow, 84});
  Put(next.get(), Anchor::Bottom, {arrowAt, 0}, {kArrow, 84});
  Put(buy.get(), Anchor::Bottom, {0, 0}, {middle, 84});
  Put(equip.get(), Anchor::Bottom, {0, 0}, {middle, 84});
  Put(worn.get(), Anchor::Bottom, {0, 0}, {middle, 130});
  Put(wornBadge.get(), Anchor::Top, {0, 0}, {middle, 40});
  Put(unEquip.get(), Anchor::Bottom, {0, 0}, {middle, 84});
  Put(notice.get(), Anchor::Center, {0, -40}, {std::min(520.0f, c.x - 2 * kEdge), 80});
  switch (arrangement) {
    case Arrangement::Full:
      Put(title.get(), Anchor::Top, {0, 6}, {520, 52});
      Put(back.get(), Anchor::BottomLeft, {24, -24}, {220, 64});
      // Clear of the back button in the corner, on two lines where it needs them.
      Put(keys.get(), Anchor::Bottom, {0, -2}, {780, 44});
      break;
    case Arrangement::Short:
      // The title beside the money in the top bar, the way back under the bar's left end and
      // the notice beside it: the counter takes the foot's whole width.
      Put(title.get(), Anchor::TopRight, {-kEdge, 6}, {c.x - 332 - kEdge, 52});
      Put(back.get(), Anchor::TopLeft, {kEdge, 72}, {kShortBack, 56});
      // Beside the way back, clear of the counter.
      Put(notice.get(), Anchor::TopRight, {-kEdge, 72}, {c.x - kShortBack - 3 * kEdge, 56});
      Put(keys.get(), Anchor::Bottom, {0, -2}, {c.x - 2 * kEdge, 46});
      break;
    case Arrangement::Narrow:
      Put(title.get(), Anchor::Top, {0, 70}, {wording, 52});
      Put(back.get(), Anchor::Top, {0, 130}, {std::min(260.0f, counterWidth), 60});
      Put(keys.get(), Anchor::Top, {0, 198}, {c.x - 2 * kEdge, 72});
      break;
  }
}

}  // namespace pr::scenes
