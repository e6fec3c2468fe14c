#pragma once
// The menus' music: one player tagged "song" that outlives scene loads, so going from the menu to
// the shop and back plays on without a restart. The menu's loading of a match or a lesson ends it.
#include "platform/scene/Scene.h"

namespace pr {

class MainSong : public Component {
 public:
  /// The music player (scene); tagged "song" when made.
  Prefab song_prefab;

  /// Unless a "song" exists already, makes one and keeps it across loads.
  void Start() override;
};

}  // namespace pr
