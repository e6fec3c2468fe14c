#include "platform/ui/TextContrast.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutCheck.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace pr {
namespace {

// Interface colours are blended as the screen shows them (sRGB values); luminance wants light.
float Linear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float Luminance(Color c) { return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b); }

Color Over(Color top, float alpha, Color below) {
  return {top.r * alpha + below.r * (1 - alpha), top.g * alpha + below.g * (1 - alpha), top.b * alpha + below.b * (1 - alpha), 1};
}

/// What may lie behind a point: everything from the darkest to the lightest of two colours (the
/// same colour twice where only panels of known colours are drawn there).
using Behind = std::array<Color, 2>;
constexpr Behind kAnything{Color::Black(), Color::White()};

/// How much of an image's colour covers `p`, 0 where it leaves the point bare; negative where a
/// picture of unknown colours covers it.
float Coverage(const Image& image, const Rect& r, Vec2 p) {
  if (!r.Contains(p.x, p.y)) return 0;
  if (image.type == Image::Type::Filled) {
    const float f = Clamp01(image.fillAmount);
    if (image.fillMethod == Image::FillMethod::Horizontal ? p.x > r.x + f * r.width : p.y < r.bottom() - f * r.height) return 0;
  }
  const auto& texture = image.sprite.texture;
  if (!texture || texture == Sprites::RoundedRect().texture || texture == Sprites::Circle().texture ||
      texture == Sprites::Star().texture)
    return 1;
  if (texture == Sprites::VerticalFade().texture) return 1 - Clamp01((p.y - r.y) / std::max(r.height, 1.0f));
  // Thin shapes leave the point showing what is under them.
  if (texture == Sprites::Ring().texture || texture == Sprites::StarOutline().texture) return 0;
  return -1;
}

Behind BackdropAt(const UiSystem& ui, std::size_t textIndex, Vec2 p) {
  Behind behind = kAnything;
  const auto& all = ui.laidOut();
  for (std::size_t i = 0; i < textIndex; ++i) {
    const auto* image = dynamic_cast<const Image*>(all[i].graphic);
    if (!image) continue;
    const float cover = Coverage(*image, all[i].rect->screenRect(), p);
    if (cover == 0) continue;
    if (cover < 0) {
      behind = kAnything;
      continue;
    }
    const Color c = image->DrawColor(all[i].alpha);
    for (Color& b : behind) b = Over(c, c.a * cover, b);
  }
  return behind;
}

/// The lowest contrast of a text of colour `text` (with its alpha) over anything from behind[0]
/// to behind[1], ringed by `outline` when it has one.
float WorstContrast(Color text, const Color* outline, const Behind& behind) {
  std::array<float, 2> ratio{}, sign{};
  for (std::size_t i = 0; i < 2; ++i) {
    const Color back = outline ? Over(*outline, outline->a, behind[i]) : behind[i];
    const Color letters = Over(text, text.a, back);
    ratio[i] = ContrastRatio(letters, back);
    sign[i] = Luminance(letters) >= Luminance(back) ? 1.0f : -1.0f;
  }
  // Lighter than one end and darker than the other: somewhere between, it matches its backdrop.
  return sign[0] != sign[1] ? 1.0f : std::min(ratio[0], ratio[1]);
}

std::string Hex(Color c) {
  char buffer[16];
  auto byte = [](float v) { return static_cast<int>(std::lround(Clamp01(v) * 255)); };
  std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b));
  return buffer;
}

}  // namespace

float ContrastRatio(Color a, Color b) {
  float la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

static bool OnDisabledButton(const RectTransform& rect) {
  for (const Transform* t = &rect.gameObject().transform(); t; t = t->parent())
    if (const Button* b = t->gameObject().GetComponent<Button>()) return !b->interactable;
  return false;
}

std::vector<std::string> ContrastFaults(UiSystem& ui, float least) {
  ui.Layout();
  std::vector<std::string> faults;
  const auto& all = ui.laidOut();
  for (std::size_t i = 0; i < all.size(); ++i) {
    const auto* text = dynamic_cast<const Text*>(all[i].graphic);
    if (!text || text->text.empty()) continue;
    const Color c = text->DrawColor(all[i].alpha);
    if (c.a <= 0) continue;
    const Rect block = text->DrawnBlock(*all[i].rect);
    if (block.width <= 0 || block.height <= 0) continue;
    // Behind a dialog's shade it is meant to recede.
    if (HiddenAt(ui, i, block.x + block.width / 2, block.y + block.height / 2)) continue;
    // The label of a control that cannot be used now is meant to look so: the guidelines leave it out.
    if (OnDisabledButton(*all[i].rect)) continue;
    Color outline = text->outlineColor;
    outline.a *= c.a;
    const bool ringed = text->outline && text->outlineWidth > 0;
    // The middle and four points around it, where letters stand.
    float worst = 21;
    Color worstBack = Color::Black();
    for (Vec2 at : {Vec2{0.5f, 0.5f}, Vec2{0.2f, 0.3f}, Vec2{0.8f, 0.3f}, Vec2{0.2f, 0.7f}, Vec2{0.8f, 0.7f}}) {
      const Behind behind = BackdropAt(ui, i, {block.x + at.x * block.width, block.y + at.y * block.height});
      const float ratio = WorstContrast(c, ringed ? &outline : nullptr, behind);
      if (ratio < worst) {
        worst = ratio;
        worstBack = behind[0] == behind[1] ? behind[0] : Color::Clear();
      }
    }
    if (worst >= least) continue;
    char ratio[16];
    std::snprintf(ratio, sizeof ratio, "%.2f", static_cast<double>(worst));
    faults.push_back(ElementPath(all[i].rect->gameObject()) + " \"" + text->text + "\": " + ratio + ":1, " + Hex(c) +
                     (ringed ? " ringed " + Hex(outline) : "") + " on " +
                     (worstBack.a > 0 ? Hex(worstBack) : std::string("whatever shows through")));
  }
  return faults;
}

}  // namespace pr
