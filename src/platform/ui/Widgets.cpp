/*
 * Builds interface elements from one shared start: an object is created under its parent with a
 * placed RectTransform, then given its graphic and its behaviour. Compound elements reuse the
 * simpler ones, so a button or slider begins as a panel, and a scroll view or joystick as an
 * image. Children come after the object they belong to, and a behaviour that drives a child is
 * handed that child's RectTransform. The functions keep no state between calls.
 */
#include "platform/ui/Widgets.h"

#include "platform/ui/FlowLayout.h"

namespace pr::widgets {
namespace {

/// Canvas units between a button's edge and its label's box.
constexpr Vec2 kLabelInset{10, 3};

// The RectTransform is added here, before any graphic or behaviour, so callers can dereference
// GetComponent<RectTransform>() on the result without a null check.
GameObject& Element(Transform& parent, std::string name, Anchor anchor, Vec2 position, Vec2 size) {
  GameObject& o = parent.gameObject().scene().CreateObject(std::move(name), &parent);
  o.AddComponent<RectTransform>().Place(anchor, position, size);
  return o;
}

// Zero offsets at both corners tie the rectangle to its parent's edges at any size, replacing the
// placement it was created with.
void Fill(RectTransform& rt) {
  rt.SetAnchor(Anchor::Stretch);
  rt.SetOffsets({0, 0}, {0, 0});
}

}  // namespace

// Created without a parent, unlike the other elements, and its RectTransform is left unplaced.
GameObject& AddCanvas(Scene& scene, std::string name, Vec2 reference, float match) {
  GameObject& o = scene.CreateObject(std::move(name));
  Canvas& c = o.AddComponent<Canvas>();
  c.referenceResolution = reference;
  c.matchWidthOrHeight = match;
  o.AddComponent<RectTransform>();
  return o;
}

// Has no graphic, so it draws nothing itself; only what is put under it shows.
GameObject& AddGroup(Transform& parent, std::string name, Anchor anchor, Vec2 position, Vec2 size) {
  return Element(parent, std::move(name), anchor, position, size);
}

GameObject& AddPanel(Transform& parent, std::string name, Anchor anchor, Vec2 position, Vec2 size, Color color) {
  GameObject& o = Element(parent, std::move(name), anchor, position, size);
  Image& image = o.AddComponent<Image>();
  image.sprite = Sprites::RoundedRect();
  // Sliced keeps the rounded corners in shape while the middle stretches to the panel's size.
  image.type = Image::Type::Sliced;
  image.color = color;
  return o;
}

GameObject& AddImage(Transform& parent, std::string name, Anchor anchor, Vec2 position, Vec2 size, const Sprite& sprite,
                     Color color) {
  GameObject& o = Element(parent, std::move(name), anchor, position, size);
  Image& image = o.AddComponent<Image>();
  image.sprite = sprite;
  image.color = color;
  return o;
}

GameObject& AddText(Transform& parent, std::string name, Anchor anchor, Vec2 position, Vec2 size, std::string text,
                    float fontSize, Color color, TextAnchor alignment) {
  GameObject& o = Element(parent, std::move(name), anchor, position, size);
  Text& t = o.AddComponent<Text>();
  t.text = std::move(text);
  t.fontSize = fontSize;
  t.color = color;
  t.alignment = alignment;
  return o;
}

GameObject& AddButton(Transform& parent, std::string name, Anchor anchor, Vec2 position, Vec2 size, std::string label,
                      Color background, Color labelColor, float fontSize) {
  GameObject& o = AddPanel(parent, std::move(name), anchor, position, size, background);
  o.AddComponent<Button>();
  GameObject& text = AddText(o.transform(), "Text", Anchor::Stretch, {}, {}, std::move(label), fontSize, labelColor);
  // Inset, so a label grown to fill its box keeps clear of the button's rounded edge.
  RectTransform& rt = *text.GetComponent<RectTransform>();
  rt.SetAnchor(Anchor::Stretch);
  // The second corner's offsets are negative because they point inwards: a button of 200 by 60
  // leaves its label a box of 180 by 54.
  rt.SetOffsets({kLabelInset.x, kLabelInset.y}, {-kLabelInset.x, -kLabelInset.y});
  return o;
}

GameObject& AddSlider(Transform& parent, std::string name, Anchor anchor, Vec2 position, Vec2 size, Color back, Color fill) {
  GameObject& o = AddPanel(parent, std::move(name), anchor, position, size, back);
  GameObject& f = AddPanel(o.transform(), "Fill", Anchor::Stretch, {}, {}, fill);
  // As built, the fill covers the whole back; the Slider reaches it through `fillRect`.
  Fill(*f.GetComponent<RectTransform>());
  Slider& s = o.AddComponent<Slider>();
  s.fillRect = f.GetComponent<RectTransform>();
  return o;
}

GameObject& AddScrollView(Transform& parent, std::string name, Anchor anchor, Vec2 position, Vec2 size, Color thumb) {
  // Clear, but there to catch the wheel and drags between the items.
  GameObject& o = AddImage(parent, std::move(name), anchor, position, size, Sprite{}, Color(0, 0, 0, 0));
  ScrollView& list = o.AddComponent<ScrollView>();
  // Filling the window while the list stands still; the list places it while it scrolls.
  GameObject& content = Element(o.transform(), "Content", Anchor::Stretch, {}, {});
  Fill(*content.GetComponent<RectTransform>());
  content.AddComponent<FlowLayout>();
  list.content = content.GetComponent<RectTransform>();
  GameObject& bar = AddPanel(o.transform(), "Thumb", Anchor::TopRight, {}, {4, 20}, thumb);
  // The thumb ignores pointers, so a drag or wheel over it falls to the list beneath.
  bar.GetComponent<Image>()->raycastTarget = false;
  list.thumb = bar.GetComponent<RectTransform>();
  return o;
}

GameObject& AddJoystick(Transform& parent, std::string name, Anchor anchor, Vec2 position, float diameter, Color pad,
                        Color handle) {
  GameObject& o = AddImage(parent, std::move(name), anchor, position, {diameter, diameter}, Sprites::Ring(), pad);
  // A faint disc inside the ring shows the pad's area against a busy background.
  GameObject& base = AddImage(o.transform(), "Base", Anchor::Stretch, {}, {}, Sprites::Circle(), Color(0, 0, 0, 0.18f));
  Fill(*base.GetComponent<RectTransform>());
  // Neither this disc nor the handle takes pointers, so a press on them hits the ring object,
  // which carries the Joystick.
  base.GetComponent<Image>()->raycastTarget = false;
  // The handle scales with the pad: a diameter of 200 gives a handle of 90, leaving 55 units
  // around it at rest.
  GameObject& h = AddImage(o.transform(), "Handle", Anchor::Center, {}, {diameter * 0.45f, diameter * 0.45f}, Sprites::Circle(), handle);
  h.GetComponent<Image>()->raycastTarget = false;
  Joystick& j = o.AddComponent<Joystick>();
  j.handle = h.GetComponent<RectTransform>();
  return o;
}

}  // namespace pr::widgets
