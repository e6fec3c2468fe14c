/*
 * Holds, for each action, a list of keys and a list of pad buttons, and looks up actions by
 * searching those lists. Rebinding and loading both guard the rule that one key or button belongs
 * to one action; binding checks before it writes, loading checks the finished result and falls
 * back to the defaults. Each bindable action also keeps at least one key and one button, since no
 * path stores an empty list for it. Stick readings pass through the dead zone first and the
 * sensitivity second.
 */
#include "platform/input/ControlMapping.h"

#include <algorithm>
#include <cmath>

namespace pr {
namespace {

// Indexed by the enum's value, so the order must follow InputAction. These names are also the ones
// written by Save, so renaming one makes stored entries for it unreadable.
constexpr std::array<std::string_view, static_cast<std::size_t>(InputAction::Count)> kActionNames = {
    "None", "MoveLeft", "MoveRight", "MoveUp", "MoveDown", "Tap", "Hold", "Back", "ToggleFullscreen", "Pause"};

InputAction ActionByName(std::string_view name) {
  for (std::size_t i = 1; i < kActionNames.size(); ++i)
    if (kActionNames[i] == name) return static_cast<InputAction>(i);
  return InputAction::None;
}

/// Splits `text` at `separator`, keeping empty pieces.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  std::size_t from = 0;
  while (true) {
    std::size_t at = text.find(separator, from);
    pieces.push_back(text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
    if (at == std::string_view::npos) return pieces;
    from = at + 1;
  }
}

template <class T>
bool Has(const std::vector<T>& list, T value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

ControlMapping::ControlMapping() { RestoreDefaults(); }

// Resets the stick settings as well as the bindings, which matters to Load because it starts here.
void ControlMapping::RestoreDefaults() {
  for (auto& k : keys_) k.clear();
  for (auto& p : pads_) p.clear();
  keys_[Index(InputAction::MoveLeft)] = {Key::Left, Key::A};
  keys_[Index(InputAction::MoveRight)] = {Key::Right, Key::D};
  keys_[Index(InputAction::MoveUp)] = {Key::Up, Key::W};
  keys_[Index(InputAction::MoveDown)] = {Key::Down, Key::S};
  keys_[Index(InputAction::Tap)] = {Key::Space};
  keys_[Index(InputAction::Hold)] = {Key::LeftShift, Key::RightShift};
  keys_[Index(InputAction::Back)] = {Key::Escape};
  keys_[Index(InputAction::Pause)] = {Key::P};
  keys_[Index(InputAction::ToggleFullscreen)] = {Key::F11};
  pads_[Index(InputAction::MoveLeft)] = {PadButton::DpadLeft};
  pads_[Index(InputAction::MoveRight)] = {PadButton::DpadRight};
  pads_[Index(InputAction::MoveUp)] = {PadButton::DpadUp};
  pads_[Index(InputAction::MoveDown)] = {PadButton::DpadDown};
  pads_[Index(InputAction::Tap)] = {PadButton::A};
  pads_[Index(InputAction::Hold)] = {PadButton::B, PadButton::X};
  pads_[Index(InputAction::Back)] = {PadButton::Start};
  pads_[Index(InputAction::Pause)] = {PadButton::Back};
  deadZone_ = kDefaultDeadZone;
  sensitivity_ = kDefaultSensitivity;
}

// Compares the lists in order, so the same two keys listed the other way round do not count as
// default.
bool ControlMapping::IsDefault() const {
  ControlMapping defaults;
  return defaults.keys_ == keys_ && defaults.pads_ == pads_ && defaults.deadZone_ == deadZone_ &&
         defaults.sensitivity_ == sensitivity_;
}

// Returns the first match in enum order; with no clashes there can be just one. The search starts
// at 1 because slot 0 is None.
InputAction ControlMapping::OfKey(Key key) const {
  for (std::size_t a = 1; a < kActionCount; ++a)
    if (Has(keys_[a], key)) return static_cast<InputAction>(a);
  return InputAction::None;
}

InputAction ControlMapping::OfPad(PadButton button) const {
  for (std::size_t a = 1; a < kActionCount; ++a)
    if (Has(pads_[a], button)) return static_cast<InputAction>(a);
  return InputAction::None;
}

bool ControlMapping::IsBindable(InputAction action) {
  return std::find(kBindable.begin(), kBindable.end(), action) != kBindable.end();
}

bool ControlMapping::IsReservedKey(Key key) {
  // Enter and Tab work the menus, F is the escape shortcut, F11 the fullscreen switch.
  return key == Key::Unknown || key == Key::Count || key == Key::Enter || key == Key::Tab || key == Key::F ||
         key == Key::F11;
}

// The reserved test comes before the holder test, so F11 reports Reserved rather than Taken. From
// the defaults, binding Tap to A gives Taken with MoveLeft as holder, while binding MoveLeft to A
// succeeds and frees the left arrow for other actions.
ControlMapping::Result ControlMapping::BindKey(InputAction action, Key key) {
  if (!IsBindable(action)) return {Status::NotBindable};
  if (IsReservedKey(key)) return {Status::Reserved};
  InputAction holder = OfKey(key);
  if (holder != InputAction::None && holder != action) return {Status::Taken, holder};
  keys_[Index(action)] = {key};
  return {};
}

ControlMapping::Result ControlMapping::BindPad(InputAction action, PadButton button) {
  if (!IsBindable(action)) return {Status::NotBindable};
  // Rejects values past the enum as well as the Guide button before any list is searched.
  if (button >= PadButton::Count || button == PadButton::Guide) return {Status::Reserved};
  InputAction holder = OfPad(button);
  if (holder != InputAction::None && holder != action) return {Status::Taken, holder};
  pads_[Index(action)] = {button};
  return {};
}

void ControlMapping::SetDeadZone(float deadZone) {
  // Clamping would let NaN through, so a non-finite value gives the default. The upper limit of
  // 0.6 also keeps the divisor 1 - deadZone in ApplyStickDeadZone at 0.4 or more.
  deadZone_ = std::isfinite(deadZone) ? std::clamp(deadZone, 0.0f, 0.6f) : kDefaultDeadZone;
}

void ControlMapping::SetSensitivity(float sensitivity) {
  sensitivity_ = std::isfinite(sensitivity) ? std::clamp(sensitivity, 0.5f, 2.0f) : kDefaultSensitivity;
}

Vec2 ControlMapping::ShapeStick(Vec2 raw) const {
  // With the default dead zone and sensitivity 2, a push of 0.59 becomes 0.5 and then reaches 1.
  Vec2 shaped = ApplyStickDeadZone(raw, deadZone_) * sensitivity_;
  return shaped.ClampedTo(1.0f);
}

std::string_view ControlMapping::ActionName(InputAction action) {
  auto i = static_cast<std::size_t>(action);
  return i < kActionNames.size() ? kActionNames[i] : "None";
}

// Writes one "action=keys|pads" entry per bindable action, separated by semicolons. The dead zone
// and the sensitivity are not part of the text.
std::string ControlMapping::Save() const {
  std::string text;
  for (InputAction a : kBindable) {
    if (!text.empty()) text += ';';
    text += ActionName(a);
    text += '=';
    for (std::size_t i = 0; i < Keys(a).size(); ++i) text += (i ? "," : "") + std::string(KeyName(Keys(a)[i]));
    text += '|';
    for (std::size_t i = 0; i < Pads(a).size(); ++i) text += (i ? "," : "") + std::string(PadButtonName(Pads(a)[i]));
  }
  return text;
}

// The text carries no stick settings, yet both go back to their defaults here, so a caller
// restoring them has to set them after this call. An entry without '=' or without exactly one '|'
// is skipped, and of two entries for one action the later wins.
void ControlMapping::Load(std::string_view text) {
  RestoreDefaults();
  if (text.empty()) return;
  for (std::string_view entry : Split(text, ';')) {
    std::size_t eq = entry.find('=');
    if (eq == std::string_view::npos) continue;
    InputAction action = ActionByName(entry.substr(0, eq));
    if (!IsBindable(action)) continue;
    std::vector<std::string_view> halves = Split(entry.substr(eq + 1), '|');
    if (halves.size() != 2) continue;
    std::vector<Key> keys;
    for (std::string_view name : Split(halves[0], ','))
      if (Key k = KeyByName(name); !IsReservedKey(k) && !Has(keys, k)) keys.push_back(k);
    std::vector<PadButton> pads;
    for (std::string_view name : Split(halves[1], ',')) {
      bool found = false;
      PadButton b = PadButtonByName(name, &found);
      if (found && b != PadButton::Guide && !Has(pads, b)) pads.push_back(b);
    }
    // Each half is judged alone: if no key name was usable the default keys stay, even when the
    // buttons are replaced.
    if (!keys.empty()) keys_[Index(action)] = keys;
    if (!pads.empty()) pads_[Index(action)] = pads;
  }
  // Hand-edited text where two actions share a key or button: nothing of it can be trusted.
  if (HasClash()) RestoreDefaults();
}

// Compares each pair of actions once, keys with keys and buttons with buttons. Defaults left in
// place by Load count too: text that gives Tap the P key and says nothing of Pause clashes with
// Pause's default P.
bool ControlMapping::HasClash() const {
  auto clashIn = [](const auto& lists) {
    for (std::size_t a = 1; a < lists.size(); ++a)
      for (std::size_t b = a + 1; b < lists.size(); ++b)
        for (const auto& v : lists[a])
          if (Has(lists[b], v)) return true;
    return false;
  };
  return clashIn(keys_) || clashIn(pads_);
}

// Answers from an untouched default mapping, so a player's rebinding never shows here; the live
// mapping's OfKey is the one that follows it.
InputAction ActionOfKey(Key key) {
  static const ControlMapping kDefaults;
  return kDefaults.OfKey(key);
}

InputAction ActionOfPadButton(PadButton button) {
  static const ControlMapping kDefaults;
  return kDefaults.OfPad(button);
}

Vec2 AxesFromMoves(bool left, bool right, bool up, bool down) {
  Vec2 axes{static_cast<float>(right) - static_cast<float>(left), static_cast<float>(up) - static_cast<float>(down)};
  return axes.Normalized();
}

Vec2 ApplyStickDeadZone(Vec2 stick, float deadZone) {
  float length = stick.Length();
  // Also catches a centred stick, so the division by length below never sees zero.
  if (length <= deadZone) return {};
  // Measures from the edge of the dead zone, so output starts at 0 instead of jumping: with 0.18,
  // a length of 0.59 gives 0.41 / 0.82 = 0.5. The clamp handles corners, where a raw length can
  // reach 1.41.
  float scaled = Clamp01((length - deadZone) / (1.0f - deadZone));
  return stick * (scaled / length);
}

}  // namespace pr
