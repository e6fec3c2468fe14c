/*
 * Checks that the texts of a menu follow the saved language, both when the scene starts and when
 * TranslateAll runs later. Build stores the language before loading, since the component acts on
 * it as the scene starts, and keeps pointers to both labels. Switch changes the stored value and
 * then has to call TranslateAll itself. An English start leaves the authored texts alone, while a
 * later switch to English writes the English list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/SavedKeys.h"
#include "core/Translate.h"
#include "platform/storage/Prefs.h"
#include "support/EngineFixture.h"

namespace pr {
namespace {

// Two texts authored as the scene shows them before any translation.
class TranslateScene : public test::EngineFixture {
 protected:
  void Build(const char* storedLang) {
    Prefs::SetString(keys::Settings_Lang, storedLang);
    Load([this](Scene& s) {
      GameObject& menu = s.CreateObject("Menu");
      for (const char* name : {"PlayLabel", "ShopLabel"}) {
        Text& t = s.CreateObject(name, &menu.transform()).AddComponent<Text>();
        t.text = std::string("authored ") + name;
        labels.push_back(&t);
      }
      translate = &menu.AddComponent<Translate>();
      translate->texts = {labels[0], labels[1]};
      translate->ru = {"Играть", "Магазин"};
      translate->en = {"Play", "Shop"};
    });
    Step();
  }
  std::vector<std::string> Shown() const { return {labels[0]->text, labels[1]->text}; }
  void Switch(const char* lang) {
    Prefs::SetString(keys::Settings_Lang, lang);
    translate->TranslateAll();
  }

  std::vector<Text*> labels;
  Translate* translate = nullptr;
};

using Texts = std::vector<std::string>;

TEST_F(TranslateScene, EnglishStartLeavesTheAuthoredTexts) {
  Build("en");
  EXPECT_EQ(Shown(), (Texts{"authored PlayLabel", "authored ShopLabel"}));
}

TEST_F(TranslateScene, RussianStartWritesTheRussianTexts) {
  Build("ru");
  EXPECT_EQ(Shown(), (Texts{"Играть", "Магазин"}));
}

TEST_F(TranslateScene, SwitchingBackToEnglishRestoresTheEnglishList) {
  Build("ru");
  Switch("en");
  EXPECT_EQ(Shown(), (Texts{"Play", "Shop"}));
  Switch("ru");
  EXPECT_EQ(Shown(), (Texts{"Играть", "Магазин"}));
}

TEST_F(TranslateScene, EnglishToRussianOnTranslateAll) {
  Build("en");
  Switch("ru");
  EXPECT_EQ(Shown(), (Texts{"Играть", "Магазин"}));
}

TEST_F(TranslateScene, SkipsDestroyedTextsAndMissingTranslations) {
  Build("en");
  // Texts and translations are matched by index: slot 0 has a translation but its text is
  // destroyed, and slot 1 has a text but no translation.
  translate->ru = {"Играть"};
  scene().Destroy(labels[0]->gameObject());
  Step();
  Switch("ru");
  EXPECT_EQ(labels[1]->text, "authored ShopLabel");
  // The component's reference reads null after the destroy, while labels[0] is a raw pointer and
  // must not be followed.
  EXPECT_EQ(translate->texts[0].get(), nullptr);
}

}  // namespace
}  // namespace pr
