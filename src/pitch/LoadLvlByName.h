#pragma once
// A button's way to another scene, by name.
#include <string>

#include "platform/scene/Component.h"

namespace pr {

class LoadLvlByName : public Component {
 public:
  std::string lvlName;

  /// Loads `lvlName` at once (bound to a control).
  void LoadLvl();
};

}  // namespace pr
