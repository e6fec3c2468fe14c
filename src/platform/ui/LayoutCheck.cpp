/*
 * Finds faults in a laid-out interface and returns them as readable lines, empty when there are
 * none. LayoutFaults tests where visible texts lie against the window, their panels, other buttons
 * and one another; SmallTextFaults tests how large they are drawn. Both run the layout first,
 * since the checks read its list, where position means drawing order: a later entry lies over an
 * earlier one. Indices into that list are passed between the helpers, so it must not be laid out
 * again midway.
 */
#include "platform/ui/LayoutCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace pr {
namespace {

// Half a pixel either way is rounding, not a fault.
constexpr float kSlack = 1;

// One visible text together with its place in laidOut(), which HiddenUnder needs to look for
// shades drawn after it.
struct Shown {
  const Text* text;
  const RectTransform* rect;
  Color color;  // as drawn, with the groups' alpha
  std::size_t order;
};

std::vector<Shown> VisibleTexts(const UiSystem& ui) {
  std::vector<Shown> out;
  const auto& all = ui.laidOut();
  for (std::size_t i = 0; i < all.size(); ++i) {
    const auto* text = dynamic_cast<const Text*>(all[i].graphic);
    if (!text || text->text.empty()) continue;
    Color c = text->DrawColor(all[i].alpha);
    const Rect& box = all[i].rect->screenRect();
    // Hiding is judged at the centre of the box, so a text shaded just at its edge still counts as
    // visible.
    if (c.a > 0 && !HiddenAt(ui, i, box.x + box.width / 2, box.y + box.height / 2)) out.push_back({text, all[i].rect, c, i});
  }
  return out;
}

bool Inside(const Rect& inner, const Rect& outer) {
  // With a slack of 1, a right edge at 1280.8 still fits a window 1280 wide, while 1281.5 does
  // not.
  return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack && inner.right() <= outer.right() + kSlack &&
         inner.bottom() <= outer.bottom() + kSlack;
}

bool Overlap(const Rect& a, const Rect& b) {
  float w = std::min(a.right(), b.right()) - std::max(a.x, b.x);
  float h = std::min(a.bottom(), b.bottom()) - std::max(a.y, b.y);
  // Rectangles apart give a negative width or height and touching ones give 0, so neither counts;
  // the shared area must be more than a pixel in both directions.
  return w > kSlack && h > kSlack;
}

std::string Describe(const Rect& r) {
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, "(%.0f, %.0f, %.0f × %.0f)", static_cast<double>(r.x), static_cast<double>(r.y),
                static_cast<double>(r.width), static_cast<double>(r.height));
  return buffer;
}

/// The nearest drawn image above the text in the hierarchy: the panel or button it sits on.
const RectTransform* PanelOf(const UiSystem& ui, const GameObject& object) {
  // Starts at the parent, so the text's own object is not taken for its panel. With no drawn image
  // above it the result is null, and LayoutFaults skips the panel test.
  for (const Transform* t = object.transform().parent(); t; t = t->parent())
    for (const auto& e : ui.laidOut())
      if (&e.rect->gameObject() == &t->gameObject() && dynamic_cast<const Image*>(e.graphic)) return e.rect;
  return nullptr;
}

bool IsAncestor(const GameObject& maybe, const GameObject& of) {
  // Starts at the parent, so an object is not its own ancestor.
  for (const Transform* t = of.transform().parent(); t; t = t->parent())
    if (&t->gameObject() == &maybe) return true;
  return false;
}

/// The buttons drawn that `text` does not sit on (their places in the drawing order): its
/// letters must keep off them.
std::vector<std::size_t> ForeignButtons(const UiSystem& ui, const GameObject& text) {
  std::vector<std::size_t> out;
  const auto& all = ui.laidOut();
  for (std::size_t i = 0; i < all.size(); ++i) {
    const GameObject& o = all[i].rect->gameObject();
    const Button* b = o.GetComponent<Button>();
    // A button counts through a visible image on its own object. One that holds the text is left
    // out, since a label is meant to lie on its button.
    if (b && b->enabled() && dynamic_cast<const Image*>(all[i].graphic) && all[i].graphic->DrawColor(all[i].alpha).a > 0 &&
        !IsAncestor(o, text))
      out.push_back(i);
  }
  return out;
}

/// Whether the earlier of two overlapping texts is hidden where they overlap.
bool HiddenUnder(const UiSystem& ui, std::size_t earlier, const Rect& a, const Rect& b) {
  // Tests the middle of the shared area: spans 0 to 100 and 80 to 200 share 80 to 100, so x is 90.
  // The two must overlap, or the point lies in neither.
  const float x = (std::max(a.x, b.x) + std::min(a.right(), b.right())) / 2;
  const float y = (std::max(a.y, b.y) + std::min(a.bottom(), b.bottom())) / 2;
  return HiddenAt(ui, earlier, x, y);
}

}  // namespace

