/*
 * Builds the awaiters a routine waits on and, as it suspends, records in the shared state what to
 * resume and when.
 */
#include "platform/time/Routine.h"

#include "platform/time/Time.h"

namespace pr {
namespace detail {
void WaitAwaiter::await_suspend(Routine::Handle h) noexcept {
  RoutineState* state = h.promise().state;
  // The innermost routine records itself, so a waiting child is resumed directly, not through its
  // parent.
  state->current = h;
  state->wait = std::move(wait);
  switch (state->wait.kind) {
    // The duration becomes a deadline only at the co_await: Seconds(0.5f) awaited at 10.0 is due
    // at 10.5.
    case RoutineWait::Kind::Seconds: state->wait.until += Time::Now(); break;
    case RoutineWait::Kind::RealSeconds: state->wait.until += Time::UnscaledNow(); break;
    default: break;
  }
  state->wait.frame = Time::FrameCount();
}
}  // namespace detail

detail::WaitAwaiter Seconds(float seconds) {
  return {{RoutineWait::Kind::Seconds, static_cast<double>(seconds), 0, {}}};
}
detail::WaitAwaiter RealSeconds(float seconds) {
  return {{RoutineWait::Kind::RealSeconds, static_cast<double>(seconds), 0, {}}};
}
detail::WaitAwaiter NextFrame() { return {{RoutineWait::Kind::NextFrame, 0, 0, {}}}; }
detail::WaitAwaiter EndOfFrame() { return {{RoutineWait::Kind::EndOfFrame, 0, 0, {}}}; }
detail::WaitAwaiter Until(std::function<bool()> condition) {
  return {{RoutineWait::Kind::Until, 0, 0, std::move(condition)}};
}

}  // namespace pr
