/*
 * Keeps the settings panel in step with the saved keys. Start reads the saved language; LangRu and
 * LangEn save a new one, swap the two markers and have Translate redo its texts, while Vibration
 * flips its key. All four end in RefreshVib, which draws the switch word from onOff and the saved
 * state, so onOff must be filled before it is called.
 */
#include "meta/Settings.h"

#include "core/SavedKeys.h"
#include "core/Translate.h"
#include "platform/storage/Prefs.h"

namespace pr {
namespace {
void SetActive(const Ref<GameObject>& object, bool active) {
  if (GameObject* o = object.get()) o->SetActive(active);
}
}  // namespace

void Settings::Start() {
  if (Prefs::GetString(keys::Settings_Lang) == "en") {
    SetActive(engActive, true);
    onOff = {"On", "OFF"};
  } else {
    // Anything but a saved "en" comes here.
    SetActive(ruActive, true);
    onOff = {"Вкл", "Выкл"};
  }
  RefreshVib();
}

void Settings::RefreshVib() {
  Text* word = vibration.get();
  if (!word) return;
  const bool on = Prefs::GetInt(keys::Settings_Vibration) == 1;
  word->text = on ? onOff[0] : onOff[1];
  word->color = on ? kOnColor : kOffColor;
}

void Settings::LangRu() {
  Prefs::SetString(keys::Settings_Lang, "ru");
  SetActive(engActive, false);
  SetActive(ruActive, true);
  onOff = {"Вкл", "Выкл"};
  RefreshVib();
  if (Translate* t = translate.get()) t->TranslateAll();
}

void Settings::LangEn() {
  Prefs::SetString(keys::Settings_Lang, "en");
  SetActive(engActive, true);
  SetActive(ruActive, false);
  onOff = {"On", "OFF"};
  RefreshVib();
  if (Translate* t = translate.get()) t->TranslateAll();
}

void Settings::Vibration() {
  Prefs::SetInt(keys::Settings_Vibration, Prefs::GetInt(keys::Settings_Vibration) == 0 ? 1 : 0);
  RefreshVib();
}

}  // namespace pr
