// The four lessons, until they are built: each says what it will teach and goes on as finishing it
// would, to the next lesson and after the last to the main menu; or skips the tutorial.
#include "platform/scene/Engine.h"
#include "scenes/PlaceholderScreen.h"
#include "scenes/SceneTexts.h"
#include "scenes/Scenes.h"
#include "tutorial/StudyPlaceholder.h"

namespace pr::scenes {
namespace {

void BuildStudy(Scene& scene, const char* titleKey, const char* teachKey) {
  Transform& panel = AddPlaceholderScreen(scene, titleKey, teachKey);
  AddLocalText(panel, "NotBuilt", Anchor::Top, {0, 244}, {680, 34}, "studyNotBuilt", 22, Color::Bytes(160, 170, 190));
  auto& lesson = scene.CreateObject("Lesson").AddComponent<StudyPlaceholder>();
  Ref<StudyPlaceholder> on = &lesson;
  AddPlaceholderButton(panel, "Skip", "studySkip", -170, Color::Bytes(90, 96, 110), false, true)
      .GetComponent<Button>()
      ->onClick.AddListener([on] { if (on) on->LoadMainMenu(); });
  AddPlaceholderButton(panel, "Continue", "studyContinue", 170, Color::Bytes(30, 160, 70), true, false)
      .GetComponent<Button>()
      ->onClick.AddListener([on] { if (on) on->Continue(); });
  AddLocalText(panel, "Keys", Anchor::Bottom, {0, -14}, {720, 30}, "studyKeys", 20, Color::Bytes(160, 170, 190));
}

}  // namespace

void BuildStudy1(Scene& scene) { BuildStudy(scene, "study1Title", "study1Teach"); }
void BuildStudy2(Scene& scene) { BuildStudy(scene, "study2Title", "study2Teach"); }
void BuildStudy3(Scene& scene) { BuildStudy(scene, "study3Title", "study3Teach"); }
void BuildStudy4(Scene& scene) { BuildStudy(scene, "study4Title", "study4Teach"); }

}  // namespace pr::scenes
