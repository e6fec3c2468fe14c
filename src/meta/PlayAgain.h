#pragma once
// "Play again" on the results: the next run at once, with the boosters of the one just played,
// for the entry fee the booster panel would charge now. It can be taken once the run is paid and
// the saved money covers the fee; the fee comes off in one write, as the menu takes it. The
// rewarded video's coat does not come again: only the paid boosters do.
#include "platform/scene/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace pr {

class PlayAgain : public Component {
 public:
  /// Scene: the button (disabled while it can't be paid) and the line under it: the fee, or why not.
  Ref<Button> button;
  Ref<Text> reason;

  /// The entry fee for the boosters of the run just played.
  static int Fee();
  /// The run is paid and the saved money covers the fee.
  static bool CanPay();
  /// Pays the fee and loads the match with the same boosters; false (and nothing paid) when it
  /// can't be paid or a run was already started from these results.
  bool Begin();

  /// Each frame the results show: the button's state and the line under it.
  void Update() override;

 private:
  bool started_ = false;
};

}  // namespace pr
