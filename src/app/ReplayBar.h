#pragma once
// The bar over a watched replay: pause, 0.5×, 1×, 2× and 4×, how far it has played, and the way
// back. It listens only to the watcher's own devices (the game hears the record): Space, P or
// the pad's A pause; 1 to 4 or Left and Right (the d-pad, the shoulders) choose the speed;
// Escape, Backspace, the pad's B or Start go back; the mouse clicks its buttons.
#include <array>
#include <string>

#include "platform/render/RenderTypes.h"
#include "platform/scene/Subsystem.h"

namespace pr {
class Engine;
class InputState;
}  // namespace pr

namespace pr::app {

class ReplaySession;

class ReplayBar : public Subsystem {
 public:
  static constexpr std::array<float, 4> kSpeeds = {0.5f, 1.0f, 2.0f, 4.0f};
  /// The engine's bar, installed on first use; each watch starts unpaused at 1×.
  static ReplayBar& For(Engine& engine, const ReplaySession& session);

  void ReadInput() override;
  void Render() override;
  /// Reads after the input system, draws after the interface and before the renderer.
  int Order() const override { return 950; }

  bool paused() const { return paused_; }
  float speed() const { return kSpeeds[speedIndex_]; }
  bool leaving() const { return leaving_; }

  enum class Button { Pause, Speed0, Speed1, Speed2, Speed3, Back, Count };
  /// Where each button sits in a window of this size.
  static Rect ButtonRect(Button button, PixelSize window);
  /// What the watcher asked for, as a button.
  void Press(Button button);

 private:
  ReplayBar(Engine& engine, const ReplaySession& session) : engine_(engine), session_(session) {}
  void Handle(const InputState& viewer);
  void Draw();

  Engine& engine_;
  const ReplaySession& session_;
  bool paused_ = false;
  std::size_t speedIndex_ = 1;
  bool leaving_ = false;
};

}  // namespace pr::app
