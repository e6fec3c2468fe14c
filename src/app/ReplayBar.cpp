/*
 * Draws the strip of controls over a watched replay and turns the watcher's keys, pad and touches
 * into three pieces of state: paused, speed index and leaving. Nothing here drives the replay:
 * RunWatched in ReplayLoop.cpp reads that state on each tick and decides how many frames to run.
 * Drawing and hit testing both take their rectangles from ButtonRect, so a button is pressed where
 * it is drawn. The bar only reads the session, for its progress and for the notice above the
 * strip.
 */
#include "app/ReplayBar.h"

#include <algorithm>

#include "app/ReplayLoop.h"
#include "app/ReplaySession.h"
#include "core/Diction.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Font.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Engine.h"

namespace pr::app {
namespace {

constexpr float kBarHeight = 64;
constexpr float kButtonWidth = 84;
constexpr float kButtonHeight = 44;
constexpr float kGap = 10;
constexpr float kTextHeight = 22;
constexpr Color kBarColor{0.05f, 0.07f, 0.10f, 0.82f};
constexpr Color kButtonColor{0.20f, 0.24f, 0.30f, 1};
constexpr Color kChosenColor{0.95f, 0.72f, 0.15f, 1};
constexpr Color kTrackColor{0.30f, 0.34f, 0.40f, 1};
constexpr Color kWarningColor{0.70f, 0.10f, 0.08f, 0.92f};

// The speed texts repeat ReplayBar::kSpeeds by hand, so a change to that array needs one here too.
std::string Label(ReplayBar::Button b, bool paused) {
  switch (b) {
    case ReplayBar::Button::Pause: return Diction::Lookup(paused ? "replayPlay" : "replayPause");
    case ReplayBar::Button::Speed0: return "0.5×";
    case ReplayBar::Button::Speed1: return "1×";
    case ReplayBar::Button::Speed2: return "2×";
    case ReplayBar::Button::Speed3: return "4×";
    case ReplayBar::Button::Back: return Diction::Lookup("replayBack");
    case ReplayBar::Button::Count: break;
  }
  return {};
}

}  // namespace

// The engine owns the bar, and later calls find that same one, so it keeps the session reference
// it was first built with. The state is reset here because the last watch may have ended with
// leaving_ set, which would stop the next loop at once. Index 1 is 1× in kSpeeds.
ReplayBar& ReplayBar::For(Engine& engine, const ReplaySession& session) {
  ReplayBar* bar = engine.FindSystem<ReplayBar>();
  if (!bar) {
    bar = new ReplayBar(engine, session);
    engine.AddSystem(std::unique_ptr<Subsystem>(bar));
  }
  bar->paused_ = bar->leaving_ = false;
  bar->speedIndex_ = 1;
  return *bar;
}

Rect ReplayBar::ButtonRect(Button button, PixelSize window) {
  auto index = static_cast<float>(button);
  float top = static_cast<float>(window.height) - kBarHeight + (kBarHeight - kButtonHeight) / 2;
  float width = button == Button::Pause || button == Button::Back ? kButtonWidth * 1.4f : kButtonWidth;
  float left = kGap + (index > 0 ? kButtonWidth * 1.4f + kGap : 0) +
               std::max(0.0f, std::min(index, 5.0f) - 1) * (kButtonWidth + kGap);
  if (button == Button::Back) left = static_cast<float>(window.width) - kGap - width;
  return {left, top, width, kButtonHeight};
}

// speedIndex_ is the button's distance from Speed0, so the four speed buttons must stay adjacent
// and in kSpeeds order: Speed2 gives 2, which is 2×.
void ReplayBar::Press(Button button) {
  switch (button) {
    case Button::Pause: paused_ = !paused_; break;
    case Button::Speed0: case Button::Speed1: case Button::Speed2: case Button::Speed3:
      speedIndex_ = static_cast<std::size_t>(button) - static_cast<std::size_t>(Button::Speed0);
      break;
    case Button::Back: leaving_ = true; break;
    case Button::Count: break;
  }
}

void ReplayBar::ReadInput() {
  if (!session_.watching()) return;
  if (InputSystem* input = engine_.FindSystem<InputSystem>()) Handle(input->viewerState());
}

void ReplayBar::Handle(const InputState& viewer) {
  auto key = [&](Key k) { return viewer.KeyPressed(k); };
  auto pad = [&](PadButton b) { return viewer.PadPressed(b); };
  if (key(Key::Space) || key(Key::P) || pad(PadButton::A)) Press(Button::Pause);
  if (key(Key::Escape) || key(Key::Backspace) || pad(PadButton::B) || pad(PadButton::Start)) Press(Button::Back);
  // Relies on the number keys following Num1 in the Key enum, as the buttons follow Speed0.
  for (std::size_t i = 0; i < kSpeeds.size(); ++i)
    if (key(static_cast<Key>(static_cast<int>(Key::Num1) + static_cast<int>(i))))
      Press(static_cast<Button>(static_cast<std::size_t>(Button::Speed0) + i));
  // The index is unsigned: without the check a step below 0 would wrap round and speed() would
  // read outside kSpeeds.
  if ((key(Key::Left) || pad(PadButton::DpadLeft) || pad(PadButton::LeftShoulder)) && speedIndex_ > 0) --speedIndex_;
  if ((key(Key::Right) || pad(PadButton::DpadRight) || pad(PadButton::RightShoulder)) && speedIndex_ + 1 < kSpeeds.size())
    ++speedIndex_;
  Renderer* renderer = engine_.FindSystem<Renderer>();
  if (!renderer) return;
  for (const Touch& t : viewer.touches()) {
    // Only the start of a touch presses, so holding a finger on Pause does not toggle it each
    // frame.
    if (t.phase != TouchPhase::Began) continue;
    for (int b = 0; b < static_cast<int>(Button::Count); ++b)
      if (ButtonRect(static_cast<Button>(b), renderer->ScreenSize()).Contains(t.position.x, t.position.y))
        Press(static_cast<Button>(b));
  }
}

void ReplayBar::Render() {
  Renderer* renderer = engine_.FindSystem<Renderer>();
  if (!renderer || !renderer->DrawsPixels() || !session_.watching() || !session_.started()) return;
  PixelSize window = renderer->ScreenSize();
  UiDrawList& list = renderer->pendingUi();
  std::shared_ptr<const Font> font = Font::Default()->AtPixelHeight(kTextHeight);
  if (!font) return;
  list.ResetClip();
  list.SetTexture(Texture::White());
  auto w = static_cast<float>(window.width);
  auto h = static_cast<float>(window.height);
  list.AddRect({0, h - kBarHeight, w, kBarHeight}, kBarColor);
  auto text = [&](const std::string& s, Rect r, Color c) {
    Vec2 size = font->Measure(s, kTextHeight);
    list.AddText(*font, s, {r.x + (r.width - size.x) / 2, r.y + (r.height - size.y) / 2}, kTextHeight, c);
    list.SetTexture(Texture::White());
  };
  for (int b = 0; b < static_cast<int>(Button::Count); ++b) {
    auto button = static_cast<Button>(b);
    Rect r = ButtonRect(button, window);
    bool chosen = b >= static_cast<int>(Button::Speed0) && b <= static_cast<int>(Button::Speed3) &&
                  static_cast<std::size_t>(b - static_cast<int>(Button::Speed0)) == speedIndex_;
    list.AddRect(r, chosen ? kChosenColor : kButtonColor);
    text(Label(button, paused_), r, chosen ? Color{0.05f, 0.05f, 0.05f, 1} : Color::White());
  }
  // How far it has played, between the speeds and the way back.
  Rect speed3 = ButtonRect(Button::Speed3, window);
  Rect back = ButtonRect(Button::Back, window);
  float left = speed3.right() + kGap * 2;
  float right = back.x - kGap * 2;
  // Narrow windows leave no room for the track: with the layout above it shows only when the
  // window is wider than about 791.
  if (right - left > 120) {
    // The floor keeps an empty record from dividing by zero.
    double total = std::max(session_.recordedSeconds(), 1e-6);
    float done = static_cast<float>(std::clamp(session_.playedSeconds() / total, 0.0, 1.0));
    std::string clock = ReplayClock(session_.playedSeconds()) + " / " + ReplayClock(total);
    float clockWidth = font->Measure(clock, kTextHeight).x + kGap;
    Rect track{left, h - kBarHeight / 2 - 3, std::max(10.0f, right - left - clockWidth), 6};
    list.AddRect(track, kTrackColor);
    list.AddRect({track.x, track.y, track.width * done, track.height}, kChosenColor);
    text(clock, {track.right() + kGap / 2, h - kBarHeight, clockWidth, kBarHeight}, Color::White());
  }
  std::string notice;
  // A mismatch also makes over() true, so it has to be tested first or the warning would read as a
  // normal end.
  if (session_.mismatchFrame()) notice = Diction::Lookup("replayMismatch");
  else if (session_.over()) notice = Diction::Lookup("replayOver");
  else if (paused_) notice = Diction::Lookup("replayPaused");
  if (!notice.empty()) {
    Vec2 size = font->Measure(notice, kTextHeight);
    Rect r{(w - size.x) / 2 - kGap * 2, h - kBarHeight - kButtonHeight - kGap, size.x + kGap * 4, kButtonHeight};
    list.AddRect(r, session_.mismatchFrame() ? kWarningColor : kBarColor);
    text(notice, r, Color::White());
  }
}

}  // namespace pr::app
