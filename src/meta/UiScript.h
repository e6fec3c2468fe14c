#pragma once
// The results screen's ways out of a run: on to the achievement gallery when the run earned a new
// star, else back to the main menu; or quit.
#include "platform/scene/Component.h"

namespace pr {

class UiScript : public Component {
 public:
  /// Set when the finished run earned a new achievement star.
  bool newAch = false;

  void ClickToAgain();
  void Exit();
};

}  // namespace pr
