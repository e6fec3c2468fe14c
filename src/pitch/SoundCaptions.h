#pragma once
// Captions for the sounds that carry meaning: the whistle, a steward's grab, a tackle from
// behind, the start of money madness and the goal roar. A short line in the chosen language in
// a corner clear of the play, for a few seconds; only when the player has turned captions on.
#include <string>

#include "platform/scene/Component.h"
#include "platform/ui/Text.h"

namespace pr {

class EnemyCount;

class SoundCaptions : public Component {
 public:
  /// Scene: the player's setting.
  bool on = false;
  Ref<EnemyCount> registry;
  /// Scene: the caption's box and its text.
  Ref<GameObject> box;
  Ref<Text> text;
  /// Real seconds a caption stays.
  float showFor = 2.5f;

  /// The dictionary key of the caption shown last ("" before any).
  const std::string& lastCaption() const { return last_; }

  void Start() override;
  /// Each frame, after the play has had its say.
  void LateUpdate() override;

 private:
  void Show(const char* key);
  std::string last_;
  float left_ = 0;
  std::size_t held_ = 0;
  float blue_ = 0;
  bool madness_ = false;
  int goals_ = 0;
  bool end_ = false;
};

}  // namespace pr
