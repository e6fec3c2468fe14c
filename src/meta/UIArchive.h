#pragma once
// The gallery's buttons: closing the card, and erasing all saved progress. Erasing asks first, so
// one slip cannot lose a player's progress.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace pr {

class UIArchive : public Component {
 public:
  Ref<GameObject> achiv;    // the card
  Ref<GameObject> confirm;  // the question before erasing
  Ref<GameObject> cleared;  // the notice after it

  void CloseAchive();
  /// The reset button: asks.
  void AskClearPrefs();
  /// The question's yes: every saved key goes, and the levels in memory with it.
  void ClearPrefs();
  /// The question's no.
  void KeepPrefs();
};

}  // namespace pr
