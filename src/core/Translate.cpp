#include "core/Translate.h"

#include <algorithm>

#include "core/SavedKeys.h"
#include "platform/storage/Prefs.h"

namespace pr {

namespace {
bool RussianStored() { return Prefs::GetString(keys::Settings_Lang) == "ru"; }
}  // namespace

// Lists of unequal length are a scene mistake: the texts without a translation keep theirs.
void Translate::Apply(const std::vector<std::string>& source) {
  const std::size_t count = std::min(texts.size(), source.size());
  for (std::size_t i = 0; i < count; ++i)
    if (Text* element = texts[i].get()) element->text = source[i];
}

void Translate::TranslateAll() { Apply(RussianStored() ? ru : en); }

void Translate::Start() {
  if (RussianStored()) Apply(ru);
}

}  // namespace pr
