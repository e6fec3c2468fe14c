#pragma once
// The tap button says what a tap does now: a camera while a tap takes a photo, a broken chain
// while it breaks him free, a ball while he carries one (held, the button charges the kick). The
// photo cooldown's label shows while the cooldown runs.
#include "platform/scene/Component.h"

namespace pr {

class Player;
class Text;

class TapButtonFace : public Component {
 public:
  Ref<Player> player;
  Ref<GameObject> photoIcon;
  Ref<GameObject> breakFreeIcon;
  Ref<GameObject> kickIcon;
  /// Under the button: the word for what a tap does.
  Ref<Text> caption;
  /// The photo cooldown bar's label.
  Ref<GameObject> cooldownLabel;

  enum class Face { Photo, BreakFree, Kick };
  static Face For(bool free, bool withball);
  /// The dictionary key of a face's caption.
  static const char* CaptionKey(Face face);

  /// Each frame, after the player and the capture registry have moved his state on.
  void LateUpdate() override;
};

}  // namespace pr
