/*
 * Keeps a list of coroutines and a list of delayed operations, and advances both from the frame's
 * passes. Start runs a routine to its first wait; later passes compare the wait it recorded with
 * the clock and resume its innermost coroutine. Stopping and cancelling set flags, and erasing is
 * a separate step, so a running callback does not lose its own entry. depth_ counts the resumes in
 * progress and holds back the destruction of coroutine frames until it is zero.
 */
#include "platform/time/Scheduler.h"

#include <algorithm>

#include "platform/time/Time.h"

namespace pr {

Scheduler::~Scheduler() {
  // An Entry holds a bare handle, so erasing it alone would leak the coroutine frame.
  for (auto& e : routines_) Destroy(*e);
}

Scheduler::RoutineId Scheduler::Start(ScheduleOwner owner, Routine routine, std::string name) {
  auto entry = std::make_unique<Entry>();
  entry->id = nextId_++;
  entry->owner = std::move(owner);
  entry->name = std::move(name);
  entry->root = routine.Release();
  // Ids count from 1, so 0 tells the caller that nothing was started.
  if (!entry->root) return 0;
  entry->state = std::make_unique<RoutineState>();
  entry->root.promise().state = entry->state.get();
  entry->state->current = entry->root;
  RoutineId id = entry->id;
  // Stays valid if the routine starts others: the vector may move its pointers, but the Entry
  // itself stays put on the heap.
  Entry* raw = entry.get();
  routines_.push_back(std::move(entry));
  ++depth_;
  raw->state->current.resume();
  --depth_;
  // When started from inside another routine, depth_ is still above zero and the finished entry
  // waits for a later sweep.
  if (raw->state->done) Sweep();
  return id;
}

void Scheduler::Stop(RoutineId id) {
  // Flagging alone lets a routine stop itself: it runs on to its next suspension, and a later
  // sweep destroys it.
  for (auto& e : routines_)
    if (e->id == id) e->stopped = true;
}

void Scheduler::StopAll(const void* owner) {
  for (auto& e : routines_)
    if (e->owner.id == owner) e->stopped = true;
  Sweep();
}

bool Scheduler::IsRunning(RoutineId id) const {
  return std::any_of(routines_.begin(), routines_.end(),
                     [&](const auto& e) { return e->id == id && !e->stopped && !e->state->done; });
}

std::size_t Scheduler::RunningCount() const {
  return static_cast<std::size_t>(std::count_if(routines_.begin(), routines_.end(),
                                                [](const auto& e) { return !e->stopped && !e->state->done; }));
}

void Scheduler::Schedule(ScheduleOwner owner, std::string name, float delay, std::function<void()> operation,
                         float repeat) {
  auto op = std::make_unique<Operation>();
  op->owner = std::move(owner);
  op->name = std::move(name);
  op->due = Time::Now() + delay;
  op->repeat = repeat;
  op->run = std::move(operation);
  operations_.push_back(std::move(op));
}

void Scheduler::Cancel(const void* owner, const std::string& name) {
  for (auto& op : operations_)
    if (op->owner.id == owner && op->name == name) op->cancelled = true;
}

void Scheduler::CancelAll(const void* owner) {
  for (auto& op : operations_)
    if (op->owner.id == owner) op->cancelled = true;
}

bool Scheduler::IsScheduled(const void* owner, const std::string& name) const {
  return std::any_of(operations_.begin(), operations_.end(), [&](const auto& op) {
    return op->owner.id == owner && op->name == name && !op->cancelled;
  });
}

void Scheduler::Resume(Entry& e, const Clock&) {
  ++depth_;
  // Cleared before resuming, because the routine records its next wait during the resume and
  // clearing afterwards would wipe it.
  e.state->wait = {};
  e.state->current.resume();
  --depth_;
}

bool Scheduler::IsDue(const Entry& e, const Clock& clock, bool endOfFrame) const {
  if (e.stopped || e.state->done || !e.owner.alive()) return false;
  const RoutineWait& w = e.state->wait;
  switch (w.kind) {
    case RoutineWait::Kind::EndOfFrame: return endOfFrame;
    case RoutineWait::Kind::Running: return false;
    case RoutineWait::Kind::Seconds: return !endOfFrame && clock.now >= w.until - 1e-9;
    case RoutineWait::Kind::RealSeconds: return !endOfFrame && clock.unscaledNow >= w.until - 1e-9;
    // A routine started by an operation earlier in this pass has the current frame number, so it
    // is held until the next frame.
    case RoutineWait::Kind::NextFrame: return !endOfFrame && clock.frame > w.frame;
    case RoutineWait::Kind::Until: return !endOfFrame && clock.frame > w.frame && w.condition && w.condition();
  }
  return false;
}

void Scheduler::RunFramePass(const Clock& clock) {
  // Operations first; one scheduled during the pass waits for the next frame.
  std::size_t count = operations_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Operation& op = *operations_[i];
    if (op.cancelled || !op.owner.alive() || clock.now < op.due - 1e-9) continue;
    if (op.repeat > 0) {
      // Steps from the old due time, one call a pass: due 1.0 with repeat 0.5, a pass at 1.7 runs
      // it once and leaves 1.5, which the next pass catches up.
      op.due += op.repeat;
    } else {
      // Flagged before the call, so inside its own operation a one-shot no longer counts as
      // scheduled and may schedule itself again under the same name.
      op.cancelled = true;
    }
    auto run = op.run;  // the call may schedule more and move the vector
    run();
  }
  operations_.erase(std::remove_if(operations_.begin(), operations_.end(),
                                   [](const auto& op) { return op->cancelled || !op->owner.alive(); }),
                    operations_.end());

  // Counted again after the operations, which may have started or removed routines; those started
  // from here on wait for a later pass.
  count = routines_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Entry& e = *routines_[i];
    if (IsDue(e, clock, false)) Resume(e, clock);
  }
  Sweep();
}

void Scheduler::RunEndOfFramePass(const Clock& clock) {
  // Each index is visited once, so a routine that awaits EndOfFrame again goes on in the next
  // frame, not in this pass.
  std::size_t count = routines_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Entry& e = *routines_[i];
    if (IsDue(e, clock, true)) Resume(e, clock);
  }
  Sweep();
}

void Scheduler::Destroy(Entry& e) {
  // The root's frame holds the child routines it is awaiting, and their destructors free the child
  // frames with it.
  if (e.root) e.root.destroy();
  e.root = {};
}

void Scheduler::Sweep() {
  // Destroying a coroutine that is still executing is undefined behaviour, so a nested call leaves
  // the work to a later sweep.
  if (depth_ > 0) return;
  auto gone = [](const std::unique_ptr<Entry>& e) { return e->stopped || e->state->done || !e->owner.alive(); };
  for (auto& e : routines_)
    if (gone(e)) Destroy(*e);
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(), gone), routines_.end());
}

void Scheduler::Clear() {
  for (auto& e : routines_)
    if (!e->owner.alive()) e->stopped = true;
  for (auto& op : operations_)
    if (!op->owner.alive()) op->cancelled = true;
  Sweep();
  operations_.erase(std::remove_if(operations_.begin(), operations_.end(),
                                   [](const auto& op) { return op->cancelled; }),
                    operations_.end());
}

}  // namespace pr
