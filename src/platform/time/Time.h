#pragma once
// Frame time of the running engine. Game time is real frame time (at most 1/3 s) times the scale;
// headless, a frame is exactly 1/30 s.

namespace pr {

class Time {
 public:
  /// Scaled seconds of this frame.
  static float Delta();
  /// Real seconds of this frame.
  static float UnscaledDelta();
  /// Scaled seconds since the engine started.
  static double Now();
  /// Real seconds since the engine started.
  static double UnscaledNow();
  /// Seconds of scaled time per physics step.
  static float FixedDelta() { return kFixedStep; }
  static float Scale();
  static void SetScale(float scale);
  /// The player's game-speed assist (0.5 … 1): scaled time runs this much slower on top of the
  /// scale the game's own rules set, which it leaves alone.
  static float GameSpeed();
  static void SetGameSpeed(float speed);
  /// Frames run so far; the first frame is 1.
  static long long FrameCount();

  /// Which clock Time reads; the engine binds its own.
  static void Bind(struct Clock* clock);

  static constexpr float kFixedStep = 0.02f;
  static constexpr float kMaxFrameTime = 1.0f / 3.0f;
  static constexpr float kHeadlessFrameTime = 1.0f / 30.0f;
};

/// The clock an engine advances; Time reads the current engine's.
struct Clock {
  float delta = 0;
  float unscaledDelta = 0;
  double now = 0;
  double unscaledNow = 0;
  float scale = 1;
  float gameSpeed = 1;
  long long frame = 0;
  double physicsAccumulator = 0;
  bool inFixedStep = false;
};

}  // namespace pr