std::vector<std::string> SmallTextFaults(UiSystem& ui, float share) {
  ui.Layout();
  std::vector<std::string> faults;
  const PixelSize screen = ui.screenSize();
  for (const Shown& s : VisibleTexts(ui)) {
    const Canvas* canvas = Canvas::Of(s.rect->gameObject());
    // On a canvas that does not grow with the text size, no larger text was asked for.
    if (!canvas || !canvas->growsWithText) continue;
    // A canvas held back by the window grew all it could; its texts then need not grow on top.
    const bool heldBack = canvas->ZoomFor(screen, ui.textSize()) < ui.textSize() - 1e-3f;
    // Font size 20 at scale 1.5 with growth 1.2 asks for 36 pixels; a growth below 1 does not
    // lower the demand.
    const float asked = s.text->fontSize * s.rect->pixelScale().y * (heldBack ? 1 : std::max(1.0f, s.text->growth));
    const float drawn = s.text->DrawnPixelHeight(*s.rect);
    // With a share of 0.9, an asked height of 36 is reported when drawn below 32.4 - 1 = 31.4
    // pixels.
    if (drawn < share * asked - kSlack) {
      char buffer[96];
      std::snprintf(buffer, sizeof buffer, ": drawn %.0f px high, asked %.0f", static_cast<double>(drawn), static_cast<double>(asked));
      faults.push_back(ElementPath(s.rect->gameObject()) + " \"" + s.text->text + "\"" + buffer);
    }
  }
  return faults;
}

std::string ElementPath(const GameObject& object) {
  std::string path = object.name;
  // Each parent goes in front, so the path reads from the root down, as in Canvas/Panel/Title.
  for (const Transform* t = object.transform().parent(); t; t = t->parent()) path = t->gameObject().name + "/" + path;
  return path;
}

bool HiddenAt(const UiSystem& ui, std::size_t index, float x, float y) {
  const auto& all = ui.laidOut();
  const PixelSize screen = ui.screenSize();
  // Only what covers much of the window is a shade; a small plate over a text is in its way.
  const float shade = 0.5f * static_cast<float>(screen.width) * static_cast<float>(screen.height);
  float through = 1;  // how much of the graphic still shows
  // Starts after the graphic itself, because just what is drawn later can cover it.
  for (std::size_t i = index + 1; i < all.size(); ++i) {
    const Rect& r = all[i].rect->screenRect();
    if (dynamic_cast<const Image*>(all[i].graphic) && r.width * r.height >= shade && r.Contains(x, y))
      through *= 1 - Clamp01(all[i].graphic->DrawColor(all[i].alpha).a);
  }
  // Shades add up: one of alpha 0.4 leaves 0.6 showing, but two leave 0.6 × 0.6 = 0.36, which
  // counts as hidden.
  return through < 0.5f;
}

std::vector<std::string> LayoutFaults(UiSystem& ui) {
  ui.Layout();
  std::vector<std::string> faults;
  const PixelSize screen = ui.screenSize();
  const Rect window{0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)};
  std::vector<Shown> texts = VisibleTexts(ui);
  std::vector<Rect> blocks;
  for (const Shown& s : texts) {
    const std::string name = ElementPath(s.rect->gameObject()) + " \"" + s.text->text + "\"";
    const Rect& box = s.rect->screenRect();
    const Rect block = s.text->DrawnBlock(*s.rect);
    // Added for every text, faulty or not, so blocks[i] belongs to texts[i] in the pair test
    // below.
    blocks.push_back(block);
    // The whole box is tested here, not just the letters, so a box may be reported though its
    // words fit.
    if (!Inside(box, window)) faults.push_back(name + ": its box " + Describe(box) + " leaves the window");
    if (const RectTransform* panel = PanelOf(ui, s.rect->gameObject()); panel && !Inside(box, panel->screenRect()))
      faults.push_back(name + ": its box " + Describe(box) + " leaves its panel " + Describe(panel->screenRect()));
    // Compares sizes, not positions: a box 100 wide accepts letters 100.8 wide and reports 101.5.
    if (block.width > box.width + kSlack || block.height > box.height + kSlack)
      faults.push_back(name + ": its letters " + Describe(block) + " run out of its box " + Describe(box));
    // The letters are tested here rather than the box, so an empty part of a box may lie over a
    // button.
    for (std::size_t b : ForeignButtons(ui, s.rect->gameObject())) {
      const RectTransform& button = *ui.laidOut()[b].rect;
      // A button behind a dialog's shade is out of the way.
      if (Overlap(block, button.screenRect()) && !HiddenUnder(ui, b, block, button.screenRect()))
        faults.push_back(name + ": its letters " + Describe(block) + " run onto the button " + ElementPath(button.gameObject()));
    }
  }
  for (std::size_t i = 0; i < texts.size(); ++i)
    for (std::size_t j = i + 1; j < texts.size(); ++j)
      if (Overlap(blocks[i], blocks[j]) && !HiddenUnder(ui, texts[i].order, blocks[i], blocks[j]))
        faults.push_back(ElementPath(texts[i].rect->gameObject()) + " and " + ElementPath(texts[j].rect->gameObject()) + " overlap");
  return faults;
}

}  // namespace pr

namespace pr {

}  // namespace pr
