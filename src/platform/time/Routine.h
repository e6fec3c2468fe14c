#pragma once
// Timed sequences as C++20 coroutines. A routine belongs to the component that started it and is
// resumed by the engine's scheduler at the documented points of the frame:
//
//   Routine Blink() {
//     co_await Seconds(0.5f);   // scaled game time
//     co_await NextFrame();
//     co_await EndOfFrame();
//     co_await OtherRoutine();  // runs a child routine to its end
//   }
#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace pr {

/// What a suspended routine waits for.
struct RoutineWait {
  enum class Kind { Running, Seconds, RealSeconds, NextFrame, EndOfFrame, Until };
  Kind kind = Kind::Running;
  double until = 0;          // clock value to reach, for Seconds and RealSeconds
  long long frame = 0;       // frame number it was suspended in, for NextFrame
  std::function<bool()> condition;  // for Until
};

/// State shared by a routine and the children it awaits.
struct RoutineState {
  RoutineWait wait;
  std::coroutine_handle<> current;  // innermost running frame: what to resume
  bool done = false;
};

class Routine {
 public:
  struct promise_type {
    RoutineState* state = nullptr;
    std::coroutine_handle<> continuation;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        promise_type& p = h.promise();
        if (p.continuation) {
          p.state->current = p.continuation;
          return p.continuation;
        }
        if (p.state) p.state->done = true;
        return std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Routine() { Reset(); }

  /// Awaiting a routine from another runs it as a child until it ends.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept {
    handle_.promise().state = parent.promise().state;
    handle_.promise().continuation = parent;
    parent.promise().state->current = handle_;
    parent.promise().state->wait = {};
    return handle_;
  }
  void await_resume() const noexcept {}

  /// Hands the frame over to the scheduler.
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

namespace detail {
struct WaitAwaiter {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept;
  void await_resume() const noexcept {}
};
}  // namespace detail

/// Waits `seconds` of scaled game time.
detail::WaitAwaiter Seconds(float seconds);
/// Waits `seconds` of real (unscaled) time.
detail::WaitAwaiter RealSeconds(float seconds);
/// Waits until the next frame's routine pass.
detail::WaitAwaiter NextFrame();
/// Waits until this frame has been drawn.
detail::WaitAwaiter EndOfFrame();
/// Waits until `condition` holds, checked once per frame.
detail::WaitAwaiter Until(std::function<bool()> condition);

}  // namespace pr
