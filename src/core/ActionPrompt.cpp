/*
 * Rebuilds the prompt from the dictionary every frame and writes it to the Text only when it
 * differs, so no event is needed to notice a new device, binding or language.
 */
#include "core/ActionPrompt.h"

#include <array>
#include <utility>

#include "core/Diction.h"
#include "core/SavedKeys.h"
#include "platform/input/Input.h"
#include "platform/storage/Prefs.h"

namespace pr {

std::string ActionPrompt::Fill(std::string pattern, InputDevice device) {
  static constexpr std::array<std::pair<std::string_view, InputAction>, 4> kTokens = {
      {{"{Tap}", InputAction::Tap}, {"{Hold}", InputAction::Hold}, {"{Back}", InputAction::Back}, {"{Pause}", InputAction::Pause}}};
  for (const auto& [token, action] : kTokens) {
    const std::string name = Input::ActionPrompt(action, device);
    // Searching on from behind the inserted name keeps a name that contains its own token from
    // being replaced for ever.
    for (std::size_t at = pattern.find(token); at != std::string::npos; at = pattern.find(token, at + name.size()))
      pattern.replace(at, token.size(), name);
  }
  return pattern;
}

std::string ActionPrompt::TextFor(InputDevice device, std::string_view lang) const {
  // A device without a key of its own borrows the keyboard's sentence, still with its own button
  // names.
  const std::string& key = device == InputDevice::Gamepad ? gamepadKey : device == InputDevice::Pointer ? pointerKey : keyboardKey;
  return Fill(Diction::TextIn(lang, key.empty() ? keyboardKey : key), device);
}

void ActionPrompt::Awake() {
  if (!text) text = GetComponent<Text>();
}

void ActionPrompt::LateUpdate() {
  Text* t = text.get();
  if (!t) return;
  const std::string lang = Prefs::GetString(keys::Settings_Lang) == "ru" ? "ru" : "en";
  std::string now = TextFor(Input::LastDevice(), lang);
  // The Text is compared as well, so a change made by other code is put back.
  if (now == shown_ && t->text == now) return;
  shown_ = std::move(now);
  t->text = shown_;
}

}  // namespace pr
