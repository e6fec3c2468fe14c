/*
 * Text elements and buttons are made empty by the widgets helpers and then go through Localize,
 * which finds the Text, writes the English in and adds an entry to each of three lists on the
 * scene's one Translate. Entry i of texts, en and ru belongs to the same element, so the three
 * must grow together. Prompts take another way: they get an ActionPrompt with three keys derived
 * from one and are not entered in those lists.
 */
#include "scenes/SceneTexts.h"

#include "core/ActionPrompt.h"

#include "core/Diction.h"
#include "core/Translate.h"

namespace pr::scenes {

GameObject& AddPromptText(Transform& parent, std::string name, Anchor anchor, Vec2 position, Vec2 size,
                          std::string_view key, float fontSize, Color color) {
  GameObject& t = widgets::AddText(parent, std::move(name), anchor, position, size, "", fontSize, color);
  auto& prompt = t.AddComponent<ActionPrompt>();
  prompt.keyboardKey = std::string(key);
  prompt.gamepadKey = std::string(key) + "Pad";
  prompt.pointerKey = std::string(key) + "Touch";
  return t;
}

Translate& SceneTranslate(Scene& scene) {
  if (Translate* existing = scene.FindObjectOfType<Translate>(true)) return *existing;
  return scene.CreateObject("Translate").AddComponent<Translate>();
}

GameObject& Localize(GameObject& element, std::string_view key) {
  Text* text = element.GetComponent<Text>();
  // A button carries its Text on a child, so the first direct child that has one is taken. If
  // there is none, the element goes back unchanged and unlisted.
  if (!text)
    for (Transform* child : element.transform().children())
      if ((text = child->gameObject().GetComponent<Text>())) break;
  if (!text) return element;
  Translate& translate = SceneTranslate(element.scene());
  text->text = Diction::TextIn("en", key);
  translate.texts.emplace_back(text);
  translate.en.push_back(text->text);
  translate.ru.push_back(Diction::TextIn("ru", key));
  return element;
}

GameObject& AddLocalText(Transform& parent, std::string name, Anchor anchor, Vec2 position, Vec2 size,
                         std::string_view key, float fontSize, Color color, TextAnchor alignment) {
  return Localize(widgets::AddText(parent, std::move(name), anchor, position, size, "", fontSize, color, alignment), key);
}

GameObject& AddLocalButton(Transform& parent, std::string name, Anchor anchor, Vec2 position, Vec2 size,
                           std::string_view key, Color background, Color labelColor, float fontSize) {
  return Localize(widgets::AddButton(parent, std::move(name), anchor, position, size, "", background, labelColor, fontSize),
                  key);
}

}  // namespace pr::scenes
