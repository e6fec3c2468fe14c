/*
 * Keeps one button focused and turns held directions, Tab, submit and back keys into focus moves
 * or clicks. Step first replaces a focus that is no longer in the list, then handles movement,
 * then presses, so a press acts on the button focused in that same frame. The focus can exist
 * without being shown: the first direction or Tab reveals it, and submit does nothing until then.
 * Candidates are passed in anew for every Step and Draw, and just the focused button is remembered
 * between them.
 */
#include "platform/ui/FocusNavigator.h"

#include <cmath>
#include <limits>

#include "platform/input/Input.h"
#include "platform/render/UiDrawList.h"
#include "platform/ui/Button.h"

namespace pr {
namespace {

constexpr float kDeadZone = 0.5f;
constexpr float kAcrossWeight = 2.5f;  // sideways distance counts this much more than distance ahead
const Color kRingColor = Color::Bytes(255, 214, 40);

Vec2 Centre(const Rect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }

// The result points into `list`, which must outlive it; Step also subtracts the list's start from
// it to get an index.
const FocusNavigator::Candidate* Find(const std::vector<FocusNavigator::Candidate>& list, const Button* b) {
  for (const auto& c : list)
    if (c.button == b) return &c;
  return nullptr;
}

/// The preferred button, else the top-left one (rows first).
Button* FirstChoice(const std::vector<FocusNavigator::Candidate>& reachable) {
  Button* best = nullptr;
  Vec2 bestAt;
  for (const auto& c : reachable) {
    if (c.button->preferredFocus) return c.button;
    Vec2 at = Centre(c.rect);
    // Centres within 4 pixels in height count as one row, where the left one wins: (50, 103) beats
    // (300, 100).
    if (!best || at.y < bestAt.y - 4 || (std::fabs(at.y - bestAt.y) <= 4 && at.x < bestAt.x)) {
      best = c.button;
      bestAt = at;
    }
  }
  return best;
}

}  // namespace

Button* FocusNavigator::focused() const { return focus_.get(); }

// Focusing the same button again is meaningful: it passes on a changed showing_, which Step and
// Move rely on.
void FocusNavigator::Focus(Button* button) {
  if (Button* old = focus_.get()) old->SetFocused(false);
  focus_ = Ref<Button>(button);
  if (button) button->SetFocused(showing_);
}

void FocusNavigator::Reset() {
  Focus(nullptr);
  showing_ = false;
  // A direction still held after this counts as newly pressed at the next Step.
  heldWay_ = {};
}

Button* FocusNavigator::Neighbour(const std::vector<Candidate>& reachable, const Rect& from, Vec2 way) {
  const Vec2 origin = Centre(from);
  Button* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (const auto& c : reachable) {
    Vec2 d = Centre(c.rect) - origin;
    float ahead = d.x * way.x + d.y * way.y;
    // Drops the starting button itself, at distance 0, and whatever lies level with it or behind.
    if (ahead <= 1) continue;
    float across = std::fabs(d.x * way.y - d.y * way.x);
    // A button 100 ahead and 40 aside scores 100 + 2.5 × 40 = 200, so one 180 straight ahead wins.
    // On equal scores the earlier candidate stays.
    float score = ahead + kAcrossWeight * across;
    if (score < bestScore) {
      bestScore = score;
      best = c.button;
    }
  }
  return best;
}

Vec2 FocusNavigator::HeldWay() const {
  Vec2 axes = Input::JoystickAxes();
  // One way at a time, the stronger axis; screen y runs down.
  if (std::fabs(axes.x) >= std::fabs(axes.y)) {
    if (axes.x > kDeadZone) return {1, 0};
    if (axes.x < -kDeadZone) return {-1, 0};
  } else {
    if (axes.y > kDeadZone) return {0, -1};
    if (axes.y < -kDeadZone) return {0, 1};
  }
  return {};
}

void FocusNavigator::Move(const std::vector<Candidate>& reachable, Vec2 way) {
  const Candidate* at = Find(reachable, focused());
  // The first press just reveals the focus where it is, so the player sees it before it moves.
  if (!showing_ || !at) {
    showing_ = true;
    Focus(at ? at->button : FirstChoice(reachable));
    return;
  }
  if (Button* next = Neighbour(reachable, at->rect, way)) Focus(next);
}

void FocusNavigator::Step(const std::vector<Candidate>& reachable, float seconds) {
  keysTaken_ = false;
  std::vector<Candidate> navigable;
  for (const auto& c : reachable)
    if (c.button->navigable) navigable.push_back(c);

  // The focused button went with its panel: the focus goes to what is shown now.
  if (!Find(navigable, focused())) Focus(navigable.empty() ? nullptr : FirstChoice(navigable));
  if (!showing_ && focused() && focused()->preferredFocus) {
    showing_ = true;
    Focus(focused());
  }

  Vec2 way = HeldWay();
  if (way.x != heldWay_.x || way.y != heldWay_.y) {
    heldWay_ = way;
    heldFor_ = 0;
    nextRepeat_ = kRepeatDelay;
    if (way.x != 0 || way.y != 0) Move(navigable, way);
  } else if (way.x != 0 || way.y != 0) {
    heldFor_ += seconds;
    if (heldFor_ >= nextRepeat_) {
      // Held steadily, the focus moves at 0, 0.4, 0.55 and 0.7 seconds. A long frame still makes
      // one move, because this is tested once per Step.
      nextRepeat_ += kRepeatEvery;
      Move(navigable, way);
    }
  }
  if (Input::KeyPressed(Key::Tab) && !navigable.empty()) {
    const Candidate* at = Find(navigable, focused());
    // A hidden focus starts at the first button. From the last of three, i is 3 and the remainder
    // below wraps it to 0.
    std::size_t i = at && showing_ ? static_cast<std::size_t>(at - navigable.data()) + 1 : 0;
    showing_ = true;
    Focus(navigable[i % navigable.size()].button);
  }

  bool submit = Input::KeyPressed(Key::Enter) || Input::PadPressed(PadButton::A);
  if (submit && showing()) {
    // Set before the click, so its handlers already see the key as used; a button that is not
    // interactable uses it up too.
    keysTaken_ = true;
    Button* b = focused();
    if (b->interactable) b->onClick.Invoke();
    return;
  }
  if (Input::BackPressed() || Input::PadPressed(PadButton::B)) {
    // Searched from the last drawn, so the topmost panel's way back wins. It looks through
    // `reachable`, so a back button need not be navigable.
    for (auto it = reachable.rbegin(); it != reachable.rend(); ++it)
      if (it->button->backButton && it->button->interactable) {
        keysTaken_ = true;
        it->button->onClick.Invoke();
        return;
      }
  }
}

void FocusNavigator::Draw(UiDrawList& list, const std::vector<Candidate>& reachable) const {
  if (!showing()) return;
  const Candidate* at = Find(reachable, focused());
  if (!at) return;
  const Rect& r = at->rect;
  // The ring is 6% of the shorter side, at least 3 pixels: a 200 × 100 button gets a 6 pixel ring
  // after a 6 pixel gap, 224 × 124 outside.
  float w = std::max(3.0f, std::round(std::min(r.width, r.height) * 0.06f));
  float gap = w;
  Rect outer{r.x - gap - w, r.y - gap - w, r.width + 2 * (gap + w), r.height + 2 * (gap + w)};
  list.AddRect({outer.x, outer.y, outer.width, w}, kRingColor);
  list.AddRect({outer.x, outer.y + outer.height - w, outer.width, w}, kRingColor);
  // The side bars stop short of the top and bottom ones, so the corners are not drawn twice.
  list.AddRect({outer.x, outer.y + w, w, outer.height - 2 * w}, kRingColor);
  list.AddRect({outer.x + outer.width - w, outer.y + w, w, outer.height - 2 * w}, kRingColor);
}

}  // namespace pr
