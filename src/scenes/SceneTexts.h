#pragma once
// Texts of a scene in the chosen language: each element is authored with the English text of its
// dictionary key and listed, with the Russian one, in the scene's translator, which writes the
// Russian in when the scene starts with Russian chosen (and either on a switch).
#include <string_view>

#include "platform/scene/Scene.h"
#include "platform/ui/Widgets.h"

namespace pr {
class Translate;
}

namespace pr::scenes {

/// The scene's translator, made on first use.
Translate& SceneTranslate(Scene& scene);
/// Gives `element`'s text (its own, or its label's for a button) the texts of `key`.
GameObject& Localize(GameObject& element, std::string_view key);
/// A text element showing `key` in the chosen language.
GameObject& AddLocalText(Transform& parent, std::string name, Anchor anchor, Vec2 position, Vec2 size,
                         std::string_view key, float fontSize, Color color = Color::White(),
                         TextAnchor alignment = TextAnchor::MiddleCenter);
/// A prompt that names the controls of the device used last: entries `key` (the keyboard),
/// `key`Pad and `key`Touch, with {Tap}, {Hold}, {Back}, {Pause} for the bound keys or buttons.
GameObject& AddPromptText(Transform& parent, std::string name, Anchor anchor, Vec2 position, Vec2 size,
                          std::string_view key, float fontSize, Color color = Color::White());
/// A button labelled with `key` in the chosen language.
GameObject& AddLocalButton(Transform& parent, std::string name, Anchor anchor, Vec2 position, Vec2 size,
                           std::string_view key, Color background, Color labelColor = Color::White(),
                           float fontSize = 30);

}  // namespace pr::scenes
