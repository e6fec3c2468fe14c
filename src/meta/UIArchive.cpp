#include "meta/UIArchive.h"

#include "core/PreLoad.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/Prefs.h"

namespace pr {
namespace {
void Show(const Ref<GameObject>& object, bool shown) {
  if (GameObject* o = object.get()) o->SetActive(shown);
}
}  // namespace

void UIArchive::CloseAchive() { Show(achiv, false); }

void UIArchive::AskClearPrefs() {
  Show(cleared, false);
  Show(confirm, true);
}

void UIArchive::ClearPrefs() {
  // Only through the question: a reset button pressed by itself erases nothing.
  GameObject* question = confirm.get();
  if (!question || !question->activeSelf()) return;
  Prefs::DeleteAll();
  PreLoad::achives.fill(0);
  // Stars still pending would be awarded for levels that are no longer saved.
  PreLoad::newAchive.fill(0);
  Show(confirm, false);
  Show(cleared, true);
}

void UIArchive::KeepPrefs() { Show(confirm, false); }

}  // namespace pr
