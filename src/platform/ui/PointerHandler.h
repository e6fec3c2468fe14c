#pragma once
// Components that take pointer events derive from this as well as from Component. The interface
// sends each event to the handlers of the topmost element under the pointer, or of its nearest
// ancestor that has one. A pointer that went down on an element keeps talking to it (drag, up)
// until it lifts, wherever it moves.
#include <functional>
#include <vector>

#include "platform/math/Math.h"

namespace pr {

struct PointerEvent {
  /// The touch's finger id (0: the mouse).
  int pointerId = 0;
  /// Window pixels.
  Vec2 position;
  /// Where this pointer went down, window pixels.
  Vec2 pressPosition;
};

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void OnPointerEnter(const PointerEvent&) {}
  virtual void OnPointerExit(const PointerEvent&) {}
  virtual void OnPointerDown(const PointerEvent&) {}
  /// The pointer that went down here moved (anywhere).
  virtual void OnDrag(const PointerEvent&) {}
  /// The pointer that went down here lifted (anywhere), or was cancelled.
  virtual void OnPointerUp(const PointerEvent&) {}
  /// It lifted over the element it went down on.
  virtual void OnPointerClick(const PointerEvent&) {}
};

/// Listeners for one interface event.
class UiEvent {
 public:
  void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
  void RemoveAllListeners() { listeners_.clear(); }
  void Invoke() const {
    // A copy: a listener may add or remove listeners.
    auto listeners = listeners_;
    for (auto& l : listeners) l();
  }
  std::size_t listenerCount() const { return listeners_.size(); }

 private:
  std::vector<std::function<void()>> listeners_;
};

}  // namespace pr
