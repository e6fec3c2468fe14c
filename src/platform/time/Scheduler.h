#pragma once
// Runs routines and named delayed operations for their owning components.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/time/Routine.h"

namespace pr {

struct Clock;

/// Who a routine or an operation belongs to: an identity to stop and cancel by, and whether it is
/// still there (asked before each run, so nothing runs for an owner that has gone).
struct ScheduleOwner {
  const void* id = nullptr;
  std::function<bool()> alive;
};

class Scheduler {
 public:
  using RoutineId = unsigned long long;

  ~Scheduler();

  /// Starts a routine and runs it to its first wait.
  RoutineId Start(ScheduleOwner owner, Routine routine, std::string name);
  void Stop(RoutineId id);
  void StopAll(const void* owner);
  bool IsRunning(RoutineId id) const;
  std::size_t RunningCount() const;

  /// Calls `operation` once `delay` scaled seconds from now; `repeat` > 0 calls it again every
  /// `repeat` seconds until cancelled.
  void Schedule(ScheduleOwner owner, std::string name, float delay, std::function<void()> operation,
                float repeat = 0);
  void Cancel(const void* owner, const std::string& name);
  void CancelAll(const void* owner);
  bool IsScheduled(const void* owner, const std::string& name) const;

  /// The frame's pass: due operations, then routines waiting for time, a frame or a condition.
  void RunFramePass(const Clock& clock);
  /// Routines waiting for the end of the frame.
  void RunEndOfFramePass(const Clock& clock);
  /// Drops everything owned by components that are gone.
  void Clear();

 private:
  struct Entry {
    RoutineId id;
    ScheduleOwner owner;
    std::string name;
    Routine::Handle root;
    std::unique_ptr<RoutineState> state;
    bool stopped = false;
  };
  struct Operation {
    ScheduleOwner owner;
    std::string name;
    double due;
    float repeat;
    std::function<void()> run;
    bool cancelled = false;
  };
  void Resume(Entry& e, const Clock& clock);
  bool IsDue(const Entry& e, const Clock& clock, bool endOfFrame) const;
  void Destroy(Entry& e);
  void Sweep();

  std::vector<std::unique_ptr<Entry>> routines_;
  std::vector<std::unique_ptr<Operation>> operations_;
  RoutineId nextId_ = 1;
  int depth_ = 0;  // routines running now; frames are only destroyed when none is
};

}  // namespace pr
