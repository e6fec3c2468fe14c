#pragma once
// The boot scene's one component: prepares what the whole process shares, then routes a
// first-time player to the tutorial and everyone else to the main menu.
#include <array>
#include <string>

#include "platform/scene/Component.h"

namespace pr {

class PreLoad : public Component {
 public:
  /// Stored level of each achievement, copied from the saved keys at boot.
  static std::array<int, 18> achives;
  /// Level newly reached by each achievement since the last gallery visit; 0 = nothing new.
  static std::array<int, 18> newAchive;
  /// When set (the command line's --scene), the boot loads this scene instead of routing.
  static std::string sceneOverride;

  static constexpr int kMainMenuIndex = 1;
  static constexpr int kFirstLessonIndex = 4;

  /// Start-up: frame rate, achievement levels, saved defaults, language.
  void Awake() override;
  /// Routing, on the boot scene's first frame.
  void Start() override;

  /// The language a first launch chooses from what the device reports.
  static std::string FirstLanguage(const std::string& region, const std::string& systemLanguage);
};

}  // namespace pr
