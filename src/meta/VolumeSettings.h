#pragma once
// The player's sound and music volumes: saved, and applied to every sound at once.
#include "platform/scene/Component.h"

namespace pr {

class VolumeSettings {
 public:
  /// 0 … 1 as saved (absent: full).
  static float Sound();
  static float Music();
  /// Saves `volume` (clamped to 0 … 1) and applies it.
  static void SetSound(float volume);
  static void SetMusic(float volume);
  /// Applies the saved volumes to the current engine's sound.
  static void Apply();
};

/// Applies the saved volumes when it is created (the boot scene carries one).
class ApplyVolumes : public Component {
 public:
  void Awake() override { VolumeSettings::Apply(); }
};

}  // namespace pr
