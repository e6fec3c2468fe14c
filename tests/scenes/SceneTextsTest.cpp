// Every scene of the game speaks the chosen language: with Russian chosen, no text of any scene in
// the build list (shown or waiting to be shown) is still written in English, and the match's end
// shows its texts in Russian too.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Diction.h"
#include "core/SavedKeys.h"
#include "platform/input/InputSystem.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "run/EnemyCount.h"
#include "scenes/Scenes.h"
#include "support/EngineFixture.h"

namespace pr {
namespace {

bool IsLatinLetter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Numbers, "$", key names inside a Russian sentence and a stack's "x2" may stay; a text whose
// words are Latin and that has no Cyrillic letter is an English text.
bool LooksEnglish(const std::string& text) {
  if (text == "English") return false;  // a language's own name on the settings' language button
  bool cyrillic = false;
  int run = 0, longestRun = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    // Cyrillic letters are two bytes in UTF-8, led by 0xD0 or 0xD1.
    if (c == 0xD0 || c == 0xD1) cyrillic = true;
    run = IsLatinLetter(c) ? run + 1 : 0;
    longestRun = std::max(longestRun, run);
  }
  return !cyrillic && longestRun >= 2;
}

TEST(LooksEnglish, TellsEnglishFromRussianAndFromWhatMayStay) {
  for (const char* english : {"STAMINA", "RUN OVER", "Run time  00:12", "Go"}) EXPECT_TRUE(LooksEnglish(english)) << english;
  for (const char* fine : {"СИЛЫ", "Время забега  00:12", "Enter или A — далее", "x2", "500 $", "00:00", ""})
    EXPECT_FALSE(LooksEnglish(fine)) << fine;
}

class SceneTexts : public test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Prefs::SetString(keys::Settings_Lang, "ru");
    engine->AddSystem(std::make_unique<InputSystem>());
    ui = &UiSystem::For(*engine);
    engine->SetBuildList(scenes::BuildList());
  }

  /// Texts of the scene that are still English: every text element, shown or hidden, and what
  /// the interface draws.
  std::vector<std::string> EnglishTexts() {
    std::vector<std::string> found;
    for (Text* t : scene().FindObjectsOfType<Text>(true))
      if (LooksEnglish(t->text)) found.push_back(t->gameObject().name + ": \"" + t->text + "\"");
    for (const std::string& shown : ui->VisibleTexts())
      if (LooksEnglish(shown)) found.push_back("shown: \"" + shown + "\"");
    return found;
  }

  UiSystem* ui = nullptr;
};

TEST_F(SceneTexts, WithRussianChosenNoSceneOfTheBuildShowsEnglish) {
  const std::vector<SceneEntry> list = scenes::BuildList();
  for (int i = 1; i < static_cast<int>(list.size()); ++i) {
    engine->LoadSceneNow(i);
    Step(3);
    const std::string name = list[static_cast<std::size_t>(i)].name;
    ASSERT_EQ(scene().name(), name) << "the scene stays put for a few frames";
    for (const std::string& text : EnglishTexts()) ADD_FAILURE() << name << " " << text;
    // A run's end brings its own texts.
    if (EnemyCount* registry = scene().FindObjectOfType<EnemyCount>()) {
      registry->health = -1;
      Step(3);
      for (const std::string& text : EnglishTexts()) ADD_FAILURE() << name << " at the end of the run " << text;
    }
  }
}

}  // namespace
}  // namespace pr
