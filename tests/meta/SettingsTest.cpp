// The settings panel: the language markers and the vibration switch's word and colour.
#include <gtest/gtest.h>

#include "core/SavedKeys.h"
#include "core/Translate.h"
#include "meta/Settings.h"
#include "support/EngineFixture.h"

namespace pr::test {
namespace {

// Every test goes through Open, which saves the two preferences, builds a small scene and lets the
// panel start. The scene has one translated title, two language markers and the vibration word, so
// a test reads results from those objects and from Prefs.
class SettingsPanel : public EngineFixture {
 protected:
  void Open(const char* lang, int vibration) {
    // Both values are saved before the scene loads, because the panel takes its opening state from
    // them.
    Prefs::SetString(keys::Settings_Lang, lang);
    Prefs::SetInt(keys::Settings_Vibration, vibration);
    Load([](Scene& s) {
      auto& t = s.CreateObject("Translate").AddComponent<Translate>();
      t.texts.emplace_back(&s.CreateObject("Title").AddComponent<Text>());
      t.en = {"SETTINGS"};
      t.ru = {"НАСТРОЙКИ"};
      t.texts[0]->text = "SETTINGS";
      auto& st = s.CreateObject("Settings").AddComponent<Settings>();
      st.translate = &t;
      st.engActive = &s.CreateObject("EnMark");
      st.ruActive = &s.CreateObject("RuMark");
      // Both markers start hidden, so one that shows later was switched on by the panel and not by
      // this setup.
      st.engActive->SetActive(false);
      st.ruActive->SetActive(false);
      st.vibration = &s.CreateObject("Word").AddComponent<Text>();
    });
    Step();
    // Looked up after each load, since a test may call Open twice and must not keep pointers from
    // the first scene.
    settings = scene().Find("Settings")->GetComponent<Settings>();
    word = scene().Find("Word")->GetComponent<Text>();
  }
  // A hidden marker is inactive, hence the search that includes inactive objects. The result is
  // used unchecked, so the name must exist in the scene.
  bool Shown(const char* name) { return scene().FindIncludingInactive(name)->activeSelf(); }

  Settings* settings = nullptr;
  Text* word = nullptr;
};

TEST_F(SettingsPanel, OpensOnTheStoredLanguageWithTheSwitchInRedOrGreen) {
  Open("en", 0);
  EXPECT_TRUE(Shown("EnMark"));
  EXPECT_FALSE(Shown("RuMark"));
  EXPECT_EQ(word->text, "OFF");
  EXPECT_EQ(word->color, Settings::kOffColor);
  Open("ru", 1);
  EXPECT_TRUE(Shown("RuMark"));
  EXPECT_EQ(word->text, "Вкл");
  EXPECT_EQ(word->color, Settings::kOnColor);
}

TEST_F(SettingsPanel, ALanguageIsStoredAtOnceAndTheTextsFollow) {
  Open("en", 0);
  settings->LangRu();
  EXPECT_EQ(Prefs::GetString(keys::Settings_Lang), "ru");
  EXPECT_TRUE(Shown("RuMark"));
  EXPECT_FALSE(Shown("EnMark"));
  // Only the language changed: the word is translated, while the switch stays off and keeps its
  // off colour.
  EXPECT_EQ(word->text, "Выкл");
  EXPECT_EQ(word->color, Settings::kOffColor);
  EXPECT_EQ(scene().Find("Title")->GetComponent<Text>()->text, "НАСТРОЙКИ");
  settings->LangEn();
  EXPECT_EQ(Prefs::GetString(keys::Settings_Lang), "en");
  EXPECT_EQ(word->text, "OFF");
  EXPECT_EQ(scene().Find("Title")->GetComponent<Text>()->text, "SETTINGS");
}

TEST_F(SettingsPanel, VibrationTogglesAndAnOddStoredValueReadsOff) {
  // 7 is neither on nor off. It reads as OFF, yet the first press stores 0, not 1; the second then
  // goes from 0 to 1.
  Open("en", 7);
  EXPECT_EQ(word->text, "OFF");
  settings->Vibration();
  EXPECT_EQ(Prefs::GetInt(keys::Settings_Vibration), 0);
  settings->Vibration();
  EXPECT_EQ(Prefs::GetInt(keys::Settings_Vibration), 1);
  EXPECT_EQ(word->text, "On");
  EXPECT_EQ(word->color, Settings::kOnColor);
  settings->Vibration();
  EXPECT_EQ(word->text, "OFF");
}

}  // namespace
}  // namespace pr::test
