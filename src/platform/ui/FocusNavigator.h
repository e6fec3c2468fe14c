#pragma once
// Menus by keyboard and gamepad, in every scene: arrows, the d-pad or the left stick move a focus
// between the buttons that can be reached (on screen, not covered), Tab steps through them in
// reading order, Enter or the gamepad's A presses the focused one, and Escape, Start or B presses
// the reachable button marked as its panel's way back. The focus is drawn as a ring; the mouse
// keeps working as a touch beside it.
//
// The focus shows from the start when a reachable button asks for it (Button::preferredFocus),
// otherwise from the first key that moves it. When the focused button goes (its panel closed),
// the focus moves to the preferred button of what is shown now, or to the top-left one.
#include <vector>

#include "platform/math/Math.h"
#include "platform/render/RenderTypes.h"
#include "platform/scene/Ref.h"

namespace pr {

class Button;
class UiDrawList;

class FocusNavigator {
 public:
  struct Candidate {
    Button* button;
    Rect rect;  // window pixels
  };

  /// One frame: `reachable` in drawing order; `seconds` of real time since the last frame.
  void Step(const std::vector<Candidate>& reachable, float seconds);
  /// Adds the ring round the focused button.
  void Draw(UiDrawList& list, const std::vector<Candidate>& reachable) const;

  Button* focused() const;
  /// The focus is drawn (and Enter presses it).
  bool showing() const { return showing_ && focused(); }
  void Focus(Button* button);
  /// Forgets the focus (a new scene).
  void Reset();
  /// This frame's Enter, A, Escape, Start or B pressed a button through the focus: others that
  /// listen to those keys leave them alone.
  bool keysTaken() const { return keysTaken_; }

  /// The best button from `from` in direction `way` (screen pixels, y down), or null.
  static Button* Neighbour(const std::vector<Candidate>& reachable, const Rect& from, Vec2 way);

  static constexpr float kRepeatDelay = 0.4f;  // seconds a direction is held before it repeats
  static constexpr float kRepeatEvery = 0.15f;

 private:
  Vec2 HeldWay() const;
  void Move(const std::vector<Candidate>& reachable, Vec2 way);
  Ref<Button> focus_;
  bool showing_ = false;
  bool keysTaken_ = false;
  Vec2 heldWay_;
  float heldFor_ = 0;
  float nextRepeat_ = 0;
};

}  // namespace pr
