#pragma once
// The settings panel of the main menu: the language (English or Russian) and vibration (a
// gamepad rumble on a tackle hit on a desktop). A language change is stored at once and rewrites
// the panel's texts; the vibration switch shows its state as a coloured word.
#include <array>
#include <string>

#include "platform/scene/Component.h"
#include "platform/ui/Text.h"

namespace pr {

class Translate;

class Settings : public Component {
 public:
  /// Scene: the marker on the Russian button, shown while Russian is chosen.
  Ref<GameObject> ruActive;
  /// Scene: the marker on the English button.
  Ref<GameObject> engActive;
  /// Scene: the vibration switch's state word.
  Ref<Text> vibration;
  Ref<Translate> translate;
  /// The state words in the current language: on, off.
  std::array<std::string, 2> onOff{"On", "OFF"};

  static constexpr Color kOnColor{0, 1, 0, 1};
  static constexpr Color kOffColor{1, 0.6f, 0.6f, 1};  // a light red: 4.5:1 on the buttons

  void LangRu();
  void LangEn();
  void Vibration();
  void RefreshVib();

  /// The first time the panel shows: the language marker and the switch word.
  void Start() override;
};

}  // namespace pr
