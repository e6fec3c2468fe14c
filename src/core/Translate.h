#pragma once
// The static texts of one scene in both languages: Russian is written in when the scene starts,
// and either language on TranslateAll after the player switches.
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Text.h"

namespace pr {

class Translate : public Component {
 public:
  /// Scene: the texts that change with the language, authored in English.
  std::vector<Ref<Text>> texts;
  /// Scene: ru[i] is the Russian text of texts[i].
  std::vector<std::string> ru;
  /// Scene: en[i] is the English text of texts[i], so a switch back can restore it.
  std::vector<std::string> en;

  /// Writes the texts of the stored language; called right after the language changes.
  void TranslateAll();

  /// Scene start: Russian texts when Russian is stored; English ones are already in place.
  void Start() override;

 private:
  void Apply(const std::vector<std::string>& source);
};

}  // namespace pr
