#pragma once
// Ready-made interface elements for scene builders: each makes one object (with children where
// the element needs them) under `parent`, placed by anchor, position and size in canvas units,
// and returns it; its components are there to tune (GetComponent<Button>() …).
#include <string>

#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace pr::widgets {

/// A canvas filling the window, laid out at `reference` pixels.
GameObject& AddCanvas(Scene& scene, std::string name = "Canvas", Vec2 reference = {1280, 720}, float match = 0.5f);
/// An empty rectangle that groups others (a panel to show and hide).
GameObject& AddGroup(Transform& parent, std::string name, Anchor anchor, Vec2 position, Vec2 size);
/// A rounded panel in one colour.
GameObject& AddPanel(Transform& parent, std::string name, Anchor anchor, Vec2 position, Vec2 size, Color color);
GameObject& AddImage(Transform& parent, std::string name, Anchor anchor, Vec2 position, Vec2 size, const Sprite& sprite,
                     Color color = Color::White());
GameObject& AddText(Transform& parent, std::string name, Anchor anchor, Vec2 position, Vec2 size, std::string text,
                    float fontSize, Color color = Color::White(), TextAnchor alignment = TextAnchor::MiddleCenter);
/// A rounded button with a centred label (its child "Text").
GameObject& AddButton(Transform& parent, std::string name, Anchor anchor, Vec2 position, Vec2 size, std::string label,
                      Color background, Color labelColor = Color::White(), float fontSize = 30);
/// A progress bar: a rounded back (this object) and its child "Fill".
GameObject& AddSlider(Transform& parent, std::string name, Anchor anchor, Vec2 position, Vec2 size, Color back, Color fill);
/// A scrolling list: the window (this object, its ScrollView taking the wheel and drags) with its
/// child "Content", a FlowLayout to fill with items, and the thin bar "Thumb" at its right.
GameObject& AddScrollView(Transform& parent, std::string name, Anchor anchor, Vec2 position, Vec2 size,
                          Color thumb = Color(1, 1, 1, 0.6f));
/// The on-screen joystick: a ring pad (this object) and its child "Handle".
GameObject& AddJoystick(Transform& parent, std::string name, Anchor anchor, Vec2 position, float diameter,
                        Color pad = Color(1, 1, 1, 0.35f), Color handle = Color(1, 1, 1, 0.8f));

}  // namespace pr::widgets
