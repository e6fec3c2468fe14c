/*
 * Places the lesson's panels again whenever the canvas size or one of the watched instruction
 * texts differs from the last arrangement. LateUpdate makes that comparison each frame and hands a
 * change to Arrange, which places the loading parts itself and leaves the rest to two helpers. The
 * instructions get fixed places or a measured stack; the goals depend only on the canvas size and
 * their number of lines.
 */
#include "scenes/study/LessonLayout.h"

#include <algorithm>

#include "platform/scene/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace pr::scenes {
namespace {

constexpr Vec2 kFull{940, 560};  // the least canvas the full instruction panel needs
constexpr float kButton = 50;
constexpr float kButtonWidth = 280;
constexpr float kGap = 8;
constexpr float kGoalLine = 40;

void Put(RectTransform* rect, Anchor anchor, Vec2 position, Vec2 size) {
  if (rect) rect->Place(anchor, position, size);
}

/// The height `rect`'s text takes at its own size wrapped to `width`, at least `least`.
float TextHeight(const RectTransform* rect, float width, float least) {
  // Only a text on the rectangle's own object is measured, while TextOf also searches its
  // children; a missing or empty one gives `least`.
  const Text* t = rect ? rect->GetComponent<Text>() : nullptr;
  return std::max(least, t && !t->text.empty() ? t->PreferredSize(width).y + 4 : 0);
}

std::string TextOf(const RectTransform* rect) {
  const Text* t = rect ? rect->gameObject().GetComponentInChildren<Text>(true) : nullptr;
  return t ? t->text : std::string();
}

}  // namespace

void LessonLayout::LateUpdate() {
  if (!canvas) return;
  const Vec2 size = UiSystem::For(Engine::Current()).CanvasSize(*canvas);
  // The texts follow the language and the device used last; their lines set the heights.
  std::string texts;
  // The newlines keep the four texts apart. Arrange called directly leaves arrangedTexts_ empty,
  // so the first LateUpdate with a canvas still arranges: even four empty texts give four
  // newlines.
  for (const Ref<RectTransform>& r : {head, body, start, keys}) texts += TextOf(r.get()) + "\n";
  if (size == arrangedFor_ && texts == arrangedTexts_) return;
  arrangedTexts_ = texts;
  Arrange(size);
}

void LessonLayout::Arrange(Vec2 canvasSize) {
  arrangedFor_ = canvasSize;
  ArrangeInstructions(canvasSize);
  ArrangeGoals(canvasSize);
  const float wide = std::min(660.0f, canvasSize.x - 32);
  Put(loadingText.get(), Anchor::Center, {0, -40}, {wide, 60});
  Put(loadingBar.get(), Anchor::Center, {0, 40}, {std::min(600.0f, canvasSize.x - 32), 28});
}

void LessonLayout::ArrangeInstructions(Vec2 c) {
  if (c.x >= kFull.x && c.y >= kFull.y) {
    Put(panel.get(), Anchor::Top, {0, 150}, {920, 250});
    Put(head.get(), Anchor::Top, {0, 12}, {880, 48});
    Put(body.get(), Anchor::Top, {0, 62}, {860, 62});
    Put(start.get(), Anchor::Top, {0, 124}, {860, 32});
    Put(next.get(), Anchor::Bottom, {-160, -38}, {kButtonWidth, kButton});
    Put(skipAll.get(), Anchor::Bottom, {160, -38}, {kButtonWidth, kButton});
    Put(keys.get(), Anchor::Bottom, {0, -6}, {880, 26});
    return;
  }
  // A stack as high as its texts need.
  const float width = std::min(920.0f, c.x - 16);
  const float inner = width - 40;
  // y runs down from the panel's top edge, growing by each part's height and gap, so parts must be
  // placed in reading order and its final value is the panel's height.
  float y = 12;
  const float headHeight = TextHeight(head.get(), inner, 48);
  Put(head.get(), Anchor::Top, {0, y}, {inner, headHeight});
  y += headHeight + 2;
  const float bodyHeight = TextHeight(body.get(), inner, 32);
  Put(body.get(), Anchor::Top, {0, y}, {inner, bodyHeight});
  y += bodyHeight + 2;
  const float startHeight = TextHeight(start.get(), inner, 32);
  Put(start.get(), Anchor::Top, {0, y}, {inner, startHeight});
  y += startHeight + kGap;
  const float buttonWidth = std::min(kButtonWidth + 40, inner);
  // A canvas 720 wide gives inner 664: two buttons of 320 and 16 of gaps make 656 and fit side by
  // side. At 700, inner is 644 and they stack.
  if (2 * buttonWidth + 2 * kGap <= inner) {
    Put(next.get(), Anchor::Top, {-(buttonWidth / 2 + kGap), y}, {buttonWidth, kButton});
    Put(skipAll.get(), Anchor::Top, {buttonWidth / 2 + kGap, y}, {buttonWidth, kButton});
    y += kButton + kGap;
  } else {
    Put(next.get(), Anchor::Top, {0, y}, {buttonWidth, kButton});
    y += kButton + kGap;
    Put(skipAll.get(), Anchor::Top, {0, y}, {buttonWidth, kButton});
    y += kButton + kGap;
  }
  const float keysHeight = TextHeight(keys.get(), inner, 26);
  Put(keys.get(), Anchor::Top, {0, y}, {inner, keysHeight});
  y += keysHeight + 6;
  // Under the top bar's row where the window has the height, else as high as it fits.
  const float top = std::clamp(c.y - y - 8, 8.0f, 150.0f);
  // With c.y 405, a stack 300 high starts at 97, leaving 8 units below it; one 226 high stops at
  // 150.
  Put(panel.get(), Anchor::Top, {0, top}, {width, y});
}

void LessonLayout::ArrangeGoals(Vec2 c) {
  const float width = std::min(440.0f, c.x - 40);
  const float lines = static_cast<float>(goalLines.size());
  const float height = 60 + kGoalLine * lines + 34;
  Put(goals.get(), Anchor::TopLeft, {20, 96}, {width, height});
  Put(goalsTitle.get(), Anchor::Top, {0, 8}, {width - 20, 40});
  for (std::size_t i = 0; i < goalLines.size(); ++i)
    Put(goalLines[i].get(), Anchor::TopLeft, {16, 52 + kGoalLine * static_cast<float>(i)}, {width - 30, kGoalLine - 2});
  Put(goalsHint.get(), Anchor::Bottom, {0, -6}, {width - 20, 30});
  // Beside the goals where there is room, under them where there is not.
  constexpr Vec2 kSkip{240, 56};
  // At the full width of 440 the row needs 736 units. On a canvas 720 wide the button goes below:
  // two goal lines make height 174, so it starts at 278.
  if (20 + width + 16 + kSkip.x + 20 <= c.x)
    Put(skipLesson.get(), Anchor::TopRight, {-20, 96}, kSkip);
  else
    Put(skipLesson.get(), Anchor::TopLeft, {20, 96 + height + kGap}, kSkip);
}

}  // namespace pr::scenes
