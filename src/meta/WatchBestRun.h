#pragma once
// The main menu's "Watch best run": plays the best run kept in the data directory, then comes
// back to the menu. Without one it cannot be pressed and says why; a replay the game refuses
// (damaged, of another version) leaves a notice under it.
#include "platform/scene/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace pr {

class WatchBestRun : public Component {
 public:
  Ref<Button> button;
  /// The line under the button: why it cannot be pressed, or why the replay did not play.
  Ref<Text> reason;

  /// On creation: the button can be pressed only when a best run is kept.
  void Awake() override;
  /// Each frame: a refusal the program answered shows under the button, in the chosen language.
  void Update() override;
  /// The button's click: the program takes the request after this frame.
  void Watch();

 private:
  void Say(const char* key);
  const char* key_ = nullptr;  // the dictionary entry the reason shows
};

}  // namespace pr
