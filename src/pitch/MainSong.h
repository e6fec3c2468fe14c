#pragma once
// The menus' music: when its scene starts and no music object (tagged "song") is alive, one is
// made from the template and kept across scene loads, so the tune plays on without restarting.
#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"

namespace pr {

class MainSong : public Component {
 public:
  /// Scene: the music player's template.
  Prefab song_prefab;

  void Start() override;
};

}  // namespace pr
