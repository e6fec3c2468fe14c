// The achievement gallery until it is built: it says what it will hold and goes back to the main menu.
#include "platform/scene/Engine.h"
#include "scenes/PlaceholderScreen.h"
#include "scenes/SceneTexts.h"
#include "scenes/Scenes.h"

namespace pr::scenes {

void BuildDreamRoom(Scene& scene) {
  Transform& panel = AddPlaceholderScreen(scene, "dreamTitle", "dreamLine");
  AddPlaceholderButton(panel, "Back", "backToMenu", 0, Color::Bytes(30, 160, 70), true, true)
      .GetComponent<Button>()
      ->onClick.AddListener([] { Scenes::Load("MainMenu"); });
  AddLocalText(panel, "Keys", Anchor::Bottom, {0, -14}, {720, 30}, "backKeys", 20, Color::Bytes(160, 170, 190));
}

}  // namespace pr::scenes
